// The menus operated as a player at a desktop does: the shipped game in a real window, keys and
// gamepad buttons pushed into SDL's event queue (the pad is an SDL virtual joystick), through the
// window's event pump, the interface wiring and the game's scenes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/direct_stage_entry.h"
#include "app/game_scenes.h"
#include "app/interface_wiring.h"
#include "build_settings.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/json_resource.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/platform/test_display.h"
#include "engine/platform/window_module.h"
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_module.h"
#include "framework/loading.h"
#include "framework/time_scale.h"
#include "meta/login.h"
#include "meta/popup.h"
#include "meta/profile_storage.h"
#include "meta/start_scene.h"
#include "modes/game_controller.h"
#include "online/ads/ad_controller.h"
#include "online/ads/local_ad_provider.h"
#include "online/ads/video_reward.h"
#include "support/scoped_temp_dir.h"
#include "support/virtual_pad.h"

namespace {

using engine::ui::UiModule;

using testing_support::VirtualPad;

// Each test runs on a new engine, window and profile folder. Key and Press send input and run the
// frames that carry it through, Focused and Shown read the outcome as widget paths, and KeysTo and
// PadTo combine the two to move the focus.
class MenuKeysTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        display = new testing_support::TestDisplay();
        // The test window never has the keyboard focus, and SDL drops pad input without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    static void TearDownTestSuite() { delete display; }

    void SetUp() override {
        if (!display->Ok()) GTEST_SKIP() << display->Reason();
        const std::filesystem::path root = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";
        engine::resources().SetRoot(root);
        // Held by pointer so that TearDown can destroy it and SetUp build another within one test,
        // as the start-up error test does.
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 7, 8});
        engine::WindowSettings ws;
        ws.vsync = false;
        ws.fontDirs = {root / "Fonts"};
        window = &engine_->AddModule<engine::WindowModule>(ws);
        // The returned wiring isn't kept, since tests push into SDL's queue and the window's pump
        // delivers the events from there.
        app::WireInputAndInterface(*engine_, window, data.path());
        engine_->AddModule<engine::AudioModule>(std::make_unique<engine::NullAudioBackend>(), root);
        engine_->AddModule<engine::ArtLibrary>(root);
        // The fixture adds no interface module itself, so the lookup has to come after the wiring.
        ui = UiModule::Find();
        GameData::Clear();
        GameResourcesUtils::ClearCaches();
        framework::Loading::nextScene = "Login";
        // Scenes are only registered here. Each test loads its own entry: the title through
        // ReachTitle, a stage or the error screen.
        app::RegisterGameScenes(*engine_, app::GameSceneOptions{data.path().string(), false});
    }
    void TearDown() override {
        // The virtual pad is removed while the engine and its window still exist.
        pad.reset();
        // The engine is null when SetUp skipped the test for want of a display.
        if (engine_) {
            engine_->ActiveScene().Clear();
            engine_->Scenes().Persistent().Clear();
        }
        ProfileStorage::Close();
        GameData::Clear();
        SetJsonResourceLoader({});
        // The engine owns the window and the interface module, so both raw pointers are stale from
        // here until the next SetUp.
        engine_.reset();
        // The clock's requests are global: a run that quit from the pause panel leaves its pause.
        framework::TimeScale::ReleaseAll();
    }

    void Frames(int n) { engine_->RunFrames(n); }
    // The condition is tested before each frame and once more at the end, so one that already
    // holds runs no frame and one met on the last frame still counts. It is called again after it
    // succeeds, so it must have no side effects.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    std::string SceneName() { return engine_->ActiveScene().Name(); }

    // The title, its intro over.
    void ReachTitle() {
        // Loads the start scene and waits for the Login object, which isn't found until its scene
        // is up. A fatal failure leaves this helper only, not the test that called it.
        engine_->Scenes().LoadScene(StartScene::kSceneName);
        ASSERT_TRUE(RunUntil(
            [this] {
                auto* login = engine_->ActiveScene().FindObjectOfType<Login>();
                return login && login->IntroFinished();
            },
            600));
        Frames(1);
    }

    // A key pressed and let go, as the keyboard sends it to the window.
    void Key(SDL_Keycode sym, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // The event names the test window as its target, as a real key press would.
        e.key.windowID = SDL_GetWindowID(window->Window());
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        // No event is sent for the modifier key itself, so a combination such as Alt+Enter rests
        // on this field alone.
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // Down and up are handled in separate frames, so one call takes two frames and the game
        // sees a distinct press and release.
        Frames(1);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frames(1);
    }
    void PlugInPad() {
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->Ok()) << SDL_GetError();
        Frames(2);  // the hot-plug event opens it
    }
    // The gamepad's counterpart of Key, also two frames long. PlugInPad has to come first, because
    // the pad is null until then.
    void Press(SDL_GameControllerButton button) {
        pad->Button(button, true);
        Frames(1);
        pad->Button(button, false);
        Frames(1);
    }

    // The focused widget's path from its canvas, "" when nothing is focused.
    std::string Focused() {
        engine::ui::Selectable* s = ui->Selected();
        if (!s) return "";
        std::string path;
        // Walks up from the widget, putting each parent's name in front, and stops after the first
        // object with a Canvas. Play under Buttons under the canvas Title gives
        // "Title/Buttons/Play".
        for (engine::Transform* t = &s->transform(); t; t = t->Parent()) {
            path = t->gameObject().Name() + (path.empty() ? "" : "/" + path);
            if (t->gameObject().GetComponent<engine::ui::Canvas>()) break;
        }
        return path;
    }
    // Presses the keys in turn, each up to `times`, until `target` has the focus.
    bool KeysTo(const std::string& target, std::initializer_list<SDL_Keycode> keys, int times = 8) {
        for (SDL_Keycode k : keys)
            for (int i = 0; i < times && Focused() != target; ++i) Key(k);
        return Focused() == target;
    }
    bool PadTo(const std::string& target, std::initializer_list<SDL_GameControllerButton> buttons,
               int times = 8) {
        for (SDL_GameControllerButton b : buttons)
            for (int i = 0; i < times && Focused() != target; ++i) Press(b);
        return Focused() == target;
    }
    // Looks in the active scene first and in the persistent one only if the path isn't there. An
    // absent object gives false just as a hidden one does.
    bool Shown(const std::string& path) {
        engine::GameObject* o = engine_->ActiveScene().Find(path);
        if (!o) o = engine_->Scenes().Persistent().Find(path);
        return o && o->ActiveInHierarchy();
    }

    static testing_support::TestDisplay* display;
    // Declared before the engine, so the folder is deleted after the engine is gone.
    test_support::ScopedTempDir data;
    std::unique_ptr<engine::Engine> engine_;
    engine::WindowModule* window = nullptr;
    UiModule* ui = nullptr;
    std::unique_ptr<VirtualPad> pad;
};
testing_support::TestDisplay* MenuKeysTest::display = nullptr;

