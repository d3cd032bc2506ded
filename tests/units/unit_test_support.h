/*
 * Sets up a small headless scene in which units can be hit, killed and deactivated while
 * everything they report is recorded. Unit stats come from an in-memory map of JSON assets, read
 * through a loader that SetUp installs, so a test can change numbers without touching disk.
 * MakeUnit builds a unit, which loads its stats by level and counts the hooks called on it. Combat
 * texts go to a feedback recorder and posted events go to the fixture's lists. A test acts first
 * and then reads these records. The asset map and the loader outlive a single scene, so TearDown
 * removes the loader again.
 */
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/json_resource.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "framework/event_dispatcher.h"
#include "support/event_recording.h"
#include "support/headless_engine.h"
#include "units/base_unit.h"
#include "units/unit_services.h"

namespace unit_test {

// Stats assets served from memory: "Test/unit_lv<N>".
inline std::map<std::string, engine::Json>& Assets() {
    // Created on first use and shared by the whole test program. Nothing here empties it, so an
    // entry a test adds stays until it is overwritten; SetUp rewrites only the level 1 and level 2
    // entries.
    static std::map<std::string, engine::Json> assets;
    return assets;
}

inline engine::Json StatsJson(float damage, float hp, float moveSpeed, float attacksPerSecond = 1,
                              float critRate = 0, float critBonus = 0) {
    return engine::Json{{"_damage", damage},
                        {"_bulletSpeed", 8.0},
                        {"_hp", hp},
                        {"_moveSpeed", moveSpeed},
                        {"_attackTimePerSecond", attacksPerSecond},
                        {"_criticalRate", critRate},
                        {"_criticalDamageBonus", critBonus}};
}

// A unit of the test kind: loads "Test/unit_lv<level>", records the hooks the intake calls and
// leaves the game controller's registry on deactivation, as the stage's units do.
class TestUnit : public BaseUnit {
  public:
    bool finalBoss = false;
    bool rubberBoat = false;
    bool reflectShield = false;
    std::optional<float> evade, reduction;
    std::vector<float> stuns, falls;
    int flashes = 0, healthBarUpdates = 0, deaths = 0, deactivations = 0, lowHealth = 0;
    // Runs at the very end of Deactive, when the base class has finished, so it sees the unit in
    // its final state. May be left empty.
    std::function<void(TestUnit&)> onDeactive;

    void LoadStatsAsset() override {
        // The level picks the asset, so it must be set before this runs, and a level without an
        // entry such as "Test/unit_lv3" has to be added to Assets() first.
        baseStats = LoadDataAsset<SO_BaseUnitStats>("Test/unit_lv" + std::to_string(level));
    }
    void GetStun(float duration) override { stuns.push_back(duration); }
    void FallBackward(float duration) override { falls.push_back(duration); }
    void EffectTakeDamage() override { ++flashes; }
    void UpdateHealthBar(bool) override { ++healthBarUpdates; }
    void Die() override {
        // Counts calls, not dead units: a second Die on the same unit would show up as 2.
        ++deaths;
        BaseUnit::Die();
    }
    void Deactive() override {
        ++deactivations;
        BaseUnit::Deactive();
        if (onDeactive) onDeactive(*this);
    }
    bool IsFinalBoss() const override { return finalBoss; }
    bool IsRubberBoat() const override { return rubberBoat; }

    // The hero side of the intake, for units playing the hero.
    void TakeHit(AttackData hit) { TakeDamageAsHero(std::move(hit)); }
    void TakeHit(float damage) { TakeDamageAsHero(damage); }

  protected:
    bool IsReflectShieldUp() const override { return reflectShield; }
    // The three skill overrides hand the test's fields straight through, so a test can switch a
    // skill on between two hits.
    std::optional<float> EvadeSkillValue() const override { return evade; }
    std::optional<float> DamageReductionSkillValue() const override { return reduction; }
    void OnLowHealth() override { ++lowHealth; }
};

// Records the combat texts units ask for.
class RecordingFeedback : public engine::Component, public CombatFeedback {
  public:
    struct Text {
        std::string text;
        engine::Vec2 position;
        engine::Color color;
        float size;
    };
    std::vector<Text> texts;
    std::vector<AttackData> numbers;
    std::vector<engine::Vec2> numberPositions, crits;
    std::vector<EffectObjectName> particles;

