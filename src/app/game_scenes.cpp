#include "app/game_scenes.h"

#include "app/gameplay_scene.h"
#include "data/player/record_feedback.h"
#include "enemies/enemy_templates.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "framework/persistent_services.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "meta/login.h"
#include "meta/menu/main_menu.h"
#include "meta/menu/stage_offer.h"
#include "meta/popup.h"
#include "meta/profile_storage.h"
#include "meta/quests/achievement_tracker.h"
#include "meta/quests/daily_quest_tracker.h"
#include "meta/start_scene.h"
#include "modes/campaign_adverts.h"
#include "modes/campaign_scene_setup.h"
#include "modes/effect_controller.h"
#include "modes/survival/survival_scene_setup.h"
#include "online/accounts/account_client.h"
#include "online/ads/ad_controller.h"
#include "online/ads/local_ad_provider.h"
#include "online/master_info.h"
#include "online/realtime/realtime_channel.h"
#include "online/services_address.h"
#include "online/tournament/tournament_service.h"
#include "online_common/url.h"
#include "stage/camera_follow.h"
#include "stage/hazard_templates.h"
#include "stage/item_drop_templates.h"
#include "stage/stage_readiness.h"
#include "stage/stage_templates.h"
#include "stage/survival/arena_templates.h"
#include "stage/transport_jet.h"
#include "units/hero_templates.h"
#include "weapons/weapon_templates.h"

namespace app {

namespace {

// What the player records play and show goes to the run's sound manager and reward popup.
void WireRecordFeedback() {
    RecordFeedback::playSound = [](std::string_view sound) {
        if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(sound);
    };
    RecordFeedback::showRewardPopup = [](const RewardList& rewards, std::string_view text) {
        if (Popup* popup = Popup::Instance()) popup->ShowReward(rewards, std::string(text));
    };
}

// The campaign's result panels reach the run's adverts through their hooks.
void WireCampaignAdverts() {
    auto show = [](bool rewarded) {
        return [rewarded](std::function<void(bool)> onResult) {
            auto answer = [onResult = std::move(onResult)](online::ShowResult result) {
                if (onResult) onResult(result == online::ShowResult::Finished);
            };
            online::AdController* ads = online::AdController::Instance();
            if (!ads)
                answer(online::ShowResult::Failed);
            else if (rewarded)
                ads->ShowRewardedVideoAd(std::move(answer));
            else
                ads->ShowInterstitialAd(std::move(answer));
        };
    };
    CampaignAdverts::SetRewardedVideoHook(show(true));
    CampaignAdverts::SetInterstitialHook(show(false));
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine, const GameSceneOptions& options) {
    framework::CreatePersistentServices(engine.ActiveScene());
    if (!Popup::Instance()) Popup::Create(engine.ActiveScene());
    if (!online::AdController::Instance())
        online::AdController::Create(engine.ActiveScene(),
                                     std::make_unique<online::LocalAdProvider>());
    // The quest trackers live for the whole run, a stage entered directly included; they take
    // up the records once these are loaded.
    if (!DailyQuestTracker::Instance()) DailyQuestTracker::Create(engine.ActiveScene());
    if (!AchievementTracker::Instance()) AchievementTracker::Create(engine.ActiveScene());
    WireRecordFeedback();
    WireCampaignAdverts();
    RegisterHeroTemplates(engine.Templates());
    RegisterTransportJetTemplate(engine.Templates());
    RegisterHazardTemplates(engine.Templates());
    RegisterWeaponTemplates(engine.Templates());
    RegisterEnemyTemplates(engine.Templates());
    RegisterStageTemplates(engine.Templates());
    SurvivalArenas::RegisterTemplates(engine.Templates());
    RegisterItemDropTemplates(engine.Templates());
    RegisterEffectTemplates(engine.Templates());
    auto& scenes = engine.Scenes();
    scenes.Register(StartScene::kSceneName, [options](engine::Scene& scene) {
        StartScene::Build(scene, options.dataDir, options.euBuild);
        // The address is a stored setting: the store opens here (the first scene's own opening
        // then finds it open).
        ProfileStorage::Open(options.dataDir);
        const std::string services =
            online::ServicesAddress::Resolve(ProfileStorage::Store(), options.services);
        // The player's session for every online feature, before the features that sign in
        // with it: a guest unless an account is kept.
        if (!online::AccountClient::Instance())
            online::AccountClient::Create(scene, services).EnsureSignedIn({});
        if (!online::MasterInfo::Instance()) {
            online::MasterInfo::Create(
                scene, online_common::UrlBuilder(services).Segment("v1").Segment("time").str());
            online::RealtimeChannel::Create(scene, services);
            if (!online::TournamentService::Instance())
                online::TournamentService::Create(scene, services);
        }
    });
    scenes.Register(framework::StaticValue::SCENE_LOGIN, &Login::Build);
    scenes.Register(framework::StaticValue::SCENE_MENU, &MainMenu::Build);
    // The map offers the stages that have a layout; entering one checks it is whole.
    StageOffer::offered = [](std::string_view stageId) {
        return engine::resources().Exists(MapTemplatePath(stageId), engine::ResourceKind::Text);
    };
    StageOffer::check = &StageBuildProblems;

    // Each subsystem that completes the battlefield sets its hook here.
    GamePlayHooks gamePlay;
    // The stage's camera follows on the scene's one camera, so what it frames is what is drawn
    // and what the hero's aim anchor is mapped through.
    gamePlay.setUpCamera = [](GamePlayParts& p) {
        p.camera.gameObject().AddComponent<CameraFollow>();
    };
    gamePlay.addHudPanels = [](GamePlayParts& p) {
        CampaignSceneSetup::AddHudPanels(p.scene, p.ui, p.hud.transform());
        SurvivalSceneSetup::AddHudPanels(p.scene, p.ui, p.hud.transform());
    };
    gamePlay.addModeControllers = [](GamePlayParts& p) {
        CampaignSceneSetup::AddModeController(p.scene, p.modes);
        SurvivalSceneSetup::AddModeController(p.scene, p.modes);
    };
    scenes.Register(framework::StaticValue::SCENE_GAME_PLAY,
                    [gamePlay](engine::Scene& scene) { GamePlayScene::Build(scene, gamePlay); });
}

}  // namespace app
