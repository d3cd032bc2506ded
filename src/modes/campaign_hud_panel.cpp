/*
 * Gives the result panels their common frame, home button and scene changes. BuildFrame creates
 * the shade that Show, Hide and IsOpen work on, and BuildHomeButton creates the label that
 * ShowHomeNotification fills, so a derived panel builds before it shows. References are tested
 * before use, so a part that was not built is skipped. The HUD and the sound manager are looked up
 * at each call and may be absent.
 */
#include "modes/campaign_hud_panel.h"

#include "data/game_data.h"
#include "data/menu_navigation.h"
#include "engine/core/engine.h"
#include "framework/loading.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/time_scale.h"
#include "framework/ui_builders.h"
#include "modes/game_controller.h"
#include "modes/ui_controller.h"

namespace sv = framework::StaticValue;

bool CampaignHudPanel::IsOpen() const {
    const engine::GameObject* p = panel.Get();
    // ActiveSelf reads the panel's own flag, so a hidden parent does not make it count as closed.
    return p && p->ActiveSelf();
}

UIController* CampaignHudPanel::Hud() {
    return UIController::TryInstance();
}

void CampaignHudPanel::Show() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

void CampaignHudPanel::Hide() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void CampaignHudPanel::ShowHomeNotification() {
    engine::ui::Text* text = textNotiButtonHome.Get();
    if (!text) return;
    int ready = 0;
    if (GameData::playerDailyQuests) ready += GameData::playerDailyQuests->GetNumberReadyQuest();
    if (GameData::playerAchievements)
        ready += GameData::playerAchievements->GetNumberReadyAchievement();
    text->SetText(std::to_string(ready));
    // Two ready quests and one ready achievement show "3"; with none ready the whole dot goes,
    // since it is the label's parent.
    if (engine::Transform* dot = text->transform().Parent()) dot->gameObject().SetActive(ready > 0);
}

void CampaignHudPanel::PlayClick() {
    if (framework::SoundManager* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
}

void CampaignHudPanel::PlaySfx(const char* name) {
    if (framework::SoundManager* sound = framework::SoundManager::Instance()) sound->PlaySfx(name);
}

void CampaignHudPanel::SetIngameControlsShown(bool shown) {
    if (UIController* ui = Hud()) ui->ActiveIngameUI(shown);
}

void CampaignHudPanel::OpenScene(const std::string& name) {
    framework::OpenSceneThroughLoading(name);
}

void CampaignHudPanel::Retry() {
    PlayClick();
    // Drops every request still held, such as a pause, so the new attempt does not begin with time
    // stopped.
    framework::TimeScale::ReleaseAll();
    OpenScene(sv::SCENE_GAME_PLAY);
}

void CampaignHudPanel::SelectStage() {
    PlayClick();
    // Set before the scene change, so the destination is in place when the menu loads.
    MenuNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    MenuNavigation::worldMap = WorldMapNavigation::None;
    OpenScene(sv::SCENE_MENU);
}

void CampaignHudPanel::BackToMainMenu() {
    PlayClick();
    framework::TimeScale::ReleaseAll();
    // Units are switched off before loading starts, so none keeps acting while the scene is
    // replaced.
    GameController::Instance()->SetActiveAllUnits(false);
    OpenScene(sv::SCENE_MENU);
}

engine::Transform& CampaignHudPanel::BuildFrame(engine::Vec2 cardSize) {
    namespace ub = framework::ui_builders;
    engine::Scene& scene = gameObject().scene();
    auto& shade = ub::Panel(scene, transform(), "Panel", {0, 0, 0, 0.6f});
    // The shade becomes the panel, not the component's own object, so hiding it leaves this
    // component's routines running. The focus scope sits on the shade and is switched with it.
    panel = engine::Ref<engine::GameObject>(shade.gameObject());
    focus = engine::Ref<engine::ui::FocusScope>(
        shade.gameObject().AddComponent<engine::ui::FocusScope>());
    return ub::Picture(scene, shade.transform(), "Card", "Art/Menu/panel", {0.5f, 0.5f}, cardSize)
        .transform();
}

void CampaignHudPanel::BuildHomeButton(engine::Transform& parent, engine::Vec2 anchor,
                                       engine::Vec2 size, engine::Vec2 position) {
    namespace ub = framework::ui_builders;
    engine::Scene& scene = gameObject().scene();
    auto& home = ub::TextButton(scene, parent, "Home", "HOME", anchor, size, position,
                                [this] { BackToMainMenu(); });
    btnHome = engine::Ref<engine::ui::Button>(home);
    auto& dot = ub::Picture(scene, home.transform(), "Dot", "Art/Ui/badge", {1, 0}, {34, 34});
    // The label must stay a direct child of the dot, because ShowHomeNotification hides the
    // label's parent.
    textNotiButtonHome = engine::Ref<engine::ui::Text>(
        ub::Label(scene, dot.transform(), "Count", "0", 20, {0.5f, 0.5f}, {34, 34}));
}
