#include <gtest/gtest.h>

#include <vector>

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

// What a hand on the mouse sends: the cursor glides to `to` over a few motion events.
class MouseAimTest : public InputAimTest {
  protected:
    void Glide(Vec2 from, Vec2 to) {
        for (int i = 1; i <= 4; ++i)
            MouseMove(from.x + (to.x - from.x) * i / 4.0f, from.y + (to.y - from.y) * i / 4.0f);
    }
};

TEST_F(MouseAimTest, MouseAimsFromTheAnchorUntilAnotherSourceAims) {
    Glide({880, 120}, {900, 100});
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
    Glide({600, 100}, {600, 700});
    Frames(1);
    ExpectAim({0, -1}, false);
}

// The mouse takes the aim only from a player moving it (or clicking in the game), never from
// the position SDL reports when the window opens or the cursor comes in, nor from one warp; the
// aim setting can hand it to the mouse at once or keep it from the mouse for good.
TEST_F(MouseAimTest, OnlyAPlayerMovingTheMouseTakesTheAim) {
    enum Step { Open, Warp, Jiggle, Move, Click, Enter };
    const struct Case {
        const char* name;
        AimMode mode;
        std::vector<Step> steps;
        bool mouseAims;
    } cases[] = {
        {"the window opens under the cursor", AimMode::Auto, {Open}, false},
        {"a warp after opening", AimMode::Auto, {Open, Warp}, false},
        {"a hand resting on the mouse", AimMode::Auto, {Open, Jiggle}, false},
        {"the player moves it", AimMode::Auto, {Open, Move}, true},
        {"the player clicks in the game", AimMode::Auto, {Click}, true},
        {"the cursor comes back in", AimMode::Auto, {Open, Enter, Warp}, false},
        {"mouse mode aims from the first position", AimMode::Mouse, {Open}, true},
        {"keys mode never lets the mouse aim", AimMode::Keys, {Open, Move, Click}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input fresh;
        InputBindings b = DefaultBindings();
        b.aim = c.mode;
        fresh.SetBindings(b);
        fresh.SetAimAnchor({600, 400});
        auto motion = [&](float x, float y) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = static_cast<Sint32>(x);
            e.motion.y = static_cast<Sint32>(y);
            fresh.HandleEvent(e);
        };
        for (Step step : c.steps) {
            SDL_Event e{};
            switch (step) {
                case Open:
                    motion(300, 400);
                    break;  // left of the anchor
                case Warp:
                    motion(200, 420);
                    break;
                case Jiggle:
                    motion(301, 400), motion(300, 401);
                    break;
                case Move:
                    motion(290, 400), motion(250, 400), motion(200, 400);
                    break;
                case Click:
                    e.type = SDL_MOUSEBUTTONDOWN;
                    e.button.button = SDL_BUTTON_RIGHT;
                    e.button.x = 200, e.button.y = 400;
                    fresh.HandleEvent(e);
                    break;
                case Enter:
                    e.type = SDL_WINDOWEVENT;
                    e.window.event = SDL_WINDOWEVENT_ENTER;
                    fresh.HandleEvent(e);
                    break;
            }
        }
        fresh.BeginFrame(engine);
        EXPECT_EQ(fresh.MouseAiming(), c.mouseAims);
        // Aiming at the cursor points left; otherwise the resting aim points ahead (right).
        EXPECT_FLOAT_EQ(fresh.GetAxis(Axis::AttackHorizontal), c.mouseAims ? -1.0f : 1.0f);
    }
}

}  // namespace
