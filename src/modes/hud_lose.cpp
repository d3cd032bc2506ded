/*
 * Builds the defeat panel hidden and, when the stage is lost, shows it in place of the in-game
 * controls. Its upgrade buttons leave the stage by writing the wanted page into MenuNavigation and
 * then loading the menu scene. Open also moves the tutorial's upgrade recommendations forward,
 * weapon first and character second.
 */
#include "modes/hud_lose.h"

#include "data/game_data.h"
#include "data/menu_navigation.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"

namespace sv = framework::StaticValue;
namespace ub = framework::ui_builders;

// The button callbacks keep a reference to the panel, so they must not run after it is destroyed.
HudLose& HudLose::Build(engine::Scene& scene, engine::Transform& parent) {
    auto& hud = AddPanel<HudLose>(scene, parent, "Hud Lose");
    engine::Transform& c = hud.BuildFrame({720, 440});
    ub::Label(scene, c, "Title", "MISSION FAILED", 52, {0.5f, 0}, {680, 80}, {0, 60});
    ub::Label(scene, c, "Hint", "Upgrade your gear and try again", 26, {0.5f, 0}, {680, 40},
              {0, 130});
    // Buttons 200 wide placed 215 apart leave a gap of 15; the row at the bottom uses the same
    // columns.
    ub::TextButton(scene, c, "Upgrade Weapon", "WEAPONS", {0.5f, 0}, {200, 60}, {-215, 210},
                   [&hud] { hud.GoUpgradeWeapon(); }, {0.25f, 0.5f, 0.8f, 1});
    ub::TextButton(scene, c, "Upgrade Soldier", "SOLDIER", {0.5f, 0}, {200, 60}, {0, 210},
                   [&hud] { hud.GoUpgradeSoldier(); }, {0.25f, 0.5f, 0.8f, 1});
    ub::TextButton(scene, c, "Upgrade Skill", "SKILLS", {0.5f, 0}, {200, 60}, {215, 210},
                   [&hud] { hud.GoUpgradeSkill(); }, {0.25f, 0.5f, 0.8f, 1});
    hud.BuildHomeButton(c, {0.5f, 1}, {200, 72}, {-215, -60});
    hud.btnSelectStage = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, c, "Select Stage", "STAGES", {0.5f, 1}, {200, 72}, {0, -60},
                       [&hud] { hud.SelectStage(); }));
    hud.btnRetry = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, c, "Retry", "RETRY", {0.5f, 1}, {200, 72}, {215, -60},
                       [&hud] { hud.Retry(); }, {0.2f, 0.65f, 0.3f, 1}));
    // Has to follow the creation of the retry button, whose reference is empty until then.
    hud.focus->SetDefault(hud.btnRetry.Get());
    hud.panel.Get()->SetActive(false);
    return hud;
}

// Needs GameData::playerTutorials to be set. The call that marks a recommendation complete still
// returns true; only the next call returns false.
bool HudLose::RecommendationPending(TutorialType recommendation, TutorialType upgrade) {
    _PlayerTutorialData& tutorials = *GameData::playerTutorials;
    if (tutorials.IsCompletedStep(recommendation)) return false;
    if (tutorials.IsCompletedStep(upgrade)) tutorials.SetComplete(recommendation);
    return true;
}

void HudLose::Open() {
    Show();
    ShowHomeNotification();
    SetIngameControlsShown(false);
    // The in-game hints that point at an upgrade belong to the tutorial; what is decided here is
    // only whether the recommendation still applies, or is done because the upgrade was learnt.
    if (!GameData::playerTutorials) return;
    // The character recommendation is looked at only once the weapon one was already complete. If
    // the weapon upgrade has just been learnt, this defeat completes its recommendation and the
    // next defeat moves on to the character.
    if (!RecommendationPending(TutorialType::RecommendUpgradeWeapon, TutorialType::Weapon))
        RecommendationPending(TutorialType::RecommendUpgradeCharacter, TutorialType::Character);
}

void HudLose::GoUpgradeWeapon() {
    PlayClick();
    if (GameData::isShowingTutorial)
        framework::PostEvent<framework::EventID::SubStepGoUpgradeWeaponFromLose>();
    // Set before the scene is opened, so the choice is in place when the menu loads.
    MenuNavigation::mainMenu = MainMenuNavigation::ShowUpgradeWeapon;
    OpenScene(sv::SCENE_MENU);
}

void HudLose::GoUpgradeSoldier() {
    PlayClick();
    if (GameData::isShowingTutorial)
        framework::PostEvent<framework::EventID::SubStepGoUpgradeCharacterFromLose>();
    MenuNavigation::mainMenu = MainMenuNavigation::ShowUpgradeSoldier;
    OpenScene(sv::SCENE_MENU);
}

// Until the character tutorial is complete this button leads to the soldier page instead. That
// branch returns before PlayClick because GoUpgradeSoldier plays the click itself. Without
// tutorial data the skill page opens directly.
void HudLose::GoUpgradeSkill() {
    if (GameData::playerTutorials &&
        !GameData::playerTutorials->IsCompletedStep(TutorialType::Character)) {
        GoUpgradeSoldier();
        return;
    }
    PlayClick();
    MenuNavigation::mainMenu = MainMenuNavigation::ShowUpgradeSkill;
    OpenScene(sv::SCENE_MENU);
}
