// The "GamePlay" scene as the game opens it, headless on the shipped resources: the hooks of the
// other subsystems, the mode choice, and the HUD observed through its widgets while real touches,
// keys and events drive it.
#include <gtest/gtest.h>

#include <optional>

#include "app/gameplay_scene.h"
#include "app/interface_wiring.h"
#include "build_settings.h"
#include "data/profile/profile_manager.h"
#include "engine/input/input.h"
#include "engine/json/json.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/event_dispatcher.h"
#include "framework/game_layers.h"
#include "framework/loading.h"
#include "framework/pooling_controller.h"
#include "framework/time_scale.h"
#include "meta/game_scene_fixture.h"
#include "meta/hud_select_booster.h"
#include "modes/effect_controller.h"
#include "modes/game_controller.h"
#include "modes/hud_controls.h"
#include "modes/ui_controller.h"
#include "stage/item_drop_controller.h"
#include "support/event_recording.h"
#include "support/sdl_events.h"
#include "units/unit_registry.h"
#include "weapons/base_effect.h"

namespace {

using engine::Vec2;
using framework::EventID;

// Counts its own InitMode calls, so a test can tell which of two otherwise equal modes the game
// controller started, and that it started it exactly once.
class CountingMode : public BaseModeController {
  public:
    int inits = 0;
    void InitMode() override { ++inits; }
};

// Each test sets up its saved data first, then calls Open or Play, then drives the HUD through the
// routed events. The build hooks only record what they see into the fields below; the checks are
// made afterwards in the tests, so those fields mean nothing until Open has loaded the scene.
class GamePlaySceneTest : public meta_test::GameSceneTest {
  protected:
    void SetUp() override {
        wiring.emplace(app::WireInputAndInterface(engine, nullptr, std::nullopt));
        StartGame();
        ASSERT_TRUE(RunUntilScene("Login", 5));
        app::GamePlayHooks hooks;
        hooks.setUpCamera = [this](app::GamePlayParts& parts) {
            order.push_back("camera");
            cameraHalfHeight = parts.camera.orthographicSize;
            cameraTag = parts.camera.gameObject().Tag();
            // The game's matrix, not the default one where every layer meets every other.
            gameMatrix = parts.world.LayersCollide(framework::GameLayers::PLAYER,
                                                   framework::GameLayers::GROUND) &&
                         !parts.world.LayersCollide(framework::GameLayers::PLAYER,
                                                    framework::GameLayers::BULLET_RAMBO);
        };
        // Keeps the controller handed to the hook in `hud`, so a test can check that it is the
        // same one UIController::Instance() returns. The canvas comparison shows that the HUD's
        // canvas sits on the controller's own object.
        hooks.addHudPanels = [this](app::GamePlayParts& parts) {
            order.push_back("panels");
            hud = engine::Ref<UIController>(parts.ui);
            hudCanvas = parts.ui.GetComponent<engine::ui::Canvas>() == &parts.hud;
        };
        hooks.addModeControllers = [this](app::GamePlayParts& parts) {
            order.push_back("modes");
            // Sampled while the scene is still being built: both modes must be filled in before a
            // GameController exists, because the controller picks its mode from these two
            // references.
            controllerBeforeModes = GameController::TryInstance() != nullptr;
            auto& c = parts.scene.CreateObject("Campaign").AddComponent<CountingMode>();
            auto& s = parts.scene.CreateObject("Survival").AddComponent<CountingMode>();
            parts.modes.campaignModeController = engine::Ref<BaseModeController>(c);
            parts.modes.survivalModeController = engine::Ref<BaseModeController>(s);
        };
        // The builder copies `hooks`, since the local one is gone when SetUp returns. The hooks
        // themselves capture the fixture, which outlives every scene a test opens.
        engine.Scenes().Register(
            "GamePlay", [hooks](engine::Scene& scene) { app::GamePlayScene::Build(scene, hooks); });
    }
    // The time scale is reached through static calls, so a hold left by a test that ends early,
    // for example with the pause panel open, could carry over into the next test.
    void TearDown() override { framework::TimeScale::ReleaseAll(); }

    // The mode and the stage go into GameData before the load, because the scene reads them while
    // it opens. Anything else it reads on opening, such as boosters, must also be set before this
    // call. `ui` is fetched again each time, so pointers into the HUD taken before a second Open
    // must not be used after it. A failed ASSERT here leaves only this helper, not the calling
    // test.
    void Open(GameMode mode) {
        GameData::mode = mode;
        GameData::currentStage = {"1.3", Difficulty::Crazy};
        engine.Scenes().LoadScene("GamePlay");
        ASSERT_TRUE(RunUntilScene("GamePlay", 2));
        engine.RunFrames(1);
        ui = UIController::Instance();
        ASSERT_NE(ui, nullptr);
    }
    // Goes through `ui`, so it works only after Open.
    HudSelectBooster* Sheet() { return ui->hudSelectBooster->GetComponent<HudSelectBooster>(); }
    // Opens a campaign stage and starts it from the pre-stage sheet, as the campaign mode does.
    void Play() {
        // The order matters: the sheet must exist before it can be closed, closing it settles the
        // boosters, GameStart then shows the in-game layer, and the two flags let play run. The
        // last frame lets the HUD react before the test looks at it.
        Open(GameMode::Campaign);
        Sheet()->ClosePowerUpAndStartGame();
        framework::PostEvent<EventID::GameStart>();
        GameController::Instance()->SetIsGameStarted(true);
        GameController::Instance()->SetIsPaused(false);
        engine.RunFrames(1);
    }