TEST_F(MenuKeysTest, TitleQuitAsksWithNoFocusedThenQuitsWithTheProfileSaved) {
    ReachTitle();
    EXPECT_EQ(Focused(), "Title/Buttons/Play");
    EXPECT_TRUE(ui->FocusShown());
    Key(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "Title/Buttons/Quit");
    Key(SDLK_RETURN);
    EXPECT_TRUE(Shown("Popups/Notice"));
    EXPECT_EQ(Focused(), "Popups/Notice/Card/No") << "the safe answer";
    Key(SDLK_RETURN);
    EXPECT_FALSE(Shown("Popups/Notice"));
    EXPECT_FALSE(engine_->QuitRequested());
    EXPECT_EQ(Focused(), "Title/Buttons/Quit") << "back where the question came from";

    // Back on the title offers to quit as well.
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Shown("Popups/Notice"));
    EXPECT_EQ(Focused(), "Popups/Notice/Card/No");
    ASSERT_TRUE(KeysTo("Popups/Notice/Card/Yes", {SDLK_LEFT}, 2));
    // Leaves a change waiting in the store, so the check after quitting shows that a save really
    // took place.
    ProfileStorage::Store()->SetString("unsaved_probe", "1");
    Key(SDLK_RETURN);
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_FALSE(ProfileStorage::Store()->HasUnsavedChanges()) << "the store is flushed first";
}

