/*
 * Builds the playable scene that the hero tests share and gives them helpers to steer the hero and
 * observe what happens. SetUp loads data, opens a profile store in a temporary directory,
 * registers the templates, then adds the stage, ground and HUD parts; the hero itself appears only
 * when a test calls SpawnHero, which leaves room to change records first. Input helpers script the
 * controls, and frames must then run for the hero to respond. Selected events are collected in one
 * list that Posted and Payloads search, while the stage component records the calls made on it.
 */
#pragma once

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/profile/profile_manager.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/resources/resources.h"
#include "engine/storage/prefs_store.h"
#include "engine/ui/image.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "modes/modes_test_support.h"
#include "support/event_recording.h"
#include "support/scoped_temp_dir.h"
#include "units/hero_services.h"
#include "units/hero_templates.h"
#include "units/rambo.h"
#include "weapons/weapon_templates.h"

namespace rambo_test {

// The stage as the hero sees it: a camera recording what the hero asks of it, the campaign map's
// two points and the revive offer.
class TestStage : public engine::Component,
                  public HeroCamera,
                  public CampaignMapPoints,
                  public ReviveOffer {
  public:
    engine::Vec2 spawn{0, 0}, end{40, 0};
    std::vector<float> slowMotions, saveMeOffers;
    bool greyScale = false;
    int resets = 0;
    engine::Ref<engine::GameObject> followed;

    // One component stands in for all three services, and OnDestroy withdraws each of them so that
    // none stays registered after the stage is gone.
    void Awake() override {
        HeroCamera::Provide(*this, *this);
        CampaignMapPoints::Provide(*this, *this);
        ReviveOffer::Provide(*this, *this);
    }
    void OnDestroy() override {
        HeroCamera::Withdraw(*this);
        CampaignMapPoints::Withdraw(*this);
        ReviveOffer::Withdraw(*this);
    }
    void SetFollowTarget(engine::Transform* target) override {
        // A null target clears the reference, so a test can tell that following has stopped.
        followed = target ? engine::Ref<engine::GameObject>(target->gameObject()) : nullptr;
    }
    void ResetToTarget() override { ++resets; }
    void StartSlowMotion(float duration) override { slowMotions.push_back(duration); }
    void SetGreyScale(bool on) override { greyScale = on; }
    engine::Vec2 PlayerSpawnPoint() const override { return spawn; }
    engine::Vec2 MapEndPoint() const override { return end; }
    void OpenSaveMe(float progress) override { saveMeOffers.push_back(progress); }
};

// A "GamePlay" scene with the HUD, a flat floor from x = -10 to 10 (top at y = 0), a 30° slope
// rising from x = 10 to 16, and the hero made by the game controller from its real template with
// the real weapons, steered through the engine's scripted input. Data assets come from the
// game's resources unless a test replaces one in unit_test::Assets(); the player's profile and
// records start as a new player's, with three F1 grenades.
class RamboSceneTest : public modes_test::GamePlaySceneTest {
  protected:
    static constexpr float kSlopeDegrees = 30;

    void SetUp() override {
        modes_test::GamePlaySceneTest::SetUp();
        engine.AddModule<engine::Input>();
        ServeShippedResources();
        // This entry is set after the shipped resources are served and before the static data
        // loads, so the hero's level 1 stats are fixed numbers that tests can calculate with.
        unit_test::Assets()["Scriptable Object/Rambo/0/rambo_0_lv1"] =
            unit_test::StatsJson(10, 1000, 3.2f, 0);
        BootDataLoader::LoadStaticData();
        // A failed assertion here ends SetUp early, and the test body is then not run.
        ASSERT_TRUE(store.Open(dir.path()).ok);
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        // These records are static and outlive a single test, so new ones are put in place to keep
        // one test's ammo and purchases out of the next.
        GameData::playerGuns.emplace();
        GameData::playerMeleeWeapons.emplace();
        GameData::playerGrenades.emplace();
        GameData::playerGrenades->items[framework::StaticValue::GRENADE_ID_F1] = {
            framework::StaticValue::GRENADE_ID_F1, 1, 3, false};
        RegisterWeaponTemplates(engine.Templates());
        framework::GameLayers::SetUp(engine::PhysicsWorld::Of(scene()));
        RegisterHeroTemplates(engine.Templates());
        if (withTestStage) stage = &scene().CreateObject("Stage").AddComponent<TestStage>();
        BuildGround();
        ui->panelIngameUI->SetActive(true);
        ui->alarmRedScreen =
            engine::Ref<engine::GameObject>(Node("Alarm", ui->panelIngameUI->transform()));
        ui->alarmRedScreen->SetActive(false);
        engine::GameObject& hurt = Node("Hurt", ui->panelIngameUI->transform());
        // The image starts fully transparent, with alpha 0, and its object is switched off below.
        ui->takeDamageScreen = engine::Ref<engine::ui::Image>(
            hurt.AddComponent<engine::ui::Image>(std::string(), engine::Color{1, 0, 0, 0}));
        hurt.SetActive(false);
        using framework::EventID;
        testing_support::ListenToEach<
            EventID::ClickButtonShoot, EventID::PlayerDie, EventID::GameEnd, EventID::GetComboKill,
            EventID::GetComboKillBySpecialGun, EventID::KillEnemyBySpecialGun,
            EventID::KillEnemyByKnife, EventID::KillEnemyByGrenade, EventID::UseGrenade,
            EventID::CompleteStageWithoutReviving, EventID::GetGunDrop>(
            listenerOwner, [this](EventID id, const auto&... payload) {
                // The payload is copied, so it can be read after the event is over; an event
                // without one is stored as an empty any.
                posted.push_back({id, std::any(payload...)});
            });
    }
    void TearDown() override {
        modes_test::GamePlaySceneTest::TearDown();
        // The manager was initialised on the store, so it shuts down before the store closes.
        ProfileManager::Shutdown();
        store.Close();
    }