    // The path starts below the HUD's root and also finds hidden objects, which is how tests can
    // ask whether an inactive stick is inactive.
    engine::GameObject& Hud(const std::string& path) {
        engine::Transform* t = ui->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // The result is in screen pixels with y growing downwards, the same space Tap and Finger take,
    // so it can be passed straight to them.
    static Vec2 CentreOf(const engine::GameObject& o) {
        return o.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    }
    static Vec2 SizeOf(const engine::GameObject& o) {
        return o.GetComponent<engine::ui::RectTransform>()->ScreenRect().Size();
    }
    // Gives the place where the input side expects a touch, not where the HUD draws the button;
    // comparing the two is the point of several tests. An unknown name is reported as a failure
    // and the first button is returned, so that the test can go on.
    const engine::OnScreenControls::ScreenButton& Control(const std::string& name) {
        for (const auto& b : Input().OnScreen().Buttons())
            if (b.name == name) return b;
        ADD_FAILURE() << name;
        return Input().OnScreen().Buttons().front();
    }
    const engine::OnScreenControls::Stick& Stick(const std::string& name) {
        for (const auto& s : Input().OnScreen().Sticks())
            if (s.name == name) return s;
        ADD_FAILURE() << name;
        return Input().OnScreen().Sticks().front();
    }
    engine::Input& Input() { return wiring->input; }

    // The press and the release must carry the same id to count as one touch; the default serves
    // tests with a single finger.
    void Finger(Uint32 type, Vec2 at, SDL_FingerID id = 1) {
        wiring->route(testing_support::FingerEvent(type, id, at));
    }
    // Only hands the event over. Its effect on the game and the HUD is to be checked after a frame
    // has run.
    void Key(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
        wiring->route(testing_support::KeyEvent(type, code, sym));
    }
    // A frame runs between press and release, so the game sees the finger down before it sees it
    // lifted, and another runs afterwards so that the result can be checked at once.
    void Tap(Vec2 at) {
        Finger(SDL_FINGERDOWN, at);
        engine.RunFrames(1);
        Finger(SDL_FINGERUP, at);
        engine.RunFrames(1);
    }
    // The listeners are registered on `ui`, so this has to follow Open or Play, and events posted
    // before it are not recorded. All the ids share one list, which therefore also keeps the order
    // in which different events came.
    template <EventID... Ids>
    void ListenTo() {
        testing_support::ListenToEach<Ids...>(
            ui, [this](EventID id, const auto&...) { posted.push_back(id); });
    }

    std::optional<app::InterfaceWiring> wiring;
    std::vector<std::string> order;
    float cameraHalfHeight = 0;
    std::string cameraTag;
    // `controllerBeforeModes` starts as true and the others as false, so each check fails if its
    // hook never ran.
    bool gameMatrix = false, hudCanvas = false, controllerBeforeModes = true;
    UIController* ui = nullptr;
    engine::Ref<UIController> hud;
    std::vector<EventID> posted;
};

TEST_F(GamePlaySceneTest, HooksCompleteTheSceneBeforeTheControllerStartsTheChosenMode) {
    Open(GameMode::Survival);
    // The exact list proves both the order of the hooks and that each ran once for this load.
    EXPECT_EQ(order, (std::vector<std::string>{"camera", "panels", "modes"}));
    EXPECT_FLOAT_EQ(cameraHalfHeight, app::GamePlayScene::kCameraHalfHeight);
    EXPECT_EQ(cameraTag, "MainCamera");
    EXPECT_TRUE(gameMatrix);
    EXPECT_EQ(hud.Get(), ui);
    EXPECT_TRUE(hudCanvas);
    EXPECT_FALSE(controllerBeforeModes);

    GameController* controller = GameController::Instance();
    // The cast gives null for any other kind of mode, so passing it shows that the controller took
    // its mode from what the hook supplied.
    auto* chosen = dynamic_cast<CountingMode*>(controller->modeController());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->gameObject().Name(), "Survival");
    EXPECT_EQ(chosen->inits, 1);
    EXPECT_EQ(engine.ActiveScene().Find("Campaign"), nullptr);  // the other one is gone
    EXPECT_NE(framework::PoolingController::TryInstance(), nullptr);
    ASSERT_NE(EffectController::Instance(), nullptr);
    // Survival shows its own group, not the campaign's coins.
    EXPECT_FALSE(ui->modeCampaignUI->ActiveSelf());
    EXPECT_TRUE(ui->modeSurvivalUI->ActiveSelf());
}

// The lower play layers reach the scene's registry, HUD, pick-ups and effects only through what
// the scene provides; an unprovided slot would silently skip the step.
TEST_F(GamePlaySceneTest, TheSceneProvidesWhatTheLowerLayersAskFor) {
    Open(GameMode::Campaign);
    GameController* controller = GameController::Instance();
    const UnitRegistry* units = UnitRegistry::TryInstance();
    ASSERT_NE(units, nullptr);
    // The registry shares the game controller's object, so the two live and go together.
    EXPECT_EQ(&units->gameObject(), &controller->gameObject());
    EXPECT_EQ(GamePlayState::Get(), controller);
    ItemDropController* drops = ItemDropController::TryInstance();
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(ItemDropSpawner::Get(), drops);
    EXPECT_EQ(HeroHud::Get(), ui);
    EXPECT_EQ(BattleHud::Get(), ui);
    EXPECT_EQ(StageHud::Get(), ui);
    EXPECT_EQ(CombatFeedback::Get(), EffectController::Instance());
}

TEST_F(GamePlaySceneTest, ACampaignStageOpensOnThePreStageSheet) {
    // Adds to what a new player already has: one Speed plus these 2 gives the "x3" read further
    // down.
    GameData::playerBoosters->Receive(BoosterType::Speed, 2);
    Open(GameMode::Campaign);
    ListenTo<EventID::SelectBoosterDone>();
    ASSERT_TRUE(ui->hudSelectBooster->ActiveInHierarchy());
    EXPECT_FALSE(ui->panelIngameUI->ActiveSelf());
    auto text = [&](const char* path) {
        return Hud("Hud Select Booster/Box/" + std::string(path))
            .GetComponent<engine::ui::Text>()
            ->GetText();
    };
    EXPECT_EQ(text("Stage"), "STAGE 1.3");
    EXPECT_EQ(text("Difficulty"), "CRAZY");
    EXPECT_EQ(text("Level"), "Lv: 1");
    EXPECT_EQ(text("Grenades"), "x10");  // the new player's F1 grenades
    EXPECT_EQ(text("Booster 2/Count"), "x1");
    EXPECT_EQ(text("Booster 4/Count"), "x3");

    // Taps choose and un-choose; the marker named by the booster's number shows the choice.
    engine::GameObject& damage = Hud("Hud Select Booster/Box/Booster 2");
    // Both taps aim at the same booster, so the second undoes the first. Damage is therefore not
    // among the chosen ones at the start and its count stays at 1.
    Tap(CentreOf(damage));
    EXPECT_TRUE(Sheet()->IsSelected(BoosterType::Damage));
    EXPECT_TRUE(damage.transform().Find("2")->gameObject().ActiveSelf());
    Tap(CentreOf(damage));
    EXPECT_FALSE(Sheet()->IsSelected(BoosterType::Damage));
    EXPECT_FALSE(damage.transform().Find("2")->gameObject().ActiveSelf());
    Tap(CentreOf(Hud("Hud Select Booster/Box/Booster 4")));
    Tap(CentreOf(Hud("Hud Select Booster/Box/Booster 0")));

    // Starting is what spends the boosters, one of each chosen kind: Speed goes from 3 to 2 and Hp
    // from 1 to 0. Choosing alone costs nothing.
    Tap(CentreOf(Hud("Hud Select Booster/Box/Start")));
    EXPECT_EQ(posted, (std::vector<EventID>{EventID::SelectBoosterDone}));
    EXPECT_FALSE(ui->hudSelectBooster->ActiveSelf());
    EXPECT_EQ(GameData::playerBoosters->GetQuantityHave(BoosterType::Speed), 2);
    EXPECT_EQ(GameData::playerBoosters->GetQuantityHave(BoosterType::Hp), 0);
    EXPECT_EQ(GameData::playerBoosters->GetQuantityHave(BoosterType::Damage), 1);
    Sheet()->ClosePowerUpAndStartGame();  // a second start spends nothing and posts nothing
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(GameData::playerBoosters->GetQuantityHave(BoosterType::Speed), 2);
    // The stored choice keeps the order of the taps, 4 before 0. Both sides are parsed first, so
    // spacing in the stored text does not matter.
    EXPECT_EQ(engine::ParseJson(ProfileManager::UserProfile()->playerSelectingBooster.data()),
              engine::ParseJson("[4, 0]"));
    // The HUD shows what was chosen.
    EXPECT_TRUE(ui->activeBoosters[4]->ActiveSelf());
    EXPECT_TRUE(ui->activeBoosters[0]->ActiveSelf());
    EXPECT_FALSE(ui->activeBoosters[2]->ActiveSelf());
    EXPECT_FALSE(ui->buttonUseBoosterHP->isDisabled);
}

TEST_F(GamePlaySceneTest, ABoosterThePlayerHasNoneOfCannotBeChosen) {
    // Must come before Open, because the sheet drops boosters with none left from the stored
    // choice as it opens. The count checked at the end is "x0", so asking for 5 does not push it
    // below zero.
    GameData::playerBoosters->Consume(BoosterType::Critical, 5);
    GameData::selectingBoosters->items = {BoosterType::Critical, BoosterType::Speed};
    Open(GameMode::Campaign);
    EXPECT_FALSE(Sheet()->IsSelected(BoosterType::Critical));  // dropped from the stored choice
    EXPECT_TRUE(Sheet()->IsSelected(BoosterType::Speed));
    // Choosing it by hand has to be refused as well, not only the choice remembered from before.
    Sheet()->Select(BoosterType::Critical);
    EXPECT_FALSE(Sheet()->IsSelected(BoosterType::Critical));
    EXPECT_EQ(
        Hud("Hud Select Booster/Box/Booster 5/Count").GetComponent<engine::ui::Text>()->GetText(),
        "x0");
}

TEST_F(GamePlaySceneTest, SurvivalStartsWithoutThePreStageSheet) {
    Open(GameMode::Survival);
    EXPECT_FALSE(ui->hudSelectBooster->ActiveInHierarchy());
}

TEST_F(GamePlaySceneTest, TheEffectControllerStaysOneForTheWholeRun) {
    Open(GameMode::Campaign);
    EffectController* first = EffectController::Instance();
    ASSERT_NE(first, nullptr);
    // Loads the same scene a second time while the first controller is still alive; the new build
    // must reuse it instead of adding another.
    Open(GameMode::Campaign);  // retry
    EXPECT_EQ(EffectController::Instance(), first);
    int controllers = 0;
    // An object kept across loads would not be in the active scene, so both scenes are searched
    // and the sum must be one.
    for (engine::Scene* scene : {&engine.ActiveScene(), &engine.Scenes().Persistent()})
        controllers += static_cast<int>(scene->FindObjectsOfType<EffectController>(true).size());
    EXPECT_EQ(controllers, 1);
}

TEST_F(GamePlaySceneTest, AHitsNumberFloatsUpFadesAndGoesBackToItsPool) {
    Play();
    AttackData hit;
    hit.damage = 12.34f;
    TextDamage* text = EffectController::Instance()->SpawnTextDamage(hit, {1, 1}, nullptr);
    ASSERT_NE(text, nullptr);
    // The number shown is far larger than the damage and varies from hit to hit, so a range is
    // checked: 105 and 142 are 0.85 and 1.15 times 123.4, ten times the damage, rounded.
    const long long number = std::stoll(text->Text());
    EXPECT_GE(number, 105);
    EXPECT_LE(number, 142);
    engine.RunFrames(3);
    EXPECT_GT(text->transform().Position().y, 1);  // rising
    EXPECT_LT(text->transform().LocalScale().x, 1.2f);
    Seconds(0.8f);
    EXPECT_FALSE(text->gameObject().ActiveSelf());  // back in its pool
    // Being hidden would not prove that the text can be used again. Taking one from the pool and
    // getting this very object does.
    EXPECT_EQ(framework::PoolingController::Instance()->Take(framework::PoolKind::TextDamage),
              &text->gameObject());
}

TEST_F(GamePlaySceneTest, TheCritWordSlamsInStraightensAndSnapsAway) {
    Play();
    EffectController::Instance()->SpawnTextCRIT({2, 1});
    auto crits = engine.ActiveScene().FindObjectsOfType<EffectTextCRIT>(false);
    ASSERT_EQ(crits.size(), 1u);
    engine::Transform& t = crits[0]->transform();
    // The tilt is read after a single frame, while the word is still slanted; later it would
    // already have straightened.
    engine.RunFrames(1);
    const float tilt = t.LocalRotation();
    EXPECT_GT(tilt, 8);
    // Stops 0.05 s before the hold ends, when the word stands straight at full size. The next 0.15
    // s reach 0.1 s into the exit, where it is already below 0.6, and a further 0.1 s must see it
    // hidden.
    Seconds(EffectText::kPopSeconds + EffectText::kHoldSeconds - 0.05f);
    EXPECT_LT(t.LocalRotation(), 1);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1);
    Seconds(0.15f);
    EXPECT_LT(t.LocalScale().x, 0.6f);  // snapping away
    Seconds(0.1f);
    EXPECT_FALSE(crits[0]->gameObject().ActiveSelf());
}

