/*
 * Boots a player installation without a window and assembles a playable campaign scene on top of
 * it for the tests that derive from it. SetUp opens the store, puts the profile on it and loads
 * the tables; StartStage then clears the scene, writes the stage choice into GameData and wires
 * the UI, the panels, the mode and the controller together. The object pointers are filled by
 * StartStage, so a test must call it before using them. Events posted during play are collected in
 * events and flags for the assertions.
 */
#pragma once

#include <vector>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/data_test_fixture.h"
#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/storage/prefs_store.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/time_scale.h"
#include "modes/campaign_adverts.h"
#include "modes/campaign_mode_controller.h"
#include "modes/game_controller.h"
#include "modes/hud_lose.h"
#include "modes/hud_save_me.h"
#include "modes/hud_win.h"
#include "modes/ui_controller.h"
#include "support/event_recording.h"
#include "support/headless_engine.h"
#include "support/scoped_temp_dir.h"

namespace campaign_test {

using framework::EventID;

// A player's installation (store, profile, records booted from the data fixtures) and a
// "GamePlay" scene with the campaign mode and its panels, rebuilt by StartStage for each stage
// played.
class CampaignSceneTest : public testing_support::HeadlessEngineTest {
  protected:
    void SetUp() override { OpenInstallation(); }
    // The store in the test's folder, the profile on it, the fixture tables and records.
    void OpenInstallation() {
        // The loader holds this fixture, so TearDown has to replace it before resources is
        // destroyed.
        SetJsonResourceLoader([this](std::string_view path) { return resources.Load(path); });
        // GameData and the map cache are static: what an earlier test in the same process left
        // there must go before the tables are loaded.
        GameData::Clear();
        MapUtils::ClearMapDataCache();
        // A failed open leaves this function before the profile and the tables are loaded, and a
        // fatal failure during SetUp makes Google Test skip the test body.
        ASSERT_TRUE(store.Open(dir.path()).ok);
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        BootDataLoader::Load();
        framework::TimeScale::ReleaseAll();
    }
    void TearDown() override {
        testing_support::HeadlessEngineTest::TearDown();
        // The hooks are static too, and tests install lambdas that refer to their own locals, so
        // none may survive the test.
        CampaignAdverts::SetRewardedVideoHook(nullptr);
        CampaignAdverts::SetInterstitialHook(nullptr);
        GameData::Clear();
        MapUtils::ClearMapDataCache();
        // The profile was initialised on store, a member that is destroyed after TearDown, so it
        // is let go while the store still exists.
        ProfileManager::Shutdown();
        SetJsonResourceLoader(nullptr);
        framework::TimeScale::ReleaseAll();
    }

    // A fresh "GamePlay" scene for the stage at the difficulty, after its first frame.
    void StartStage(const std::string& id, Difficulty difficulty) {
        // The scene goes before the log is emptied, so events posted while the old objects are
        // removed do not count for the new stage.
        scene().Clear();
        events.clear();
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = {id, difficulty};

        // Subscribed before the UI and the controllers exist, so what they post while being built
        // or during the first frame is recorded as well.
        auto& listener = scene().CreateObject("Listener");
        listenerOwner = &listener.AddComponent<engine::Component>();
        testing_support::ListenToEach<
            EventID::GameStart, EventID::GameEnd, EventID::ReviveByGem, EventID::ReviveByAds,
            EventID::UseBooster, EventID::UseBoosterDamage, EventID::UseBoosterSpeed,
            EventID::UseBoosterCritical, EventID::UseBoosterCoinMagnet,
            EventID::ViewAdsx2CoinEndGame, EventID::FinishStageWith3Stars>(
            listenerOwner, [this](EventID event, const auto&... payload) {
                events.push_back(event);
                (flags.push_back(payload), ...);
            });

        auto& canvas = engine::ui::CreateCanvas(scene(), "HUD");
        auto& root = canvas.transform();
        auto& uiObject = scene().CreateObject("UIController", &root);
        ui = &uiObject.AddComponent<UIController>();
        auto& panel = engine::ui::CreateUiObject(scene(), "Panel Ingame", root);
        ui->panelIngameUI = engine::Ref<engine::GameObject>(panel.gameObject());
        ui->textGameTime = engine::Ref<engine::ui::Text>(
            engine::ui::CreateUiObject(scene(), "Clock", panel.transform())
                .gameObject()
                .AddComponent<engine::ui::Text>());
        ui->textCoinCollected = engine::Ref<engine::ui::Text>(
            engine::ui::CreateUiObject(scene(), "Coins", panel.transform())
                .gameObject()
                .AddComponent<engine::ui::Text>());
        win = &HudWin::Build(scene(), root);
        lose = &HudLose::Build(scene(), root);
        saveMe = &HudSaveMe::Build(scene(), root);
        ui->hudWin = engine::Ref<engine::GameObject>(win->gameObject());
        ui->hudLose = engine::Ref<engine::GameObject>(lose->gameObject());
        ui->hudSaveMe = engine::Ref<engine::GameObject>(saveMe->gameObject());

        auto& modes = scene().CreateObject("Modes");
        auto& wrapper = modes.AddComponent<ModeControllerWrapper>();
        campaign = &scene()
                        .CreateObject("Campaign", &modes.transform())
                        .AddComponent<CampaignModeController>();
        // Create receives the wrapper, so the campaign controller has to be in it first.
        wrapper.campaignModeController = engine::Ref<BaseModeController>(campaign);
        controller = &GameController::Create(scene(), wrapper);
        Frames(1);
    }

    template <EventID Id, class... Payload>
    void Post(const Payload&... payload) {
        framework::PostEvent<Id>(payload...);
    }
    // Counts sixty frames to a second. The added half rounds to the nearest frame, so 5.4 seconds
    // gives 324 frames even if the product falls just below that.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    int Count(EventID id) const {
        return static_cast<int>(std::count(events.begin(), events.end(), id));
    }
    int32_t Coins() const { return GameData::playerResources->coin; }
    int32_t Gems() const { return GameData::playerResources->gem; }

    // Declared before store and therefore destroyed after it: the folder object outlives the store
    // opened in it.
    test_support::ScopedTempDir dir;
    engine::PrefsStore store;
    data_test::FixtureResources resources;
    std::vector<EventID> events;
    // Payloads of the recorded events, in posting order. An event without a payload adds nothing,
    // so positions here do not match those in events.
    std::vector<bool> flags;
    // The scene owns this object and those below; a pointer copied by a test must not be used
    // after another StartStage.
    engine::Component* listenerOwner = nullptr;
    UIController* ui = nullptr;
    HudWin* win = nullptr;
    HudLose* lose = nullptr;
    HudSaveMe* saveMe = nullptr;
    CampaignModeController* campaign = nullptr;
    GameController* controller = nullptr;
};

}  // namespace campaign_test