    void BuildGround() {
        auto& floor = scene().CreateObject("Floor");
        floor.SetLayer(framework::GameLayers::GROUND);
        floor.transform().SetPosition({0, -0.5f});
        // A 20 by 1 box centred at y = -0.5 puts the walking surface at y = 0.
        floor.AddComponent<engine::BoxCollider2D>(engine::Vec2{20, 1});
        auto& slope = scene().CreateObject("Slope");
        slope.SetLayer(framework::GameLayers::GROUND);
        // Over the 6 units of run, 30 degrees gives a rise of about 3.46, so the slope's top
        // corner is at (16, 3.46).
        const float rise = 6 * std::tan(kSlopeDegrees * 3.14159265f / 180);
        // The slope begins at x = 10, y = 0, exactly where the floor's top edge ends, so the hero
        // meets no step or gap between them.
        slope.AddComponent<engine::PolygonCollider2D>(
            std::vector<engine::Vec2>{{10, -1}, {16, -1}, {16, rise}, {10, 0}});
    }

    // The hero, created by the game controller and settled on its feet.
    Rambo& SpawnHero(engine::Vec2 at = {0, 0.05f}) {
        // The pointer is stored before any frame runs, and Position, Velocity and TrackName read
        // through it. Destroying the hero does not reset it, so spawn again before using those
        // helpers.
        hero = static_cast<Rambo*>(controller->CreatePlayer(at));
        // The default spawn point is 0.05 above the floor, and these frames let the hero drop and
        // come to rest.
        Frames(20);
        return *hero;
    }

    engine::ScriptedInput& Input() { return engine.GetModule<engine::Input>()->Scripted(); }
    void Tap(engine::Button button) { Input().Tap(button); }
    void Stick(float h, float v) {
        Input().SetAxis(engine::Axis::Horizontal, h);
        Input().SetAxis(engine::Axis::Vertical, v);
    }
    // The stick direction and the held flag are set separately, so a release can leave the stick
    // pointing right, as Aim(1, 0, false) does.
    void Aim(float x, float y, bool held) {
        Input().SetAxis(engine::Axis::AttackHorizontal, x);
        Input().SetAxis(engine::Axis::AttackVertical, y);
        Input().SetAttackHeld(held);
    }
    template <framework::EventID Id, class... Payload>
    void Post(const Payload&... payload) {
        framework::PostEvent<Id>(payload...);
    }
    // Counts only the events listed in SetUp; one that is not listed there gives 0 however often
    // it is posted.
    int Posted(framework::EventID id) const {
        int n = 0;
        for (const auto& [e, p] : posted) n += e == id;
        return n;
    }
    template <class T>
    std::vector<T> Payloads(framework::EventID id) const {
        std::vector<T> out;
        // T must be exactly the type that was posted, as any_cast does not convert: reading a bool
        // payload as int throws, and so does reading an event that had no payload.
        for (const auto& [e, p] : posted)
            if (e == id) out.push_back(std::any_cast<T>(p));
        return out;
    }
    engine::Vec2 Velocity() const { return hero->Rigid()->Velocity(); }
    engine::Vec2 Position() const { return hero->transform().Position(); }
    std::string TrackName(int track) const {
        auto entry = hero->skeletonAnimation->State().GetCurrent(track);
        // A track with nothing playing gives an empty string, so comparing it with an animation
        // name fails without touching a null entry.
        return entry ? entry->AnimationName() : std::string();
    }
    // Runs frames until the predicate holds or `limit` frames have passed; true if it held.
    template <class Pred>
    bool RunUntil(Pred pred, int limit = 600) {
        // The predicate is tested before each frame, so one that already holds costs no frames.
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        // One last check covers the final frame: with a limit of 30, up to 30 frames run and the
        // predicate is tested up to 31 times.
        return pred();
    }

    bool withTestStage = true;  // set false in a constructor to use the stage's own camera
    // Stays null when withTestStage is false.
    TestStage* stage = nullptr;
    Rambo* hero = nullptr;
    std::vector<std::pair<framework::EventID, std::any>> posted;

    // Usable only between ProfileManager::Init in SetUp and Shutdown in TearDown.
    UserProfile& Profile() { return *ProfileManager::UserProfile(); }

  private:
    // Declared before the store so that it is destroyed after it, which keeps the directory in
    // place for as long as the store exists.
    test_support::ScopedTempDir dir;
    engine::PrefsStore store;
};

}  // namespace rambo_test