TEST_F(GamePlaySceneTest, TheInGameLayerShowsOnGameStartWithTheHerosLevelAndAFullBar) {
    Open(GameMode::Campaign);
    EXPECT_FALSE(ui->panelIngameUI->ActiveSelf());
    // No frame runs between this and the checks, so the HUD has to respond within the post itself.
    framework::PostEvent<EventID::GameStart>();
    EXPECT_TRUE(ui->panelIngameUI->ActiveInHierarchy());
    EXPECT_EQ(ui->textLevelRambo->GetText(), "Lv: 1");  // the new player's hero
    EXPECT_FLOAT_EQ(ui->hpPlayer->FillAmount(), 1);
    EXPECT_TRUE(ui->modeCampaignUI->ActiveInHierarchy());
    EXPECT_TRUE(ui->textCoinCollected->gameObject().ActiveInHierarchy());
}

// Touch players see the buttons on their touch controls; everyone else sees them small along
// the bottom corners, each with its key, or its gamepad button once a gamepad is used.
TEST_F(GamePlaySceneTest, EveryButtonSitsOnItsControlWithItsIconAndKey) {
    Play();
    HudControls& controls = *Hud("Panel Ingame/Controls").GetComponent<HudControls>();
    struct Case {
        const char* control;
        engine::GameObject* widget;
        const char* key;
        const char* pad;
    };
    // The widget is the part the HUD controller holds on to, which may lie deeper than the named
    // control; the last two columns are the glyphs for keyboard and gamepad.
    const Case cases[] = {
        {"ButtonThrowGrenade", &ui->buttonThrowGrenade->gameObject(), "L", "RB"},
        {"ButtonSwitchGun", &ui->buttonSwitchGun->gameObject(), "Q", "Y"},
        {"ButtonUseBoosterHP", &ui->buttonUseBoosterHP->gameObject(), "R", "Back"},
        {"ButtonActiveSkill", &ui->btnActiveSkill->gameObject(), "E", "LT"},
        {"ButtonPause", &Hud("Panel Ingame/Controls/ButtonPause"), "Esc", "Start"},
        {"ButtonFire", &Hud("Panel Ingame/Controls/ButtonFire"), "J", "RT"},
        {"ButtonJump", &Hud("Panel Ingame/Controls/ButtonJump"), "K", "A"},
        {"ButtonAutoFire", &ui->btnAutoFire->gameObject(), "F", "R3"},
    };
    // Climbs from the widget to the object named after the control, which is the one placed on the
    // layout and the one carrying the key chip. For ButtonPause, ButtonFire and ButtonJump the
    // widget is that object already, so the loop does not run.
    auto slotOf = [&](const Case& c) -> engine::GameObject& {
        engine::GameObject* o = c.widget;
        while (o->Name() != c.control) o = &o->transform().Parent()->gameObject();
        return *o;
    };
    // A missing chip and a hidden one both give an empty text, so the touch layout may do either.
    auto glyph = [&](const Case& c) -> std::string {
        const engine::Transform* chip = slotOf(c).transform().Find("Key");
        if (!chip || !chip->gameObject().ActiveInHierarchy()) return "";
        return chip->Find("Glyph")->gameObject().GetComponent<engine::ui::Text>()->GetText();
    };
    // The slot is compared as a whole: its centre must match the layout's to half a pixel, and its
    // width must be the circle's diameter, twice the radius.
    auto expectOn = [&](const Case& c, const engine::OnScreenControls::ScreenButton& at) {
        EXPECT_TRUE(c.widget->ActiveInHierarchy());
        EXPECT_NEAR(CentreOf(slotOf(c)).x, at.center.x, 0.5f);
        EXPECT_NEAR(CentreOf(slotOf(c)).y, at.center.y, 0.5f);
        EXPECT_NEAR(SizeOf(slotOf(c)).x, 2 * at.radiusPixels, 0.5f);
    };
    // Looks in the HUD's own desktop layout, while Control looks in the touch layout held by the
    // input. The same eight names exist in both.
    auto desktop = [&](const char* name) -> const engine::OnScreenControls::ScreenButton& {
        for (const auto& b : controls.Desktop().Buttons())
            if (b.name == name) return b;
        ADD_FAILURE() << name;
        return controls.Desktop().Buttons().front();
    };

    // Keyboard and mouse (the start): the desktop places, with the keys.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        expectOn(c, desktop(c.control));
        EXPECT_EQ(glyph(c), c.key);
        const engine::Transform* icon = slotOf(c).transform().Find("Icon");
        // The icon hangs either from the slot or from the widget inside it, so both are tried.
        // Finding the prefix at position 0 means the picture's name starts with it.
        if (!icon) icon = c.widget->transform().Find("Icon");
        if (std::string(c.control) != "ButtonAutoFire") {
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->gameObject().GetComponent<engine::ui::Image>()->Drawable().rfind(
                          "Art/Hud/icon_", 0),
                      0u);
        }
    }
    EXPECT_FALSE(Hud("Panel Ingame/Controls/MoveStick").ActiveSelf());
    // A mouse click in the play area shoots; it does not bring up the touch layout.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.button = SDL_BUTTON_LEFT;
        // Mouse positions are in window pixels, unlike the finger positions SDL reports. This
        // point lies in the open play area, away from the buttons.
        click.button.x = 640, click.button.y = 300;
        wiring->route(click);
        engine.RunFrames(1);
    }
    EXPECT_FALSE(Hud("Panel Ingame/Controls/MoveStick").ActiveSelf());
    expectOn(cases[0], desktop(cases[0].control));

    // A gamepad button: the gamepad's glyphs.
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    // The event is built by hand with an arbitrary device id; receiving a gamepad button is enough
    // to change the glyphs.
    pad.cbutton.which = 9;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    wiring->route(pad);
    engine.RunFrames(1);
    for (const Case& c : cases) EXPECT_EQ(glyph(c), c.pad) << c.control;

    // Rebinding shows at once.
    engine::InputBindings remapped = Input().Bindings();
    remapped.keys[static_cast<int>(engine::Action::Grenade)] = {
        engine::KeyControl::Key(SDL_SCANCODE_G)};
    Input().SetBindings(remapped);
    // The last device used was the gamepad, so a key has to be pressed before the chips show keys
    // again. D is not the rebound key and merely brings the keyboard back.
    Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d);
    engine.RunFrames(1);
    EXPECT_EQ(glyph(cases[0]), "G");

    // A finger: the touch controls, without key chips.
    Finger(SDL_FINGERDOWN, {640, 100});
    engine.RunFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        expectOn(c, Control(c.control));
        EXPECT_EQ(glyph(c), "");
    }
}