TEST_F(MenuKeysTest, PopupsWaitTheirTurnAndCloseWithEnterEscapeAndThePadsAAndB) {
    ReachTitle();
    PlugInPad();
    Popup* popup = Popup::Instance();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> answers;
    // Three requests are made at once, but only the first shows. Each callback adds its name to
    // the answers, so the final list proves both the order and that each request was answered
    // once.
    popup->Show("Saved", "Notice", framework::PopupType::Ok, [&] { answers.push_back("ok"); });
    popup->ShowReward({{RewardType::Gem, 70}}, {}, [&] { answers.push_back("reward"); });
    popup->Show(
        "Leave?", "Quit", framework::PopupType::YesNo, [&] { answers.push_back("yes"); },
        [&] { answers.push_back("no"); });
    Frames(1);
    EXPECT_EQ(Focused(), "Popups/Notice/Card/Yes") << "a notice opens on OK";
    Key(SDLK_RETURN);
    EXPECT_EQ(Focused(), "Popups/Reward/Card/Ok") << "the next one in line";
    // A reward has a single callback, and B runs it just as OK would.
    Press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(Shown("Popups/Notice"));
    EXPECT_EQ(Focused(), "Popups/Notice/Card/No") << "a question opens on its safe answer";
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "reward", "no"}));

    popup->Show(
        "Leave?", "Quit", framework::PopupType::YesNo, [&] { answers.push_back("yes"); },
        [&] { answers.push_back("no"); });
    Frames(1);
    // The question opens on No, so the focus has to move before A can answer yes.
    ASSERT_TRUE(PadTo("Popups/Notice/Card/Yes", {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 2));
    Press(SDL_CONTROLLER_BUTTON_A);
    popup->Show(
        "Again?", "", framework::PopupType::YesNo, [&] { answers.push_back("yes"); },
        [&] { answers.push_back("no"); });
    Frames(1);
    // Escape on a question counts as No, so the list ends with a second "no" after the "yes".
    Key(SDLK_ESCAPE);
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "reward", "no", "yes", "no"}));
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(Focused(), "Title/Buttons/Play") << "the focus goes back where it was";
    EXPECT_EQ(SceneName(), "Login") << "back was the popup's, not the title's";
}

TEST_F(MenuKeysTest, ASupporterBreakIsSkippedWithEscapeOrBOnlyAfterItsCountdown) {
    ReachTitle();
    PlugInPad();
    auto* ads = online::AdController::Instance();
    ASSERT_NE(ads, nullptr);
    // This flag hides the fixture's pad of the same name inside the loop. Press still uses the
    // fixture's, and the flag only picks the device.
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad);
        std::vector<online::ShowResult> results;
        ads->ShowRewardedVideoAd([&](online::ShowResult r) { results.push_back(r); });
        ASSERT_NE(online::SupporterBreak::Current(), nullptr);
        // The first try comes before the countdown is over and must leave the break in place.
        pad ? Press(SDL_CONTROLLER_BUTTON_B) : Key(SDLK_ESCAPE);
        EXPECT_NE(online::SupporterBreak::Current(), nullptr) << "not before the countdown";
        ASSERT_TRUE(RunUntil([] { return online::SupporterBreak::Current()->CanSkip(); }, 100000));
        // The game clock is still stopped when the countdown ends. Skipping has to bring the scale
        // back to 1, or the next round and the title would stay frozen.
        EXPECT_EQ(engine::Time::timeScale(), 0);
        pad ? Press(SDL_CONTROLLER_BUTTON_B) : Key(SDLK_ESCAPE);
        EXPECT_EQ(online::SupporterBreak::Current(), nullptr);
        // Comparing the whole vector also proves that the callback ran exactly once.
        EXPECT_EQ(results, std::vector<online::ShowResult>{online::ShowResult::Skipped});
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(SceneName(), "Login");
        EXPECT_FALSE(engine_->QuitRequested()) << "back was the break's";
    }
}

