/*
 * Builds in code a small game play scene for tests: a camera, two counting mode controllers under
 * one wrapper, the game controller and a wired HUD. SetUp fills the static GameData first, then
 * creates the objects from the camera to the HUD, so each step finds what the earlier ones made.
 * Tests act on the controllers through the fixture's pointers and read back call counts, shakes,
 * texts and visibility. GameData and TimeScale are static and outlive a scene, which is why
 * TearDown resets both.
 */
#pragma once

#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "framework/time_scale.h"
#include "modes/game_controller.h"
#include "modes/ui_controller.h"
#include "units/unit_test_support.h"

namespace modes_test {

// A mode controller that counts its calls.
class TestModeController : public BaseModeController {
  public:
    // A count and not a flag, so a test can tell one initialisation from two, and see that the
    // controller not chosen stays at 0.
    int inits = 0;
    void InitMode() override { ++inits; }
    // The id goes in as plain decimal without padding: 7 gives "Enemy/enemy_7".
    std::string GetEnemyTemplate(int id) override { return "Enemy/enemy_" + std::to_string(id); }
};

// The game camera as a test sets it.
class TestCamera : public engine::Component, public GameCameraView {
  public:
    // Set directly by a test; ShowSlowMotion below leaves it alone.
    bool slowMotion = false;
    // One (amount, duration) pair per AddShake call, in call order.
    std::vector<std::pair<float, float>> shakes;
    // Registration follows the component's life: OnDestroy withdraws the view again, so no later
    // scene is left with a destroyed camera.
    void Awake() override { GameCameraView::Provide(*this, *this); }
    void OnDestroy() override { GameCameraView::Withdraw(*this); }
    // Left, right, top and bottom points of a view 10 wide and 8 high around the origin. They are
    // constants, so moving the camera object does not move the view.
    ViewEdges Edges() const override { return {{-5, 0}, {5, 0}, {0, 4}, {0, -4}}; }
    bool IsSlowMotionShowing() const override { return slowMotion; }
    void AddShake(float amount, float duration) override { shakes.emplace_back(amount, duration); }
    // No slow motion here: it is over at once.
    void ShowSlowMotion(float, std::function<void()> onEnd) override {
        // The callback runs inside the call, so whatever the caller does after ShowSlowMotion
        // happens when the end has already been handled. The check matters because calling an
        // empty std::function throws.
        if (onEnd) onEnd();
    }
};

// A "GamePlay" scene: a game controller choosing between two test mode controllers, and the
// HUD's pieces the tests look at.
class GamePlaySceneTest : public unit_test::UnitSceneTest {
  protected:
    void SetUp() override {
        unit_test::UnitSceneTest::SetUp();
        // Copies the fixture's member, so a derived fixture must change `mode` before this SetUp
        // runs; a later change to the member no longer reaches GameData.
        GameData::mode = mode;
        GameData::currentStage = {"1.2", Difficulty::Hard};
        framework::TimeScale::ReleaseAll();
        camera = &scene().CreateObject("Camera").AddComponent<TestCamera>();

        auto& modes = scene().CreateObject("Modes");
        auto& wrapper = modes.AddComponent<ModeControllerWrapper>();
        campaign = &scene()
                        .CreateObject("Campaign", &modes.transform())
                        .AddComponent<TestModeController>();
        survival = &scene()
                        .CreateObject("Survival", &modes.transform())
                        .AddComponent<TestModeController>();
        // Both references are filled whatever the mode is, and before the wrapper is handed to
        // GameController::Create, so the choice between them is left to the code under test.
        wrapper.campaignModeController = engine::Ref<BaseModeController>(campaign);
        wrapper.survivalModeController = engine::Ref<BaseModeController>(survival);

        controller = &GameController::Create(scene(), wrapper);

        // The HUD comes last because BuildHud ends by activating the UIController, which then
        // finds the game controller in place.
        BuildHud();
    }
    // The base fixture goes first, while GameData is still filled, so anything that runs during
    // its teardown can still read it. Clearing first would pull the data from under live objects.
    void TearDown() override {
        unit_test::UnitSceneTest::TearDown();
        GameData::Clear();
        framework::TimeScale::ReleaseAll();
    }