TEST_F(GamePlaySceneTest, TouchesOnTheHudButtonsReachTheirControls) {
    Play();
    // ClickButtonShoot is listened for although no step here should cause it, so a touch that also
    // fired the gun would show up as an extra entry in `posted`.
    ListenTo<EventID::ClickButtonThrowGrenade, EventID::ToggleSwitchGun, EventID::ClickButtonJump,
             EventID::ClickButtonShoot, EventID::ToggleAutoFire>();
    ButtonActionIngame& grenade = *ui->buttonThrowGrenade;

    Finger(SDL_FINGERDOWN, Control("ButtonThrowGrenade").center);
    engine.RunFrames(1);
    // Checked while the finger is still down. The disc and its icon are separate images and have
    // to dim or brighten together.
    EXPECT_FLOAT_EQ(grenade.picture->GetColor().a, ButtonActionIngame::kOpacityPressed);
    EXPECT_FLOAT_EQ(ui->buttonThrowGrenade->icon->GetColor().a,
                    ButtonActionIngame::kOpacityPressed);
    Finger(SDL_FINGERUP, Control("ButtonThrowGrenade").center);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(grenade.picture->GetColor().a, ButtonActionIngame::kOpacityNormal);
    Tap(Control("ButtonSwitchGun").center);
    Tap(Control("ButtonJump").center);
    EXPECT_EQ(posted, (std::vector<EventID>{EventID::ClickButtonThrowGrenade,
                                            EventID::ToggleSwitchGun, EventID::ClickButtonJump}));

    // A grenade on cooldown: its control is ignored and its ring and countdown show.
    posted.clear();
    // Here false means not ready: it starts the cooldown look and blocks the control.
    ui->SetCooldownButtonGrenade(false);
    Tap(Control("ButtonThrowGrenade").center);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(ui->imageCooldownGrenade->gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(grenade.icon->GetColor().a, ButtonActionIngame::kOpacityDisabled);

    // The auto-fire toggle is an interface button: it takes its own touch, which does not shoot.
    const Vec2 autoFire = CentreOf(ui->btnAutoFire->gameObject());
    Tap(autoFire);
    EXPECT_EQ(posted, (std::vector<EventID>{EventID::ToggleAutoFire}));
    EXPECT_EQ(ui->btnAutoFire->Drawable(), ui->sprAutoFireOn);
}

TEST_F(GamePlaySceneTest, SticksShowForTouchAndFollowTheFinger) {
    Play();
    engine::GameObject& base = Hud("Panel Ingame/Controls/MoveStick");
    engine::GameObject& knob = Hud("Panel Ingame/Controls/MoveStick Knob");
    engine::GameObject& jump = Hud("Panel Ingame/Controls/ButtonJump");
    // A keyboard player sees no sticks, and the buttons small at the bottom edge.
    EXPECT_FALSE(base.ActiveSelf());
    EXPECT_GT(CentreOf(jump).y, 600);
    EXPECT_TRUE(ui->buttonThrowGrenade->gameObject().ActiveInHierarchy());

    const auto& stick = Stick("MoveStick");
    Finger(SDL_FINGERDOWN, stick.center);
    engine.RunFrames(1);
    SDL_Event move{};
    move.type = SDL_FINGERMOTION;
    move.tfinger.touchId = 1;
    move.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window, so pixels are divided by the 1280 by
    // 720 size. One full radius to the right of the centre puts the finger on the rim, which
    // should bring the axis close to 1.
    move.tfinger.x = (stick.center.x + stick.radiusPixels) / 1280;
    move.tfinger.y = stick.center.y / 720;
    wiring->route(move);
    engine.RunFrames(1);
    EXPECT_TRUE(base.ActiveInHierarchy());
    EXPECT_NEAR(CentreOf(jump).x, Control("ButtonJump").center.x, 0.5f);
    EXPECT_NEAR(CentreOf(base).x, stick.center.x, 0.5f);
    EXPECT_NEAR(CentreOf(knob).x, stick.center.x + stick.radiusPixels, 1);  // pushed to the rim
    EXPECT_NEAR(CentreOf(knob).y, stick.center.y, 1);
    EXPECT_GT(Input().GetAxis(engine::Axis::Horizontal), 0.9f);

    // A key press hands the game back to the keyboard: the touch controls hide again.
    Finger(SDL_FINGERUP, stick.center);
    Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d);
    engine.RunFrames(1);
    EXPECT_FALSE(base.ActiveSelf());
}

