// The controls screen in the menu's settings, worked with real SDL events through the
// application's wiring: rebinding writes the remapping file and takes effect at once.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "app/interface_wiring.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "meta/controls_screen.h"
#include "meta/game_scene_fixture.h"
#include "meta/menu/main_menu.h"
#include "meta/setting.h"
#include "support/sdl_events.h"

namespace meta_test {
namespace {

using engine::Action;
using engine::Button;

// Starts each test with the controls screen open. Input goes in as SDL events through
// wiring->route, and a frame must run after each one before its effect is checked.
class ControlsScreenTest : public GameSceneTest {
  protected:
    void SetUp() override {
        // The wiring exists before the game starts. It is held in an optional because it needs the
        // engine and data directory of the base class, and as a member of the derived class it is
        // destroyed before the base destructor clears the scenes.
        wiring.emplace(app::WireInputAndInterface(engine, nullptr, dataDir.path()));
        StartGame();
        ASSERT_TRUE(RunUntilScene("Login", 5));
        // Login comes first because the game data and profile are loaded while it is built. The
        // menu is then loaded directly, without the loading screen's three seconds, so three
        // frames are enough.
        engine.Scenes().LoadScene("Menu");
        ASSERT_TRUE(RunUntilScene("Menu", 3));
        engine.RunFrames(1);
        auto* menu = engine.ActiveScene().FindObjectOfType<MainMenu>();
        menu->OpenSettings();
        setting = menu->GetSetting();
        engine.RunFrames(1);
        Click(Widget(setting->transform(), "Panel/Box/Controls"));
        screen = setting->controls();
        ASSERT_TRUE(screen->IsShown());
    }

    engine::GameObject& Widget(engine::Transform& from, const std::string& path) {
        engine::Transform* t = from.Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // The widget needs a RectTransform. Its centre is taken once, before the first event, and the
    // pointer arrives, goes down and comes up in three separate frames.
    void Click(engine::GameObject& widget) {
        const engine::Vec2 at =
            widget.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                // SDL_Event is a union, so the position must go into the member that matches the
                // event type.
                e.motion.x = static_cast<Sint32>(at.x), e.motion.y = static_cast<Sint32>(at.y);
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<Sint32>(at.x), e.button.y = static_cast<Sint32>(at.y);
            }
            wiring->route(e);
            engine.RunFrames(1);
        }
    }
    // The key is already released when this returns. A test that needs to look while a key is held
    // routes the KEYDOWN itself.
    void Press(SDL_Scancode code, SDL_Keycode sym) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            wiring->route(testing_support::KeyEvent(type, code, sym));
            engine.RunFrames(1);
        }
    }
    // Sends only the press, with no release and no controller announced beforehand; that is enough
    // to answer a waiting gamepad cell.
    void PadButton(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 3;
        e.cbutton.button = static_cast<Uint8>(button);
        wiring->route(e);
        engine.RunFrames(1);
    }
    // Reads the file from disk on each call, so it shows what was really written. With exceptions
    // turned off, a missing or broken file parses to a discarded value instead of throwing.
    nlohmann::ordered_json SavedFile() {
        std::ifstream in(dataDir.path() / "controls.json");
        return nlohmann::ordered_json::parse(in, nullptr, false);
    }
    engine::Input& Input() { return wiring->input; }

    std::optional<app::InterfaceWiring> wiring;
    Setting* setting = nullptr;
    ControlsScreen* screen = nullptr;
};

TEST_F(ControlsScreenTest, EveryActionIsListedWithItsKeysAndGamepadButtons) {
    // Compares the counts, so an action added to the engine fails here until the screen lists it
    // too.
    EXPECT_EQ(ControlsScreen::ListedActions().size(), static_cast<size_t>(engine::kActionCount));
    EXPECT_EQ(screen->KeyCaption(Action::Jump), "K, Space");
    EXPECT_EQ(screen->PadCaption(Action::Jump), "A, LB");
    EXPECT_EQ(screen->KeyCaption(Action::Shoot), "J, LMB");
    EXPECT_EQ(screen->PadCaption(Action::Shoot), "RT, X");
    EXPECT_EQ(screen->KeyCaption(Action::AutoFire), "F");
    EXPECT_EQ(screen->PadCell(Action::AimMode), nullptr) << "the aim keys' hold is keyboard only";
    // Keyboard and gamepad players start on the first cell.
    EXPECT_EQ(wiring->ui.Selected(), screen->KeyCell(Action::MoveLeft));
}

