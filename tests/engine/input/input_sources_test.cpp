/*
 * Checks that keyboard, gamepad and script all reach the same virtual controls, and what happens
 * when several act at once, a pad disappears or the window loses focus. A table lists each control
 * with its key, its pad input and the expected result; Apply turns a row into input for one
 * source, and the main test runs every row through every source. The module combines the sources
 * when a frame runs, so each change is followed by a frame before anything is checked.
 */
#include <functional>
#include <optional>
#include <variant>

#include "engine/input/input.h"
#include "engine/input/input_fixture.h"

using namespace engine;
using input_testing::FakeGamepad;
using input_testing::InputTest;

namespace {

// What a gamepad does for one control: a button, or an axis (stick or trigger) at a value.
struct PadButton {
    SDL_GameControllerButton button;
};
struct PadAxis {
    SDL_GameControllerAxis axis;
    float value;  // as SDL reports it: stick y down positive, triggers 0…1
};
using PadInput = std::variant<PadButton, PadAxis>;

// One virtual control and how each source produces it: a key (aim keys need the aim modifier),
// a gamepad input, and the scripted setting is derived from the expectation.
struct Mapping {
    const char* name;
    // Decides how a row is checked: when set, axis and value are ignored; when empty, they are the
    // expectation.
    std::optional<Button> button;  // expected button, or else:
    Axis axis = Axis::Horizontal;  // expected axis value
    float value = 0;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    bool aimModifier = false;
    // Only a placeholder. The fake pad uses the button as an array index, so every row must supply
    // a real input.
    PadInput pad = PadButton{SDL_CONTROLLER_BUTTON_INVALID};
    std::optional<Button> keyAlso;  // Escape is both pause and back
};

// Fills Mapping by position, so a change in the order of its fields must be repeated here and in
// the function below.
Mapping B(const char* name, Button b, SDL_Scancode key, PadInput pad,
          std::optional<Button> keyAlso = std::nullopt) {
    return {name, b, Axis::Horizontal, 0, key, false, pad, keyAlso};
}
// With aim set, Apply also holds the left Shift key, without which J, K and L would trigger their
// actions.
Mapping A(const char* name, Axis a, float v, SDL_Scancode key, PadInput pad, bool aim = false) {
    return {name, std::nullopt, a, v, key, aim, pad, std::nullopt};
}

// Some controls appear twice to cover a second key or pad button. Stick values are as SDL reports
// them, so looking up pairs −1 on the stick with +1 on the vertical axis. The skill trigger stops
// at 0.8 to show that a press does not need full travel. The two Escape rows name each other in
// keyAlso, because one key causes both buttons.
const Mapping kMappings[] = {
    B("jump", Button::Jump, SDL_SCANCODE_K, PadButton{SDL_CONTROLLER_BUTTON_A}),
    B("jump alt", Button::Jump, SDL_SCANCODE_SPACE, PadButton{SDL_CONTROLLER_BUTTON_LEFTSHOULDER}),
    B("shoot", Button::Shoot, SDL_SCANCODE_J, PadAxis{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1}),
    B("grenade", Button::Grenade, SDL_SCANCODE_L, PadButton{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}),
    B("switch gun", Button::SwitchGun, SDL_SCANCODE_Q, PadButton{SDL_CONTROLLER_BUTTON_Y}),
    B("skill", Button::Skill, SDL_SCANCODE_E, PadAxis{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.8f}),
    B("hp booster", Button::HpBooster, SDL_SCANCODE_R, PadButton{SDL_CONTROLLER_BUTTON_BACK}),
    B("pause", Button::Pause, SDL_SCANCODE_ESCAPE, PadButton{SDL_CONTROLLER_BUTTON_START},
      Button::Back),
    B("back", Button::Back, SDL_SCANCODE_ESCAPE, PadButton{SDL_CONTROLLER_BUTTON_B}, Button::Pause),
    A("move left", Axis::Horizontal, -1, SDL_SCANCODE_A, PadAxis{SDL_CONTROLLER_AXIS_LEFTX, -1}),
    A("move right", Axis::Horizontal, 1, SDL_SCANCODE_RIGHT,
      PadButton{SDL_CONTROLLER_BUTTON_DPAD_RIGHT}),
    A("look up", Axis::Vertical, 1, SDL_SCANCODE_W, PadAxis{SDL_CONTROLLER_AXIS_LEFTY, -1}),
    A("look down", Axis::Vertical, -1, SDL_SCANCODE_DOWN,
      PadButton{SDL_CONTROLLER_BUTTON_DPAD_DOWN}),
    A("aim left", Axis::AttackHorizontal, -1, SDL_SCANCODE_J,
      PadAxis{SDL_CONTROLLER_AXIS_RIGHTX, -1}, true),
    A("aim right", Axis::AttackHorizontal, 1, SDL_SCANCODE_L,
      PadAxis{SDL_CONTROLLER_AXIS_RIGHTX, 1}, true),
    A("aim up", Axis::AttackVertical, 1, SDL_SCANCODE_I, PadAxis{SDL_CONTROLLER_AXIS_RIGHTY, -1},
      true),
    A("aim down", Axis::AttackVertical, -1, SDL_SCANCODE_K, PadAxis{SDL_CONTROLLER_AXIS_RIGHTY, 1},
      true),
};

enum class Source { Keyboard, Gamepad, Scripted };
constexpr Source kSources[] = {Source::Keyboard, Source::Gamepad, Source::Scripted};
// Indexed by the enum value, so the names must stay in the order of the enumerators.
constexpr const char* kSourceNames[] = {"keyboard", "gamepad", "scripted"};

class InputSourcesTest : public InputTest {
  protected:
    // Presses or releases one row through one source. Nothing can be observed until the next
    // frame, and a press must be undone with the same source and row, or it would leak into the
    // next case.
    void Apply(Source source, const Mapping& m, bool down, FakeGamepad& pad) {
        switch (source) {
            case Source::Keyboard:
                // On release Shift goes up before the aim key, but both events arrive before the
                // next frame samples, so J is not taken for a shot in between.
                if (m.aimModifier) Key(SDL_SCANCODE_LSHIFT, down);
                Key(m.key, down);
                break;
            case Source::Gamepad:
                // get_if yields null when the row holds an axis instead; the axis branch then
                // writes the row's value, or 0 for the release.
                if (const auto* b = std::get_if<PadButton>(&m.pad))
                    pad.SetButton(b->button, down);
                else
                    pad.SetAxis(std::get<PadAxis>(m.pad).axis,
                                down ? std::get<PadAxis>(m.pad).value : 0);
                break;
            case Source::Scripted:
                // The script sets virtual controls directly, so the row's expectation doubles as
                // its input.
                if (m.button) {
                    input.Scripted().SetButton(*m.button, down);
                } else {
                    input.Scripted().SetAxis(m.axis, down ? m.value : 0);
                    // The script has the hold as a setting of its own, so it is switched together
                    // with the attack axes.
                    if (m.axis == Axis::AttackHorizontal || m.axis == Axis::AttackVertical)
                        input.Scripted().SetAttackHeld(down);
                }
                break;
        }
    }
};

// Runs 17 rows through three sources, 51 cases in all, each with one frame pressed and one
// released. All cases share one engine and one pad, so every case has to end at rest for the next
// to start clean.
TEST_F(InputSourcesTest, EverySourceDrivesTheSameControls) {
    FakeGamepad& pad = AttachPad(3);
    for (const Mapping& m : kMappings) {
        for (Source source : kSources) {
            SCOPED_TRACE(std::string(m.name) + " from " + kSourceNames[static_cast<int>(source)]);
            Apply(source, m, true, pad);
            Frames(1);
            if (m.button) {
                EXPECT_TRUE(input.GetButtonDown(*m.button));
                // Only the keyboard triggers the second button. Escape sets both pause and back,
                // while the pad's start button or the script sets pause alone.
                const bool also = source == Source::Keyboard && m.keyAlso;
                if (also) {
                    EXPECT_TRUE(input.GetButtonDown(*m.keyAlso));
                }
                // Counting all pressed buttons also catches one that should not have reacted,
                // which looking up the expected button would miss.
                EXPECT_EQ(input.State().buttons.count(), also ? 2u : 1u);
            } else {
                EXPECT_FLOAT_EQ(input.GetAxis(m.axis), m.value);
                // Looking the axis up by its name must agree with looking it up by its enum value.
                EXPECT_FLOAT_EQ(input.GetAxis(AxisName(m.axis)), m.value);
                // Aim keys share J, K and L with actions: with the modifier they only aim.
                EXPECT_EQ(input.State().buttons.count(), 0u);
                const bool attack =
                    m.axis == Axis::AttackHorizontal || m.axis == Axis::AttackVertical;
                EXPECT_EQ(input.AttackStickHeld(), attack);
            }
            Apply(source, m, false, pad);
            Frames(1);
            if (m.button) {
                EXPECT_TRUE(input.GetButtonUp(*m.button));
            }
            EXPECT_EQ(input.State().buttons.count(), 0u);
            EXPECT_FALSE(input.AttackStickHeld());
            // Only the movement axes are expected to return to 0. The attack axes rest pointing
            // ahead of the hero, so for them the released hold is the check.
            EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 0);
            EXPECT_FLOAT_EQ(input.GetAxis(Axis::Vertical), 0);
        }
    }
}