TEST_F(GamePlaySceneTest, ThePauseControlOpensThePanelWithTheStageAndResumeCloses) {
    Play();
    Tap(Control("ButtonPause").center);
    HudPause& pause = *ui->hudPause;
    ASSERT_TRUE(pause.IsOpen());
    // Game time stands still from here on, yet Tap goes on running frames, so the panel's buttons
    // must not depend on scaled time.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(pause.stageNameId->GetText(), "STAGE 1.3 - CRAZY");
    EXPECT_TRUE(pause.popupPauseCampaign->ActiveInHierarchy());
    EXPECT_FALSE(pause.popupPauseSurvival->ActiveInHierarchy());

    // While paused the controls do nothing: a touch on jump lands on the panel.
    ListenTo<EventID::ClickButtonJump>();
    Tap(Control("ButtonJump").center);
    EXPECT_TRUE(posted.empty());

    Tap(CentreOf(Hud("Hud Pause/Popup Pause/Box/Resume")));
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GamePlaySceneTest, EscapePausesAndResumesWithTheResumeButtonSelected) {
    Play();
    // Runs a frame after each half of the key press, so that press and release are seen
    // separately.
    auto press = [this](Uint32 type) {
        Key(type, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        engine.RunFrames(1);
    };
    press(SDL_KEYDOWN);
    press(SDL_KEYUP);
    HudPause& pause = *ui->hudPause;
    ASSERT_TRUE(pause.IsOpen());
    EXPECT_EQ(wiring->ui.Selected(), pause.buttonResume.Get());
    // Escape is both pause and back. If one press were handled as both, the panel would close and
    // open again; the two extra frames leave room for such a late reopening to show.
    press(SDL_KEYDOWN);  // the same key: back closes the panel and does not reopen it
    press(SDL_KEYUP);
    engine.RunFrames(2);
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GamePlaySceneTest, LeavingTheStageGoesThroughTheLoadingScreen) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* scene;
    };
    // The positions are looked up inside the lambdas, when they run, because every round opens a
    // fresh scene with new widgets.
    const Case cases[] = {
        {"pause leave",
         [&] {
             ui->hudPause->Open();
             Tap(CentreOf(Hud("Hud Pause/Popup Pause/Box/Leave")));
         },
         "Menu"},
        {"pause retry",
         [&] {
             ui->hudPause->Open();
             Tap(CentreOf(Hud("Hud Pause/Popup Pause/Box/Popup Pause Campaign/Retry")));
         },
         "GamePlay"},
        {"sheet home", [&] { Sheet()->Home(); }, "Menu"},
    };
    for (const Case& c : cases) {
        Open(GameMode::Campaign);
        // Home belongs to the pre-stage sheet, so in that case the sheet must stay open and the
        // stage must not be started.
        if (std::string(c.what) != "sheet home") {
            Sheet()->ClosePowerUpAndStartGame();
            GameController::Instance()->SetIsGameStarted(true);
            engine.RunFrames(1);
        }
        c.act();
        auto* loading = framework::Loading::Instance();
        ASSERT_TRUE(loading->IsShown()) << c.what;
        Seconds(1);
        EXPECT_EQ(ActiveName(), "GamePlay") << c.what;  // held for the screen's time
        // Two of the cases leave from the pause panel, which had stopped time; the hold must be
        // released by then.
        EXPECT_EQ(engine::Time::timeScale(), 1) << c.what;
        // Scenes are told apart by address, because a retry goes from "GamePlay" to "GamePlay" and
        // the name would not change. The limit of 200 frames ends the wait if the load never
        // happens.
        const engine::Scene* before = &engine.ActiveScene();
        for (int i = 0; i < 200 && &engine.ActiveScene() == before; ++i) engine.RunFrames(1);
        EXPECT_EQ(ActiveName(), c.scene) << c.what;
        engine.RunFrames(1);
        EXPECT_FALSE(loading->IsShown()) << c.what;
    }
}

