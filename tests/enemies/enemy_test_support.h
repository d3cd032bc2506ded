#pragma once

#include <string>
#include <utility>
#include <vector>

#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "engine/animation/animation_state.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"
#include "stage/item_drop_templates.h"
#include "support/event_recording.h"
#include "weapons/weapon_test_support.h"

namespace enemies_test {

using engine::Vec2;
namespace layers = framework::GameLayers;

// What an enemy's skeleton reported, with the game time it happened at.
struct AnimationNote {
    float time;
    std::string name;  // the event's name, or the animation's for a completion
    bool completion;
};

// A "GamePlay" scene with the shipped enemy, weapon and pick-up templates, a floor, and the
// weapons fixture's dummy hero given a solid body (so sensors, bullets and grenades meet it) and
// a body centre at chest height. The hero has 100,000 hit points and never moves by itself.
class EnemySceneTest : public weapons_test::WeaponSceneTest {
  protected:
    void SetUp() override {
        weapons_test::WeaponSceneTest::SetUp();
        RegisterEnemyTemplates(engine.Templates());
        RegisterItemDropTemplates(engine.Templates());
        auto& body = shooterObject->AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = scene().CreateObject("Hero Body", &shooterObject->transform());
        box.SetLayer(layers::PLAYER);
        box.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 1.2f}, Vec2{0, 0.6f});
        auto& center = scene().CreateObject("Hero Center", &shooterObject->transform());
        center.transform().SetLocalPosition({0, 0.8f});
        shooter->bodyCenterPoint = engine::Ref<engine::GameObject>(center);
        using framework::EventID;
        const auto log = [this](EventID id, const auto&...) { events.push_back(id); };
        testing_support::ListenToEach<EventID::KillEnemyRifle, EventID::KillEnemyKnife,
                                      EventID::KillEnemyGeneral, EventID::KillEnemyGrenade,
                                      EventID::FinalBossDie, EventID::FinishStage>(listenerOwner,
                                                                                   log);
        testing_support::ListenToEach<EventID::GetItemDrop>(
            listenerOwner, [this](EventID id, const ItemDropData& item) {
                events.push_back(id);
                pickUps.push_back(item);
            });
    }

    // A floor whose top is at y = 0 from x0 to x1.
    engine::GameObject& Floor(float x0, float x1, float top = 0) {
        return Wall({(x0 + x1) / 2, top - 0.5f}, {x1 - x0, 1}, layers::GROUND);
    }

    // An enemy of a kind from its pool, activated at a level and registered, as spawners do.
    BaseEnemy& Spawn(int id, Vec2 at, int level = 1) {
        BaseEnemy* enemy = GetEnemyFromPool(id);
        EXPECT_NE(enemy, nullptr) << "enemy " << id;
        enemy->Active(id, level, at);
        controller->AddUnit(enemy->gameObject(), *enemy);
        return *enemy;
    }
    template <class Kind>
    Kind& SpawnAs(int id, Vec2 at, int level = 1) {
        auto* kind = dynamic_cast<Kind*>(&Spawn(id, at, level));
        EXPECT_NE(kind, nullptr);
        return *kind;
    }

    // A rifleman at the origin on a floor from -halfWidth to halfWidth, the hero far out of sight.
    BaseEnemy& LoneRifle(float halfWidth) {
        Floor(-halfWidth, halfWidth);
        PlaceHero({100, 0});
        return Spawn(EnemyId::Rifle, {0, 0});
    }

    void PlaceHero(Vec2 at) {
        shooterObject->transform().SetPosition(at);
        if (auto* body = shooterObject->GetComponent<engine::Rigidbody2D>()) body->SetPosition(at);
    }

    // Records the events and completions of an enemy's skeleton from now on.
    void Watch(BaseEnemy& enemy) {
        engine::AnimationStateListener listener;
        listener.event = [this](engine::TrackEntry&, const engine::Event& e) {
            notes.push_back({engine::Time::time(), e.Name(), false});
        };
        listener.complete = [this](engine::TrackEntry& entry) {
            notes.push_back({engine::Time::time(), entry.AnimationName(), true});
        };
        enemy.skeletonAnimation->State().AddListener(*listenerOwner, std::move(listener));
    }
    // Times of the recorded animation events of that name.
    std::vector<float> EventTimes(const std::string& name) const {
        std::vector<float> out;
        for (const AnimationNote& n : notes)
            if (!n.completion && n.name == name) out.push_back(n.time);
        return out;
    }
    // Runs frames until the predicate holds (true) or the seconds pass (false).
    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    float X(const BaseEnemy& e) const { return e.transform().Position().x; }

    std::vector<AnimationNote> notes;
    std::vector<ItemDropData> pickUps;
};

}  // namespace enemies_test