    void Awake() override { CombatFeedback::Provide(*this, *this); }
    void OnDestroy() override { CombatFeedback::Withdraw(*this); }
    void SpawnTextTMP(std::string text, engine::Vec2 position, engine::Color color,
                      float size) override {
        texts.push_back({std::move(text), position, color, size});
    }
    void SpawnTextDamageTMP(const AttackData& hit, engine::Vec2 position) override {
        numbers.push_back(hit);
        // Both lists grow together, so numbers[i] was shown at numberPositions[i].
        numberPositions.push_back(position);
    }
    void SpawnTextCRIT(engine::Vec2 position) override { crits.push_back(position); }
    void SpawnParticleEffect(EffectObjectName kind, engine::Vec2) override {
        particles.push_back(kind);
    }
};

// A headless scene with the test assets, a feedback recorder and a log of the events posted.
class UnitSceneTest : public testing_support::HeadlessEngineTest {
  protected:
    void SetUp() override {
        Assets()["Test/unit_lv1"] = StatsJson(10, 100, 3);
        Assets()["Test/unit_lv2"] = StatsJson(20, 200, 4, 0);
        // The loader looks the path up at each call, so assets added after SetUp are found too. An
        // unknown path gives nullopt rather than an empty object.
        SetJsonResourceLoader([](std::string_view path) -> std::optional<engine::Json> {
            const auto it = Assets().find(std::string(path));
            if (it == Assets().end()) return std::nullopt;
            return it->second;
        });
        feedback = &scene().CreateObject("Feedback").AddComponent<RecordingFeedback>();
        auto& listener = scene().CreateObject("Listener");
        listenerOwner = &listener.AddComponent<engine::Component>();
        testing_support::ListenToEach<framework::EventID::UnitDie,
                                      framework::EventID::GetCriticalHit>(
            listenerOwner, [this](framework::EventID id, const auto&... death) {
                // The pack is the event's data, if it has any. The fold then adds to deaths only
                // for events that carry data, so events and deaths can differ in length and their
                // indexes need not match.
                events.push_back(id);
                (deaths.push_back(death), ...);
            });
    }
    void TearDown() override {
        SetJsonResourceLoader(nullptr);
        // Only a test that called ServeShippedResources has a root to put back; otherwise
        // previousRoot_ is just an empty path.
        if (servingShipped_) engine::resources().SetRoot(previousRoot_);
        testing_support::HeadlessEngineTest::TearDown();
    }

    // Serves the test assets first and the game's shipped resources behind them; TearDown puts
    // the previous resource root back.
    void ServeShippedResources() {
        servingShipped_ = true;
        // Must be read before SetRoot replaces it. For the same reason call this once per test: a
        // second call would save the shipped root as the previous one.
        previousRoot_ = engine::resources().Root();
        engine::resources().SetRoot(ShippedRoot());
        SetJsonResourceLoader([](std::string_view path) -> std::optional<engine::Json> {
            if (const auto it = Assets().find(std::string(path)); it != Assets().end())
                return it->second;
            return engine::resources().LoadJson(path);
        });
    }
    static std::filesystem::path ShippedRoot() {
        return std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";
    }

    // An active unit of the test kind at a position, with a damage point 1 unit above it.
    TestUnit& MakeUnit(const std::string& name, int level = 1, engine::Vec2 at = {}) {
        auto& object = scene().CreateObject(name);
        // A child of the unit, so the point moves along with it.
        auto& point = scene().CreateObject("Damage Point", &object.transform());
        point.transform().SetLocalPosition(engine::Vec2{0, 1});
        auto& unit = object.AddComponent<TestUnit>();
        // Set before Active, so the unit has its damage point from the moment it goes live.
        unit.showDamagePoint = engine::Ref<engine::GameObject>(point);
        unit.Active(0, level, at);
        return unit;
    }

    int Count(framework::EventID id) const {
        return static_cast<int>(std::count(events.begin(), events.end(), id));
    }

    RecordingFeedback* feedback = nullptr;
    engine::Component* listenerOwner = nullptr;
    std::vector<framework::EventID> events;
    std::vector<UnitDieData> deaths;

  private:
    bool servingShipped_ = false;
    std::filesystem::path previousRoot_;
};

}  // namespace unit_test
