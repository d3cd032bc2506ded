#include <gtest/gtest.h>

#include "engine/input/input_fixture.h"

using namespace engine;
using input_testing::FakeGamepad;
using input_testing::InputTest;

namespace {

class InputAimTest : public InputTest {
  protected:
    Vec2 Aim() const {
        return {input.GetAxis(Axis::AttackHorizontal), input.GetAxis(Axis::AttackVertical)};
    }
    void ExpectAim(Vec2 expected, bool held) {
        EXPECT_NEAR(Aim().x, expected.x, 1e-4);
        EXPECT_NEAR(Aim().y, expected.y, 1e-4);
        EXPECT_EQ(input.AttackStickHeld(), held);
    }
};

// With nothing aiming, the attack axes rest ahead of the hero (up while looking up, never down),
// and a shoot button fires there like a fully pushed attack stick.
TEST_F(InputAimTest, RestingAimFollowsMovementAndShootingFiresAlongIt) {
    Frames(1);
    ExpectAim({1, 0}, false);

    Key(SDL_SCANCODE_A, true);
    Frames(1);
    ExpectAim({-1, 0}, false);
    Key(SDL_SCANCODE_A, false);
    Frames(1);
    ExpectAim({-1, 0}, false);  // keeps the last direction

    Key(SDL_SCANCODE_W, true);
    Frames(1);
    ExpectAim({0, 1}, false);
    Key(SDL_SCANCODE_D, true);
    Frames(1);
    ExpectAim({0.70711f, 0.70711f}, false);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_S, true);
    Frames(1);
    ExpectAim({1, 0}, false);
    Key(SDL_SCANCODE_S, false);

    Key(SDL_SCANCODE_J, true);
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown(Button::Shoot));
    ExpectAim({1, 0}, true);
    Key(SDL_SCANCODE_J, false);
    Frames(1);
    ExpectAim({1, 0}, false);

    // A stick pushed a little aims without firing; the trigger then fires at full push.
    FakeGamepad& pad = AttachPad(2);
    pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, -0.5f);
    Frames(1);
    ExpectAim({-0.375f, 0}, true);  // (0.5 − 0.2) / 0.8
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Frames(1);
    ExpectAim({-1, 0}, true);
    // A scripted hold with no direction fires ahead.
    pad.Reset();
    input.Scripted().SetAttackHeld(true);
    Frames(1);
    ExpectAim({-1, 0}, true);
}

TEST_F(InputAimTest, MouseAimsFromTheAnchorUntilAnotherSourceAims) {
    MouseMove(900, 100);
    Frames(1);
    ExpectAim({1, 0}, false);  // no anchor yet: the mouse does not aim

    input.SetAimAnchor({600, 400});
    Frames(1);
    ExpectAim({0.70711f, 0.70711f}, false);  // up and right: screen y grows downwards
    MouseMove(602, 401);                     // too close to the anchor to have a direction
    Frames(1);
    ExpectAim({0.70711f, 0.70711f}, false);
    MouseMove(200, 400);
    MouseButton(SDL_BUTTON_LEFT, true, 200, 400);
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown(Button::Shoot));
    ExpectAim({-1, 0}, true);
    MouseButton(SDL_BUTTON_LEFT, false, 200, 400);
    MouseMove(600, 100);
    Frames(1);
    ExpectAim({0, 1}, false);

    // The aim keys take over from the mouse and keep it out until it moves again.
    Key(SDL_SCANCODE_LSHIFT, true);
    Key(SDL_SCANCODE_L, true);
    Frames(1);
    ExpectAim({1, 0}, true);
    Key(SDL_SCANCODE_LSHIFT, false);
    Key(SDL_SCANCODE_L, false);
    Frames(1);
    ExpectAim({1, 0}, false);  // resting, not back to the cursor
    MouseMove(600, 700);
    Frames(1);
    ExpectAim({0, -1}, false);

    InputBindings noMouse = DefaultBindings();
    noMouse.mouseAim = false;
    input.SetBindings(noMouse);
    MouseMove(600, 100);
    Frames(1);
    ExpectAim({1, 0}, false);
}

}  // namespace