TEST_F(InputSourcesTest, LargestMagnitudeWinsPerAxisAndAnySourcePressesAButton) {
    FakeGamepad& pad = AttachPad(1);
    // Weaker than the pad's push and of opposite sign, so the result tells picking the largest
    // magnitude from adding the sources or taking the largest value.
    input.Scripted().SetAxis(Axis::Horizontal, 0.4f);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.3f);
    input.Scripted().SetAxis(Axis::Vertical, 0.05f);
    Frames(1);
    // The pad's stick reads (−0.9, 0.3) before its radial dead zone of 0.2 is taken out.
    const float length = std::hypot(0.9f, 0.3f);
    // The length is about 0.949 and the scale about 0.986, so the pad gives roughly −0.888 and
    // 0.296. Both outweigh the scripted 0.4 and 0.05.
    const float scale = (length - 0.2f) / 0.8f / length;
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), -0.9f * scale, 1e-5);
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), 0.3f * scale, 1e-5);

    // The pad's stick is still pushed to the left; the key's full 1 must beat its −0.888.
    Key(SDL_SCANCODE_D, true);
    input.Scripted().SetButton(Button::Jump, true);
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 1);
    // Two sources hold jump at this point. Letting one go must not count as a new press, and the
    // release edge comes only when the pad lets go as well.
    input.Scripted().SetButton(Button::Jump, false);
    Frames(1);
    EXPECT_TRUE(input.GetButton(Button::Jump));  // the pad still holds it
    EXPECT_FALSE(input.GetButtonDown(Button::Jump));
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, false);
    Frames(1);
    EXPECT_TRUE(input.GetButtonUp(Button::Jump));
}

