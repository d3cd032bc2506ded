// The application's input and interface wiring, driven headless with synthetic SDL events as
// the window's event pump would deliver them.
#include "app/interface_wiring.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/widget_demo_scene.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "support/headless_engine.h"
#include "support/scoped_temp_dir.h"
#include "support/sdl_events.h"

namespace {

using namespace engine;

// Each test wires the input and interface to the headless engine, hands events to the wiring's
// route function and runs a frame before it looks at the result.
class InterfaceWiringTest : public testing_support::HeadlessEngineTest {
  protected:
    // The file has to be on disk before Wire() reads the folder. The temporary stream closes, and
    // so flushes, at the end of its statement.
    InterfaceWiringTest() {
        resources().SetRoot(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources");
        // Jump moves from K / Space to H: proves the data folder's remapping file is read.
        std::ofstream(data.path() / "controls.json") << R"({"keyboard": {"jump": ["H"]}})";
    }

    // With no window there is no event pump, so events arrive only through the returned wiring's
    // route.
    app::InterfaceWiring Wire() { return app::WireInputAndInterface(engine, nullptr, data.path()); }

    // A missing path is recorded as a failure and gives the origin, so the test goes on instead of
    // dereferencing null.
    Vec2 CenterOf(const char* path) {
        Transform* t = scene().Find("WidgetDemo")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<ui::RectTransform>()->ScreenRect().Center()
                 : Vec2{};
    }
    // SDL_Event is a union, so only the member that belongs to the type is filled: motion for a
    // move, button for a press or release.
    static SDL_Event Mouse(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(at.x), e.motion.y = static_cast<int>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x), e.button.y = static_cast<int>(at.y);
        }
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        return testing_support::KeyEvent(type, code, SDL_GetKeyFromScancode(code));
    }
    // Needs the demo scene to be built, since the lookups are dereferenced without a check.
    std::string Status() {
        return scene()
            .Find("WidgetDemo")
            ->transform()
            .Find("Status")
            ->gameObject()
            .GetComponentInChildren<ui::Text>()
            ->GetText();
    }

    test_support::ScopedTempDir data;
};

TEST_F(InterfaceWiringTest, ClicksReachTheInterfaceAndKeysTheVirtualControls) {
    const app::InterfaceWiring wiring = Wire();
    app::BuildWidgetDemoScene(scene());
    Frames(1);
    EXPECT_EQ(wiring.input.OnScreen().Buttons().size(), 8u) << "the shipped on-screen layout";

    const Vec2 play = CenterOf("Controls/ButtonPlay");
    wiring.route(Mouse(SDL_MOUSEMOTION, play));
    wiring.route(Mouse(SDL_MOUSEBUTTONDOWN, play));
    // Press and release get a frame each, so the pressed state can be seen before the click
    // completes it.
    Frames(1);
    EXPECT_EQ(Status(), "Play pressed");
    EXPECT_FALSE(wiring.input.GetButton(Button::Shoot)) << "a press on a button never shoots";
    wiring.route(Mouse(SDL_MOUSEBUTTONUP, play));
    Frames(1);
    EXPECT_EQ(Status(), "Clicked Play");

    wiring.route(Key(SDL_KEYDOWN, SDL_SCANCODE_H));
    Frames(1);
    EXPECT_TRUE(wiring.input.GetButtonDown(Button::Jump)) << "the remapped jump key";
    // H goes up in the same frame as K goes down, so a jump still held afterwards could only come
    // from K.
    wiring.route(Key(SDL_KEYUP, SDL_SCANCODE_H));
    wiring.route(Key(SDL_KEYDOWN, SDL_SCANCODE_K));
    Frames(1);
    EXPECT_FALSE(wiring.input.GetButton(Button::Jump)) << "K no longer jumps";
    EXPECT_FALSE(wiring.input.TouchControlsShown()) << "a keyboard player sees no touch controls";

    // Off the interface the left button is the game's: it shoots.
    wiring.route(Mouse(SDL_MOUSEBUTTONDOWN, {640, 700}));
    Frames(1);
    EXPECT_TRUE(wiring.input.GetButton(Button::Shoot));
    EXPECT_FALSE(wiring.input.TouchControlsShown()) << "a click is the mouse, not a touch";
    wiring.route(Mouse(SDL_MOUSEBUTTONUP, {640, 700}));
    Frames(1);
    EXPECT_FALSE(wiring.input.GetButton(Button::Shoot));
}

TEST_F(InterfaceWiringTest, TouchesOnTheControlsDriveThemAndTouchesOnTheInterfaceDoNot) {
    const app::InterfaceWiring wiring = Wire();
    Frames(1);
    // The index relies on the order of the shipped layout, and the assertion below stops the test
    // if that order changes.
    const auto& swap = wiring.input.OnScreen().Buttons()[3];
    ASSERT_EQ(swap.button, Button::SwitchGun);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so interface units are divided by its
    // size: (960, 540) becomes (0.75, 0.75).
    finger.tfinger.x = swap.center.x / 1280;
    finger.tfinger.y = swap.center.y / 720;
    wiring.route(finger);
    Frames(1);
    EXPECT_TRUE(wiring.input.GetButtonDown(Button::SwitchGun));
    finger.type = SDL_FINGERUP;
    // Only the type changes, so the release carries the same finger id and position as the press
    // it ends.
    wiring.route(finger);
    Frames(1);
    EXPECT_FALSE(wiring.input.GetButton(Button::SwitchGun));

    // The same touch over a panel of the interface stays with the interface.
    app::BuildWidgetDemoScene(scene());
    Frames(1);
    // Without this overlap the touch would be an ordinary press on the control, and the last check
    // would not test who gets it.
    ASSERT_TRUE(wiring.ui.IsOverUi(swap.center)) << "the roster panel covers the button";
    finger.type = SDL_FINGERDOWN;
    wiring.route(finger);
    Frames(1);
    EXPECT_FALSE(wiring.input.GetButton(Button::SwitchGun));
}

}  // namespace