    engine::GameObject& Node(const std::string& name, engine::Transform& parent) {
        return engine::ui::CreateUiObject(scene(), name, parent).gameObject();
    }
    engine::ui::Text& TextNode(const std::string& name, engine::Transform& parent) {
        return Node(name, parent).AddComponent<engine::ui::Text>();
    }
    engine::ui::Image& ImageNode(const std::string& name, engine::Transform& parent) {
        return Node(name, parent).AddComponent<engine::ui::Image>();
    }
    // The image and the button are added first because ButtonActionIngame takes both in its
    // constructor. The image starts with the same drawable as sprNormal, so the button begins in
    // its enabled look.
    ButtonActionIngame& ActionButton(const std::string& name, engine::Transform& parent) {
        auto& object = Node(name, parent);
        auto& image = object.AddComponent<engine::ui::Image>("ui_button");
        auto& button = object.AddComponent<engine::ui::Button>();
        auto& action = object.AddComponent<ButtonActionIngame>(button, image);
        action.sprNormal = "ui_button";
        action.sprDisable = "ui_button_off";
        return action;
    }

    // Creates each HUD piece and stores a reference to it in the UIController. What hangs under
    // the panel is hidden together with it; the mode groups, pause, combo and boss parts hang
    // under the canvas root and are not.
    void BuildHud() {
        auto& canvas = engine::ui::CreateCanvas(scene(), "HUD");
        auto& root = canvas.transform();
        auto& uiObject = scene().CreateObject("UIController", &root);
        // The object stays inactive while its references are filled and is activated in the last
        // step. A UIController that started up here would find them empty.
        uiObject.SetActive(false);
        ui = &uiObject.AddComponent<UIController>();
        auto& panel = Node("Panel Ingame", root);
        auto& p = panel.transform();
        ui->panelIngameUI = engine::Ref<engine::GameObject>(panel);
        ui->modeCampaignUI = engine::Ref<engine::GameObject>(Node("Campaign UI", root));
        ui->modeSurvivalUI = engine::Ref<engine::GameObject>(Node("Survival UI", root));
        ui->hudSelectBooster = engine::Ref<engine::GameObject>(Node("Select Booster", root));
        ui->hudSurvivalGuide = engine::Ref<engine::GameObject>(Node("Survival Guide", root));
        // These two start hidden, so a test that later sees one shown knows the code opened it.
        ui->hudSelectBooster->SetActive(false);
        ui->hudSurvivalGuide->SetActive(false);
        ui->buttonThrowGrenade = engine::Ref<ButtonActionIngame>(ActionButton("Grenade", p));
        ui->buttonSwitchGun = engine::Ref<ButtonActionIngame>(ActionButton("Switch Gun", p));
        ui->buttonUseBoosterHP = engine::Ref<ButtonActionIngame>(ActionButton("Booster HP", p));
        ui->textRemainingBoosterHP = engine::Ref<engine::ui::Text>(TextNode("HP Count", p));
        ui->textSpecialGunAmmo = engine::Ref<engine::ui::Text>(TextNode("Ammo", p));
        ui->infinityAmmoSymbol = engine::Ref<engine::GameObject>(Node("Infinity", p));
        ui->textNumberOfGrenade = engine::Ref<engine::ui::Text>(TextNode("Grenades", p));
        ui->textCooldownGrenade = engine::Ref<engine::ui::Text>(TextNode("Grenade Cooldown", p));
        ui->imageCooldownGrenade = engine::Ref<engine::ui::Image>(ImageNode("Grenade Fill", p));
        ui->btnAutoFire = engine::Ref<engine::ui::Image>(ImageNode("Auto Fire", p));
        ui->sprAutoFireOff = "ui_autofire_off";
        ui->sprAutoFireOn = "ui_autofire_on";
        ui->btnAutoFire->SetDrawable(ui->sprAutoFireOff);
        ui->textLevelRambo = engine::Ref<engine::ui::Text>(TextNode("Level", p));
        ui->textGameTime = engine::Ref<engine::ui::Text>(TextNode("Clock", p));
        ui->textCoinCollected = engine::Ref<engine::ui::Text>(TextNode("Coins", p));
        ui->hpPlayer = engine::Ref<engine::ui::Image>(ImageNode("HP Bar", p));
        ui->arrowGoRight = engine::Ref<engine::GameObject>(Node("Arrow Right", p));
        ui->arrowGoLeft = engine::Ref<engine::GameObject>(Node("Arrow Left", p));
        auto& skill = ImageNode("Skill", p);
        // The UIController gets a reference to the image only; the button is found through the
        // object they share.
        skill.gameObject().AddComponent<engine::ui::Button>();
        ui->btnActiveSkill = engine::Ref<engine::ui::Image>(skill);
        ui->imgSkillBackground = engine::Ref<engine::ui::Image>(ImageNode("Skill Back", p));
        ui->textCooldownSkill = engine::Ref<engine::ui::Text>(TextNode("Skill Cooldown", p));
        // The list order is Hp, Damage, Speed, and each node is named after the number of its enum
        // value. They hang under the campaign group, so hiding that group hides them too.
        for (BoosterType type : {BoosterType::Hp, BoosterType::Damage, BoosterType::Speed})
            ui->activeBoosters.emplace_back(
                Node(std::to_string(static_cast<int>(type)), ui->modeCampaignUI->transform()));

        auto& pauseObject = Node("Hud Pause", root);
        auto& pause = pauseObject.AddComponent<HudPause>();
        pause.popupPause = engine::Ref<engine::GameObject>(Node("Popup", pauseObject.transform()));
        pause.popupPauseCampaign =
            engine::Ref<engine::GameObject>(Node("Popup Campaign", pause.popupPause->transform()));
        pause.popupPauseSurvival =
            engine::Ref<engine::GameObject>(Node("Popup Survival", pause.popupPause->transform()));
        pause.stageNameId = engine::Ref<engine::ui::Text>(
            TextNode("Stage Name", pause.popupPauseCampaign->transform()));
        // Both mode variants are children of the popup, so this one call hides them although their
        // own active flags stay on.
        pause.popupPause->SetActive(false);
        ui->hudPause = engine::Ref<HudPause>(pause);

        auto& comboObject = Node("Hud Combo", root);
        auto& combo = comboObject.AddComponent<HudComboKill>();
        combo.imageCombo =
            engine::Ref<engine::ui::Image>(ImageNode("Combo", comboObject.transform()));
        combo.textComboKill =
            engine::Ref<engine::ui::Text>(TextNode("Combo Text", comboObject.transform()));
        combo.sfxComboKills = {"sfx_combo_1", "sfx_combo_2", "sfx_combo_3"};
        combo.comboKillMax = "sfx_combo_max";
        ui->hudComboKill = engine::Ref<HudComboKill>(combo);

        auto& bossObject = Node("Hud Boss", root);
        auto& boss = bossObject.AddComponent<HudBoss>();
        auto& bar = Node("Boss Bar", bossObject.transform());
        boss.hpBoss = engine::Ref<engine::ui::Image>(ImageNode("Boss HP", bar.transform()));
        // Only the HP image is referenced by HudBoss, but its parent bar is what gets switched
        // off, so the image is hidden through the hierarchy.
        bar.SetActive(false);
        boss.iconBoss =
            engine::Ref<engine::ui::Image>(ImageNode("Boss Icon", bossObject.transform()));
        boss.infoBossMegatron =
            engine::Ref<engine::GameObject>(Node("Boss Info", bossObject.transform()));
        boss.infoBossMegatron->SetActive(false);
        boss.warning = engine::Ref<engine::GameObject>(Node("Warning", bossObject.transform()));
        boss.warning->SetActive(false);
        boss.icons = {"Sprites/Boss Icon/1000", "Sprites/Boss Icon/1001"};
        ui->hudBoss = engine::Ref<HudBoss>(boss);

        // Must stay the last step: every reference above has to be set before the UIController
        // becomes active.
        uiObject.SetActive(true);
    }

    std::string Text(const engine::Ref<engine::ui::Text>& t) const { return t->GetText(); }
    // Takes the parents into account: "Stage Name" counts as hidden while the pause popup is
    // closed, even though its own flag is on.
    bool Shown(const engine::GameObject& o) const { return o.ActiveInHierarchy(); }

    GameMode mode = GameMode::Campaign;
    // Borrowed pointers into the scene, null until SetUp has run and not to be used once the base
    // teardown has.
    TestCamera* camera = nullptr;
    TestModeController* campaign = nullptr;
    TestModeController* survival = nullptr;
    GameController* controller = nullptr;
    UIController* ui = nullptr;
};

}  // namespace modes_test