TEST_F(MenuKeysTest, AltEnterTogglesFullScreenAndPressesNothing) {
    ReachTitle();
    ASSERT_EQ(Focused(), "Title/Buttons/Play");
    ASSERT_FALSE(window->Fullscreen());
    // Left Alt switches full screen on and right Alt switches it off, which covers both modifier
    // bits.
    Key(SDLK_RETURN, KMOD_LALT);
    EXPECT_TRUE(window->Fullscreen());
    Key(SDLK_RETURN, KMOD_RALT);
    EXPECT_FALSE(window->Fullscreen());
    // Gives a scene load started by mistake time to show itself before the checks.
    Frames(30);
    EXPECT_FALSE(framework::Loading::Instance()->IsLoading()) << "PLAY was not pressed";
    EXPECT_EQ(SceneName(), "Login");
    // The focus is still on Play, so this shows that the same key does act without Alt and that
    // the checks above were not passed by a dead button.
    Key(SDLK_RETURN);
    EXPECT_TRUE(RunUntil([this] { return SceneName() == "Menu"; }, 600))
        << "Enter alone does press PLAY";
}

TEST_F(MenuKeysTest, BackClosesTheDialogThenTheSettingsThenOffersQuit) {
    ReachTitle();
    PlugInPad();
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(RunUntil([this] { return SceneName() == "Menu"; }, 600));
    Frames(2);
    // Goes down first and then right, stopping at the settings button wherever on that route it
    // lies.
    ASSERT_TRUE(KeysTo("Menu/Panels/Main/Settings", {SDLK_DOWN, SDLK_RIGHT}));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Shown("Menu/Setting/Panel"));
    EXPECT_EQ(Focused(), "Menu/Setting/Panel/Box/Sound") << "the panel's first control";
    ASSERT_TRUE(PadTo("Menu/Setting/Panel/Box/Reset",
                      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 3));
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Shown("Popups/Notice"));
    EXPECT_EQ(Focused(), "Popups/Notice/Card/No") << "erasing is never the default";

    // From here each back press, from either device, may close one layer only, and the focus must
    // return to the widget that opened it.
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown("Popups/Notice"));
    EXPECT_TRUE(Shown("Menu/Setting/Panel")) << "the dialog first";
    EXPECT_EQ(Focused(), "Menu/Setting/Panel/Box/Reset");
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown("Menu/Setting/Panel")) << "then the panel";
    EXPECT_EQ(Focused(), "Menu/Panels/Main/Settings");

    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Shown("Popups/Notice")) << "then the menu offers to quit";
    EXPECT_EQ(Focused(), "Popups/Notice/Card/No");
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown("Popups/Notice"));
    EXPECT_FALSE(engine_->QuitRequested());
    // At 60 frames a second this is two and a half seconds, long enough for a delayed scene change
    // to appear.
    Frames(150);
    EXPECT_EQ(SceneName(), "Menu");
}

TEST_F(MenuKeysTest, TheDailyGiftIsCollectedAndClosedWithKeysAndThePad) {
    ReachTitle();
    Key(SDLK_RETURN);
    ASSERT_TRUE(RunUntil([this] { return SceneName() == "Menu"; }, 600));
    Frames(2);
    engine::GameObject* button = engine_->ActiveScene().Find("Menu/Panels/Main/Daily Gift Button");
    ASSERT_NE(button, nullptr);
    // The button is focused directly, so this test doesn't depend on the menu's layout and covers
    // only the gift itself.
    ui->Select(button->GetComponent<engine::ui::Button>());
    Key(SDLK_RETURN);
    ASSERT_TRUE(Shown("Menu/Panels/Daily Gift"));
    EXPECT_EQ(Focused(), "Menu/Panels/Daily Gift/Card/Collect");
    // Read after the panel opens and before Enter collects, so the difference is the gift alone.
    // The profile is new in each test, which keeps the amount the same.
    const int coins = GameData::playerResources->coin;
    Key(SDLK_RETURN);
    EXPECT_EQ(GameData::playerResources->coin, coins + 5000);
    ASSERT_TRUE(Shown("Popups/Reward"));
    EXPECT_EQ(Focused(), "Popups/Reward/Card/Ok");
    // The pad is plugged in halfway, so the remaining steps also show that the focus carries over
    // from the keyboard.
    PlugInPad();
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Shown("Popups/Reward"));
    EXPECT_EQ(Focused(), "Menu/Panels/Daily Gift/Card/Close") << "taken: only CLOSE is left";
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown("Menu/Panels/Daily Gift"));
    EXPECT_EQ(Focused(), "Menu/Panels/Main/Daily Gift Button");
}