// Each pad drives a different control, so removing one must change its own control and leave the
// other's alone.
TEST_F(InputSourcesTest, GamepadsComeAndGoWithTheirEvents) {
    FakeGamepad& first = AttachPad(7);
    first.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    FakeGamepad& second = AttachPad(8);
    second.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown(Button::Jump));
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 1);

    // Unplugged while held: the button is released, not stuck.
    PadEvent(SDL_CONTROLLERDEVICEREMOVED, 7);
    Frames(1);
    EXPECT_EQ(input.GamepadCount(), 1u);
    EXPECT_TRUE(input.GetButtonUp(Button::Jump));
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 1);
    PadEvent(SDL_CONTROLLERDEVICEREMOVED, 8);
    Frames(1);
    EXPECT_EQ(input.GamepadCount(), 0u);
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 0);
    // Without system gamepads enabled an "added" event opens nothing.
    PadEvent(SDL_CONTROLLERDEVICEADDED, 0);
    EXPECT_EQ(input.GamepadCount(), 0u);
}

TEST_F(InputSourcesTest, LosingFocusReleasesHeldKeysAndTouches) {
    input.OnScreen().SetLayout(nlohmann::ordered_json::parse(R"({"buttons": [
        {"name": "Jump", "button": "jump", "anchor": [0.5, 0.5], "offset": [0, 0], "radius": 0.1}]})"),
                               "test");
    Key(SDL_SCANCODE_D, true);
    Finger(SDL_FINGERDOWN, 1, {640, 360});
    Frames(1);
    // Makes sure the touch really hit the button; without that, the release checked at the end
    // would prove nothing.
    ASSERT_TRUE(input.GetButton(Button::Jump));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // No key-up or finger-up is sent, so the releases below can only come from this event.
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleEvent(e);
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 0);
    // The loss of focus shows up as an ordinary release edge, so code waiting for the button to go
    // up still sees it.
    EXPECT_TRUE(input.GetButtonUp(Button::Jump));
}

}  // namespace
