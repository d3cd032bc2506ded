/*
 * Sends simulated fingers, mouse clicks and window events to the input system and reads back the
 * axes and buttons that the on-screen controls produce. The fixture loads the shipped layout
 * before each test, and positions are looked up in it in pixels, so the tests do not depend on
 * where a control sits. Axes and buttons are read after a frame has run, while the last device and
 * whether the controls are shown are checked straight after an event. Other tests check the
 * geometry of both layouts at several screen sizes and the refusal of bad ones.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/input/input_fixture.h"

using namespace engine;
using input_testing::InputTest;
using json = nlohmann::ordered_json;

namespace {

class OnScreenControlsTest : public InputTest {
  protected:
    // Loading returns an error text or nothing, so nullopt means success. A fatal failure here
    // makes gtest skip the test body, which could not work without a layout.
    void SetUp() override {
        ASSERT_EQ(input.OnScreen().LoadLayout(BRINDLE_SOURCE_DIR
                                              "/resources/Input/on_screen_controls.json"),
                  std::nullopt);
    }
    // Picks the first stick whose attack flag matches. If the layout has none, the exception fails
    // the test instead of letting it go on with a wrong stick.
    const OnScreenControls::Stick& StickFor(bool attack) {
        for (const auto& s : input.OnScreen().Sticks())
            if (s.attack == attack) return s;
        throw std::logic_error("no such stick");
    }
    // The centre is returned as a copy in pixels for the current screen size, so ask again after a
    // resize.
    Vec2 ButtonAt(Button b) {
        for (const auto& s : input.OnScreen().Buttons())
            if (s.button == b) return s.center;
        throw std::logic_error("no such button");
    }
    // The tolerance leaves room for expected values rounded to five digits, such as 0.70711 on a
    // diagonal.
    void ExpectAxes(Axis x, Axis y, Vec2 expected) {
        EXPECT_NEAR(input.GetAxis(x), expected.x, 1e-4);
        EXPECT_NEAR(input.GetAxis(y), expected.y, 1e-4);
    }
};

TEST_F(OnScreenControlsTest, ShippedLayoutFitsWideAndNarrowScreens) {
    // A set drops order and repeats, so this compares which buttons the layout offers, not how it
    // lists them.
    std::set<Button> buttons;
    for (const auto& b : input.OnScreen().Buttons()) buttons.insert(b.button);
    EXPECT_EQ(buttons, (std::set<Button>{Button::Jump, Button::Shoot, Button::Grenade,
                                         Button::SwitchGun, Button::Skill, Button::HpBooster,
                                         Button::Pause, Button::AutoFire}));
    ASSERT_EQ(input.OnScreen().Sticks().size(), 2u);
    EXPECT_NE(StickFor(true).name, StickFor(false).name);

    // Three shapes of screen, 16:9, 4:3 and 20:9, because controls that fit on a wide screen can
    // collide on a narrow one.
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{960, 720}, Vec2{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        input.OnScreen().SetScreenSize(screen);
        const auto& bs = input.OnScreen().Buttons();
        for (size_t i = 0; i < bs.size(); ++i) {
            const auto& b = bs[i];
            // The whole circle must be on the screen, not just its centre.
            EXPECT_GE(b.center.x - b.radiusPixels, 0) << b.name;
            EXPECT_LE(b.center.x + b.radiusPixels, screen.x) << b.name;
            EXPECT_GE(b.center.y - b.radiusPixels, 0) << b.name;
            EXPECT_LE(b.center.y + b.radiusPixels, screen.y) << b.name;
            // Starting at i + 1 visits each pair once and never compares a button with itself.
            // Circles count as apart when their centres are further from each other than the two
            // radii together.
            for (size_t j = i + 1; j < bs.size(); ++j)
                EXPECT_GT(Vec2::Distance(b.center, bs[j].center),
                          b.radiusPixels + bs[j].radiusPixels)
                    << b.name << " overlaps " << bs[j].name;
        }
        // The two sticks' grab circles stay apart.
        const auto& move = StickFor(false);
        const auto& attack = StickFor(true);
        // The hit radius is the area that takes a finger and may be larger than the stick's own
        // radius. If the two areas overlapped, one touch could belong to either stick.
        EXPECT_GT(Vec2::Distance(move.center, attack.center),
                  move.hitRadiusPixels + attack.hitRadiusPixels);
    }
}

TEST_F(OnScreenControlsTest, DraggingTheMoveStickDrivesTheMovementAxes) {
    const auto& stick = StickFor(false);
    const Vec2 c = stick.center;
    const float r = stick.radiusPixels;
    const float dz = stick.deadZone;

    // With a radius of 100 pixels and a dead zone of 0.2, this finger lands 10 pixels out and
    // reads 0. The next one is at 60 pixels, and (0.6 - 0.2) / (1 - 0.2) gives 0.5.
    Finger(SDL_FINGERDOWN, 1, c + Vec2{r * dz * 0.5f, 0});  // inside the dead zone
    Frames(1);
    ExpectAxes(Axis::Horizontal, Axis::Vertical, {0, 0});

    // Half way through the travel beyond the dead zone reads 0.5.
    Finger(SDL_FINGERMOTION, 1, c + Vec2{r * (dz + (1 - dz) * 0.5f), 0});
    Frames(1);
    ExpectAxes(Axis::Horizontal, Axis::Vertical, {0.5f, 0});

    // Far past the rim, up and to the left (screen y down): full deflection on the diagonal.
    Finger(SDL_FINGERMOTION, 1, c + Vec2{-3 * r, -3 * r});
    // The drag is about 4.2 radii long and is cut to length 1, leaving 0.70711 on each axis; the
    // vertical one turns positive because up on the screen is negative y.
    Frames(1);
    ExpectAxes(Axis::Horizontal, Axis::Vertical, {-0.70711f, 0.70711f});
    EXPECT_FALSE(input.AttackStickHeld());

    Finger(SDL_FINGERUP, 1, c);
    Frames(1);
    ExpectAxes(Axis::Horizontal, Axis::Vertical, {0, 0});
}

TEST_F(OnScreenControlsTest, AttackStickIsHeldWhilePushedAndFingersAreIndependent) {
    const auto& move = StickFor(false);
    const auto& attack = StickFor(true);
    Finger(SDL_FINGERDOWN, 1, move.center + Vec2{move.radiusPixels, 0});
    // A touch on the exact centre has no deflection, so it lies inside the dead zone.
    Finger(SDL_FINGERDOWN, 2, attack.center);
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 1);
    EXPECT_FALSE(input.AttackStickHeld()) << "a thumb resting on the centre does not fire";

    Finger(SDL_FINGERMOTION, 2, attack.center + Vec2{0, -attack.radiusPixels});
    Frames(1);
    EXPECT_TRUE(input.AttackStickHeld());
    ExpectAxes(Axis::AttackHorizontal, Axis::AttackVertical, {0, 1});

    // A third finger on a button presses it without disturbing the sticks.
    Finger(SDL_FINGERDOWN, 3, ButtonAt(Button::Jump));
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown(Button::Jump));
    EXPECT_TRUE(input.AttackStickHeld());

    // Only finger 2 is lifted, so the stick under finger 1 and the button under finger 3 must keep
    // their state.
    Finger(SDL_FINGERUP, 2, attack.center);
    Frames(1);
    EXPECT_FALSE(input.AttackStickHeld());
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 1);
    EXPECT_TRUE(input.GetButton(Button::Jump));
}

// The desktop layout keeps every button inside the screen, apart, and out of the play area: in
// a slim band along the bottom edge, or in the top corner.
TEST_F(OnScreenControlsTest, DesktopLayoutKeepsToTheEdges) {
    // A separate instance, as only the geometry is checked here and the fixture's layout is not
    // needed.
    OnScreenControls desktop;
    ASSERT_EQ(desktop.LoadLayout(BRINDLE_SOURCE_DIR "/resources/Input/desktop_controls.json"),
              std::nullopt);
    std::set<Button> buttons;
    for (const auto& b : desktop.Buttons()) buttons.insert(b.button);
    EXPECT_EQ(buttons, (std::set<Button>{Button::Jump, Button::Shoot, Button::Grenade,
                                         Button::SwitchGun, Button::Skill, Button::HpBooster,
                                         Button::Pause, Button::AutoFire}));
    EXPECT_TRUE(desktop.Sticks().empty());
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{960, 720}, Vec2{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        desktop.SetScreenSize(screen);
        const auto& bs = desktop.Buttons();
        for (size_t i = 0; i < bs.size(); ++i) {
            const auto& b = bs[i];
            const float top = b.center.y - b.radiusPixels, bottom = b.center.y + b.radiusPixels;
            EXPECT_GE(b.center.x - b.radiusPixels, 0) << b.name;
            EXPECT_LE(b.center.x + b.radiusPixels, screen.x) << b.name;
            // On a screen 720 pixels high the bottom band starts at 590.4 and the top one ends at
            // 108; a button in the top band must also have its centre in the right half.
            EXPECT_TRUE((top >= 0.82f * screen.y && bottom <= screen.y) ||
                        (top >= 0 && bottom <= 0.15f * screen.y && b.center.x > screen.x / 2))
                << b.name << " reaches into the play area";
            for (size_t j = i + 1; j < bs.size(); ++j)
                EXPECT_GT(Vec2::Distance(b.center, bs[j].center),
                          b.radiusPixels + bs[j].radiusPixels)
                    << b.name << " overlaps " << bs[j].name;
        }
    }
}

// Until a finger touches the screen the touch controls are off: a click anywhere is the mouse
// (it shoots), and only a touch, or the setting, turns them on for the mouse too.
TEST_F(OnScreenControlsTest, TheMouseWorksTheControlsOnlyWhileTheyAreShown) {
    const auto& attack = StickFor(true);
    EXPECT_FALSE(input.TouchControlsShown());
    // The click lands exactly where the attack stick would be, the spot where a hidden control
    // could wrongly take it.
    MouseButton(SDL_BUTTON_LEFT, true, attack.center.x, attack.center.y);
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown(Button::Shoot)) << "no hidden stick takes the click";
    EXPECT_FALSE(input.TouchControlsShown());
    MouseButton(SDL_BUTTON_LEFT, false, attack.center.x, attack.center.y);
    Frames(1);

    // Only the touch setting differs from the defaults, so the mouse button is still bound to
    // shooting when the click misses the controls.
    InputBindings always = DefaultBindings();
    always.touch = TouchControls::Always;
    input.SetBindings(always);
    EXPECT_TRUE(input.TouchControlsShown());
    MouseButton(SDL_BUTTON_LEFT, true, attack.center.x, attack.center.y);
    MouseMove(attack.center.x - attack.radiusPixels, attack.center.y);
    Frames(1);
    EXPECT_FALSE(input.GetButton(Button::Shoot)) << "the click belongs to the stick";
    EXPECT_TRUE(input.AttackStickHeld());
    EXPECT_NEAR(input.GetAxis(Axis::AttackHorizontal), -1, 1e-3);
    // The button comes up far from the stick, which must let go wherever the release happens.
    MouseButton(SDL_BUTTON_LEFT, false, 0, 0);
    Frames(1);
    EXPECT_FALSE(input.AttackStickHeld());

    MouseButton(SDL_BUTTON_LEFT, true, 640, 300);
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown(Button::Shoot)) << "a click off the controls shoots";
    // Released before the touch, or the mouse's own shot would still be held when the buttons are
    // counted below.
    MouseButton(SDL_BUTTON_LEFT, false, 640, 300);
    // A touch that misses every control does nothing.
    Finger(SDL_FINGERDOWN, 4, {640, 300});
    Frames(1);
    EXPECT_EQ(input.State().buttons.count(), 0u);

    // With the default setting a finger turns them on and the next key turns them off.
    input.SetBindings(DefaultBindings());
    Finger(SDL_FINGERUP, 4, {640, 300});
    // No frame has run since the finger event: the device switch happens as the event is handled.
    EXPECT_TRUE(input.TouchControlsShown());
    EXPECT_EQ(input.LastDevice(), InputDevice::Touch);
    Key(SDL_SCANCODE_D, true);
    EXPECT_FALSE(input.TouchControlsShown());
    EXPECT_EQ(input.LastDevice(), InputDevice::KeyboardMouse);
}

TEST_F(OnScreenControlsTest, ResizingMovesTheControlsAndDisablingLetsGo) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1920;
    resize.window.data2 = 1080;
    input.HandleEvent(resize);
    // Looked up after the resize. A position beyond 1280 cannot lie on a screen that is 1280 wide,
    // so the layout has followed the window.
    const Vec2 jump = ButtonAt(Button::Jump);
    EXPECT_GT(jump.x, 1280);

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 1;
    touch.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window, so pixels are divided by the size set
    // above; another size would make the touch miss the button.
    touch.tfinger.x = jump.x / 1920;
    touch.tfinger.y = jump.y / 1080;
    input.HandleEvent(touch);
    Frames(1);
    EXPECT_TRUE(input.GetButton(Button::Jump));

    // The finger is still down here. Disabling has to release what it holds, or Jump would stay
    // pressed with nothing left to let it go.
    input.OnScreen().SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(input.GetButtonUp(Button::Jump));
    input.HandleEvent(touch);
    Frames(1);
    EXPECT_FALSE(input.GetButton(Button::Jump));
}

// Each row has one fault, such as a hit radius of 0.05 inside a radius of 0.1, or an anchor of 2.
// The message must name the list, the index and the field.
TEST_F(OnScreenControlsTest, BadLayoutsAreRefusedWithTheEntryNamed) {
    const struct {
        const char* layout;
        const char* error;
    } cases[] = {
        {R"([])", "expected an object"},
        {R"({"sticks": [{"name": "S", "axes": "aim", "anchor": [0, 1], "offset": [0, 0],
             "radius": 0.1, "hitRadius": 0.2, "deadZone": 0.1}]})",
         "sticks[0].axes"},
        {R"({"sticks": [{"name": "S", "axes": "move", "anchor": [0, 1], "offset": [0, 0],
             "radius": 0.1, "hitRadius": 0.05, "deadZone": 0.1}]})",
         "sticks[0].hitRadius"},
        {R"({"buttons": [{"name": "B", "button": "fly", "anchor": [0, 1], "offset": [0, 0],
             "radius": 0.1}]})",
         "buttons[0].button: unknown button \"fly\""},
        {R"({"buttons": [{"name": "B", "button": "jump", "anchor": [2, 1], "offset": [0, 0],
             "radius": 0.1}]})",
         "buttons[0].anchor"},
        {R"({"buttons": [{"name": "B", "button": "jump", "offset": [0, 0], "radius": 0.1}]})",
         "buttons[0].anchor: missing"},
    };
    // Counted before the loop, so a refused layout that cleared or partly replaced the buttons
    // would be noticed.
    const size_t before = input.OnScreen().Buttons().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto error = input.OnScreen().SetLayout(json::parse(c.layout), "layout.json");
        // Guards the dereference of the error text below.
        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, testing::StartsWith("layout.json: "));
        EXPECT_THAT(*error, testing::HasSubstr(c.error));
        EXPECT_EQ(input.OnScreen().Buttons().size(), before) << "the previous layout stays";
    }
}

}  // namespace