TEST_F(MenuKeysTest, TheFreeTicketKeyGrantsATicketOnlyInDeveloperBuilds) {
    ReachTitle();
    const int tickets = GameData::playerResources->tournamentTicket;
    Key(SDLK_q);
    EXPECT_EQ(GameData::playerResources->tournamentTicket, tickets) << "no video reward yet";
    // The key has an effect only while a VideoReward component is in the scene. The frame that
    // follows lets the new component start before the key arrives.
    engine_->ActiveScene().CreateObject("Video Reward").AddComponent<online::VideoReward>();
    Frames(1);
    Key(SDLK_q);
    // The expected gain depends on the build: one ticket in a developer build, none otherwise.
    EXPECT_EQ(GameData::playerResources->tournamentTicket,
              tickets + (build_settings::kDeveloper ? 1 : 0));
}

TEST_F(MenuKeysTest, PauseQuitByGamepadAsksFirstThenQuits) {
    // Goes straight to the stage without the title or menu, with the shipped resources and an
    // empty profile.
    app::DirectStageEntry::Register(*engine_, data.path().string(),
                                    StageData{"1.1", Difficulty::Normal});
    engine_->Scenes().LoadScene(app::DirectStageEntry::kSceneName);
    ASSERT_TRUE(
        RunUntil([this] { return Focused() == "Canvas Ingame/Hud Select Booster/Box/Start"; }, 900))
        << "the booster sheet opens on START, focused: " << Focused();
    PlugInPad();
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Shown("Canvas Ingame/Hud Select Booster"));
    // Closing the sheet doesn't start the game at once, so the test waits for it before it tries
    // to pause.
    ASSERT_TRUE(RunUntil([] { return GameController::Instance()->IsGameStarted(); }, 600));

    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(Shown("Canvas Ingame/Hud Pause/Popup Pause"));
    EXPECT_EQ(Focused(), "Canvas Ingame/Hud Pause/Popup Pause/Box/Resume");
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown("Canvas Ingame/Hud Pause/Popup Pause")) << "back resumes";
    // Separates the press that resumed from the next one, as the same key both closes and opens
    // the panel.
    Frames(5);
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Shown("Canvas Ingame/Hud Pause/Popup Pause")) << "the pause key opens it again";

    ASSERT_TRUE(PadTo("Canvas Ingame/Hud Pause/Popup Pause/Box/Quit",
                      {SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 3));
    Press(SDL_CONTROLLER_BUTTON_A);
    const std::string dialog = "Popups/Notice";
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(Focused(), dialog + "/Card/No");
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(Shown("Canvas Ingame/Hud Pause/Popup Pause")) << "back closed only the question";
    EXPECT_EQ(Focused(), "Canvas Ingame/Hud Pause/Popup Pause/Box/Quit");
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(PadTo(dialog + "/Card/Yes", {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 2));
    // Reaching Yes must not be enough; the request may come only from the press that follows.
    EXPECT_FALSE(engine_->QuitRequested());
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(engine_->QuitRequested());
}

}  // namespace

namespace {

// Start-up is made to fail twice, once for each key, since either one ends the run by asking the
// engine to quit.
TEST_F(MenuKeysTest, TheStartUpErrorScreenLeavesOnEnterOrBack) {
    for (const SDL_Keycode key : {SDLK_RETURN, SDLK_ESCAPE}) {
        SCOPED_TRACE(key == SDLK_RETURN ? "Enter" : "Escape");
        test_support::ScopedTempDir emptyRoot;
        // Replaces the root that SetUp chose with an empty folder, so the start scene finds no
        // resources and shows its error panel.
        engine::resources().SetRoot(emptyRoot.path());
        engine_->Scenes().LoadScene(StartScene::kSceneName);
        ASSERT_TRUE(RunUntil([this] { return Shown("Error/Panel"); }, 60));
        EXPECT_EQ(Focused(), "Error/Panel/Quit");
        EXPECT_FALSE(engine_->QuitRequested());
        Key(key);
        EXPECT_TRUE(engine_->QuitRequested());
        // The quit request stays set on the engine, so the second key needs a new one. SetUp also
        // points the resources back to the shipped folder before the empty one is deleted, and
        // leaves an engine for the final TearDown. The profile folder is a member and stays the
        // same.
        TearDown();  // a fresh game for the next key
        SetUp();
    }
}

}  // namespace