TEST_F(GamePlaySceneTest, TheSkillButtonShowsUnavailableUntilASkillIsLearnt) {
    Play();
    ListenTo<EventID::RamboActiveSkill>();
    engine::ui::Image& skill = *ui->btnActiveSkill;
    EXPECT_FLOAT_EQ(skill.FillAmount(), 0);  // no ready glow over the disabled disc
    EXPECT_FLOAT_EQ(ui->iconSkill->GetColor().a, ButtonActionIngame::kOpacityDisabled);
    // The key and the touch control are both tried, since either could get past the missing skill
    // on its own.
    Key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e);
    engine.RunFrames(1);
    Key(SDL_KEYUP, SDL_SCANCODE_E, SDLK_e);
    engine.RunFrames(1);
    Tap(Control("ButtonActiveSkill").center);
    EXPECT_TRUE(posted.empty());
    EXPECT_FLOAT_EQ(skill.FillAmount(), 0);

    ui->SetSkillIcon(5);
    ui->EnableSkill(true);
    EXPECT_FLOAT_EQ(ui->iconSkill->GetColor().a, 1);
    Key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e);
    engine.RunFrames(1);
    EXPECT_EQ(posted, std::vector<EventID>{EventID::RamboActiveSkill});
}

TEST_F(GamePlaySceneTest, CountsAndTheInfinitySignShowWhatTheHeroCarries) {
    Play();
    ui->UpdateGrenadeText(12);
    // The first argument selects the infinity sign and makes the count irrelevant; with false the
    // count is shown, with a comma between thousands.
    ui->UpdateGunTypeText(true, 0);
    EXPECT_EQ(ui->textNumberOfGrenade->GetText(), "x12");
    EXPECT_TRUE(ui->infinityAmmoSymbol->ActiveInHierarchy());
    EXPECT_FALSE(ui->textSpecialGunAmmo->gameObject().ActiveInHierarchy());
    ui->UpdateGunTypeText(false, 1500);
    EXPECT_EQ(ui->textSpecialGunAmmo->GetText(), "x1,500");
    EXPECT_TRUE(ui->textSpecialGunAmmo->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(ui->infinityAmmoSymbol->ActiveInHierarchy());
    // Both sit under the switch-gun button.
    const auto gun = ui->buttonSwitchGun->picture->GetRectTransform()->ScreenRect();
    const auto ammo = ui->textSpecialGunAmmo->GetRectTransform()->ScreenRect();
    // With y growing downwards, a top edge at or past the gun's bottom edge means the text is
    // below the button and does not overlap it.
    EXPECT_GE(ammo.y, gun.Bottom());
    EXPECT_NEAR(ammo.Center().x, gun.Center().x, 0.5f);

    ui->UpdateCoinCollectedText(12345);
    ui->UpdateGameTime(3, 7);
    EXPECT_EQ(ui->textCoinCollected->GetText(), "12,345");
    EXPECT_EQ(ui->textGameTime->GetText(), "03:07");
}

TEST_F(GamePlaySceneTest, SelectedBoostersShowPackedFromTheLeft) {
    // Set before Play, because the sheet takes over the stored choice as it opens and spends it
    // when the stage starts.
    GameData::selectingBoosters.emplace();
    GameData::selectingBoosters->items = {BoosterType::Speed, BoosterType::Hp};
    Play();
    framework::PostEvent<EventID::SelectBoosterDone>();
    engine.RunFrames(1);
    std::vector<std::string> shown;
    std::vector<float> xs;
    // The icons are walked in order of booster number, so "0" comes before "4" although Speed was
    // chosen first.
    for (const auto& icon : ui->activeBoosters)
        if (icon->ActiveInHierarchy()) {
            shown.push_back(icon->Name());
            xs.push_back(CentreOf(*icon).x);
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "4"}));
    ASSERT_EQ(xs.size(), 2u);
    // One step between neighbours is 56 pixels. With the places of kinds 1 to 3 left empty, the
    // distance would be 4 steps, or 224.
    EXPECT_NEAR(xs[1] - xs[0], 56, 0.5f);  // no gap where the unselected kinds are
    EXPECT_TRUE(ui->buttonUseBoosterHP->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(ui->buttonUseBoosterHP->isDisabled);
}