TEST_F(ControlsScreenTest, AChosenKeyIsBoundAtOnceAndWrittenToTheRemappingFile) {
    // The click starts a capture, and the next key pressed becomes the binding. It replaces the
    // whole list: "K, Space" turns into "H", not "K, Space, H".
    Click(screen->KeyCell(Action::Jump)->gameObject());
    EXPECT_TRUE(Input().Capturing());
    Press(SDL_SCANCODE_H, SDLK_h);
    EXPECT_FALSE(Input().Capturing());
    EXPECT_EQ(screen->KeyCaption(Action::Jump), "H");
    EXPECT_EQ(screen->StatusText(), "JUMP: H");
    EXPECT_EQ(SavedFile()["keyboard"]["jump"], nlohmann::ordered_json::parse(R"(["H"])"));

    // The game takes it: H jumps, K no longer does.
    wiring->route(testing_support::KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_H, SDLK_h));
    engine.RunFrames(1);
    // Read while H is still down, since the release is routed only afterwards.
    EXPECT_TRUE(Input().GetButton(Button::Jump));
    wiring->route(testing_support::KeyEvent(SDL_KEYUP, SDL_SCANCODE_H, SDLK_h));
    wiring->route(testing_support::KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_K, SDLK_k));
    engine.RunFrames(1);
    EXPECT_FALSE(Input().GetButton(Button::Jump));
    wiring->route(testing_support::KeyEvent(SDL_KEYUP, SDL_SCANCODE_K, SDLK_k));

    // A new run reads the file.
    engine::Input next;
    EXPECT_TRUE(next.LoadBindings(dataDir.path() / "controls.json").empty());
    // A fresh Input would have the default jump keys, so equal lists mean the file was applied.
    EXPECT_EQ(next.Bindings().Keys(Action::Jump), Input().Bindings().Keys(Action::Jump));
}

TEST_F(ControlsScreenTest, EscapeCancelsTheWaitAndThenClosesOnlyTheControls) {
    Click(screen->KeyCell(Action::Shoot)->gameObject());
    Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_FALSE(Input().Capturing());
    EXPECT_TRUE(screen->IsShown()) << "the Escape went to the wait, not the panel";
    EXPECT_EQ(screen->KeyCaption(Action::Shoot), "J, LMB");
    // The data directory is new for each test, so a file here could only come from this screen; a
    // cancelled wait must write nothing.
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / "controls.json"));
    Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_TRUE(setting->IsShown());
}

TEST_F(ControlsScreenTest, GamepadCellsTakeAGamepadButtonAndTheKeyboardAloneWorksTheScreen) {
    // Enter on the selected cell, then the new key: no mouse needed.
    Press(SDL_SCANCODE_RETURN, SDLK_RETURN);
    // Press has already sent Return's release as well, so still capturing means Return was not
    // taken as the new key.
    ASSERT_TRUE(Input().Capturing());
    Press(SDL_SCANCODE_Z, SDLK_z);
    EXPECT_EQ(screen->KeyCaption(Action::MoveLeft), "Z");

    Click(screen->PadCell(Action::Grenade)->gameObject());
    Press(SDL_SCANCODE_G, SDLK_g);  // a key does not answer a gamepad cell
    // The wait accepts only the cell's own kind of device, and a wrong one leaves it open rather
    // than cancelling it.
    EXPECT_TRUE(Input().Capturing());
    PadButton(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(screen->PadCaption(Action::Grenade), "X");
    EXPECT_EQ(SavedFile()["gamepad"]["grenade"], nlohmann::ordered_json::parse(R"(["x"])"));
    // The keyboard change made earlier is still there after the gamepad save, so saving one device
    // keeps the other's bindings.
    EXPECT_EQ(SavedFile()["keyboard"]["moveLeft"], nlohmann::ordered_json::parse(R"(["Z"])"));
}

TEST_F(ControlsScreenTest, TheAimModeSwitchesAndResetBringsBackTheDefaults) {
    // The buttons are looked up under the parent of the cells, so they have to stay siblings of
    // the Jump cell.
    engine::Transform& box = *screen->KeyCell(Action::Jump)->transform().Parent();
    // The mode starts at Auto; one click gives Mouse and the next gives Keys.
    Click(Widget(box, "Aim Mode"));
    EXPECT_EQ(Input().Bindings().aim, engine::AimMode::Mouse);
    EXPECT_EQ(SavedFile()["keyboard"]["aim"], "mouse");
    Click(Widget(box, "Aim Mode"));
    EXPECT_EQ(Input().Bindings().aim, engine::AimMode::Keys);
    Click(Widget(box, "Touch Controls"));
    EXPECT_TRUE(Input().TouchControlsShown());
    EXPECT_EQ(SavedFile()["touch"]["controls"], "always");

    // With aim and touch already changed, this gives Reset a key binding to undo as well.
    Click(screen->KeyCell(Action::Jump)->gameObject());
    Press(SDL_SCANCODE_H, SDLK_h);
    Click(Widget(box, "Reset"));
    EXPECT_EQ(Input().Bindings().keys, engine::DefaultBindings().keys);
    EXPECT_EQ(Input().Bindings().aim, engine::AimMode::Auto);
    EXPECT_FALSE(Input().TouchControlsShown());
    // Resetting writes the complete defaults to the file; it neither deletes it nor leaves the old
    // entries behind.
    EXPECT_EQ(SavedFile(), engine::BindingsToJson(engine::DefaultBindings()));
}

}  // namespace
}  // namespace meta_test