TEST_F(GamePlaySceneTest, TheBossWarningFlashesAndHidesItself) {
    Play();
    ui->hudBoss->WarningBoss();
    engine::GameObject& warning = *ui->hudBoss->warning;
    EXPECT_TRUE(warning.ActiveInHierarchy());
    Seconds(1);
    EXPECT_TRUE(warning.ActiveInHierarchy());
    EXPECT_NE(warning.transform().LocalScale().x, 1.0f);  // pulsing
    // The warning is still up after 1 s and has to be gone after 3.2 s in all, without anyone
    // closing it.
    Seconds(2.2f);
    EXPECT_FALSE(warning.ActiveSelf());
    ui->hudBoss->UpdateHP(0.25f);
    EXPECT_TRUE(ui->hudBoss->hpBoss->gameObject().ActiveInHierarchy());
}

TEST_F(GamePlaySceneTest, TheComboNumberPopsInOnEveryKill) {
    Play();
    framework::PostEvent<EventID::GetComboKill>(2);
    engine.RunFrames(1);
    engine::ui::Text& number = *ui->hudComboKill->textComboKill;
    EXPECT_EQ(number.GetText(), "2");
    EXPECT_GT(number.transform().LocalScale().x, 1.1f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(number.transform().LocalScale().x, 1);
    framework::PostEvent<EventID::GetComboKill>(3);
    engine.RunFrames(1);
    // The first pop had settled at exactly 1, so a scale above 1.1 can only come from the second
    // kill starting it again.
    EXPECT_GT(number.transform().LocalScale().x, 1.1f);  // replayed
}

#ifndef NDEBUG
TEST_F(GamePlaySceneTest, DeveloperBuildsOfferInstantEndButtons) {
    // The build has two switches: without NDEBUG this test is compiled, but the buttons exist only
    // if the developer setting is on as well.
    if (!build_settings::kDeveloper) GTEST_SKIP() << "not a developer build";
    Play();
    std::vector<bool> ends;
    // The listener writes into the local `ends` by reference. The event's value tells a win from a
    // loss, so the order true, false matches the two taps.
    framework::RegisterListener<EventID::GameEnd>(*ui,
                                                  [&](const bool& win) { ends.push_back(win); });
    Tap(CentreOf(Hud("Panel Ingame/Dev Win")));
    Tap(CentreOf(Hud("Panel Ingame/Dev Lose")));
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}
#endif

}  // namespace
