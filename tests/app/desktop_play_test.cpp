// Stage 1.1 as a person at a desktop plays it: real SDL key and mouse events through the
// application's input wiring, the stage's own camera, the shipped hero and guns.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "app/headless_game.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "framework/game_layers.h"
#include "modes/game_controller.h"
#include "modes/ui_controller.h"
#include "stage/camera_follow.h"
#include "support/sdl_events.h"
#include "support/virtual_pad.h"
#include "units/rambo.h"
#include "weapons/base_bullet.h"

namespace {

using engine::Vec2;

class DesktopPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.started);
        game.Seconds(0.2);
        ASSERT_EQ(game.engine().ActiveScene().Name(), "GamePlay");
        // The window opens under the cursor: SDL reports where it is.
        Motion({40, 100});
        engine::ui::UiModule::Find()->Submit();  // START on the pre-stage sheet
        for (int i = 0; i < 20 * 60 && !GameController::Instance()->IsGameStarted(); ++i)
            game.engine().RunFrames(1);
        ASSERT_TRUE(GameController::Instance()->IsGameStarted());
        game.Seconds(0.2);
        hero = dynamic_cast<Rambo*>(GameController::Instance()->Player());
        ASSERT_NE(hero, nullptr);
    }

    engine::Input& Input() { return game.Wiring().input; }
    void Key(SDL_Scancode code, bool down) {
        game.Route(testing_support::KeyEvent(down ? SDL_KEYDOWN : SDL_KEYUP, code,
                                             SDL_GetKeyFromScancode(code)));
    }
    void Motion(Vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
        game.Route(e);
    }
    void MouseButton(Vec2 at, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        game.Route(e);
    }
    // A hand moving the mouse: several motion events on the way.
    void Glide(Vec2 from, Vec2 to) {
        for (int i = 1; i <= 5; ++i) Motion(from + (to - from) * (i / 5.0f));
    }
    // The hero's bullets in the air.
    std::vector<BaseBullet*> HeroShots() {
        std::vector<BaseBullet*> shots;
        for (BaseBullet* b : game.engine().ActiveScene().FindObjectsOfType<BaseBullet>(false))
            if (b->gameObject().Layer() == framework::GameLayers::BULLET_RAMBO) shots.push_back(b);
        return shots;
    }
    // Waits until the shots fired so far have left, so the next ones are told apart.
    void WaitForShotsToClear() {
        for (int i = 0; i < 5 * 60 && !HeroShots().empty(); ++i) game.engine().RunFrames(1);
        ASSERT_TRUE(HeroShots().empty());
    }
    // The last shot fired (the one nearest the gun) flies along `direction`; the arm turns
    // toward a new aim over a few frames, so earlier ones may not.
    void ExpectNewestShotAlong(Vec2 direction) {
        const Vec2 gun = hero->aimParent->transform().Position();
        const BaseBullet* newest = nullptr;
        for (const BaseBullet* b : HeroShots())
            if (!newest || Vec2::Distance(b->transform().Position(), gun) <
                               Vec2::Distance(newest->transform().Position(), gun))
                newest = b;
        ASSERT_NE(newest, nullptr) << "no shot in the air";
        const Vec2 flight = newest->transform().Right();
        EXPECT_GT(Vec2::Dot(flight, direction.Normalized()), 0.97f) << flight.x << ", " << flight.y;
    }
    // The camera the stage moves, which is also the one that draws.
    const engine::Camera& StageCamera() {
        return *CameraFollow::Instance()->GetComponent<engine::Camera>();
    }

    app_test::HeadlessGame game{"1.1", 5, false, "virtual", "", /*pumpEvents=*/true};
    Rambo* hero = nullptr;
};

TEST_F(DesktopPlayTest, WithoutTheMouseJFiresAheadAndWPlusJFiresUp) {
    EXPECT_FALSE(Input().MouseAiming()) << "the window's opening position is not the player";
    EXPECT_TRUE(hero->IsFacingRight());

    Key(SDL_SCANCODE_J, true);
    game.Seconds(0.4);
    for (const BaseBullet* b : HeroShots()) EXPECT_GT(b->transform().Right().x, 0.99f);
    ExpectNewestShotAlong({1, 0});
    EXPECT_TRUE(hero->IsFacingRight());
    Key(SDL_SCANCODE_J, false);
    WaitForShotsToClear();

    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_J, true);
    game.Seconds(0.3);
    ExpectNewestShotAlong({0, 1});
    Key(SDL_SCANCODE_J, false);
    Key(SDL_SCANCODE_W, false);

    // F toggles auto-fire, which then fires without a key held.
    WaitForShotsToClear();
    Key(SDL_SCANCODE_F, true);
    game.Seconds(0.1);
    Key(SDL_SCANCODE_F, false);
    game.Seconds(0.3);
    EXPECT_TRUE(hero->isAutoFire);
    EXPECT_EQ(UIController::Instance()->btnAutoFire->Drawable(),
              UIController::Instance()->sprAutoFireOn);
    ExpectNewestShotAlong({1, 0});
}

TEST_F(DesktopPlayTest, AfterWalkingTwentyUnitsTheMouseAimsAtTheCursorThroughTheStagesCamera) {
    EXPECT_EQ(engine::Camera::AllLive().size(), 1u) << "one camera: the one that draws";
    EXPECT_EQ(engine::Camera::Main(), &StageCamera());
    const float start = hero->transform().Position().x;
    // Walking and shooting ahead, as a player clears the way.
    Key(SDL_SCANCODE_D, true);
    Key(SDL_SCANCODE_J, true);
    for (int i = 0; i < 40 * 60 && hero->transform().Position().x < start + 20; ++i)
        game.engine().RunFrames(1);
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_J, false);
    ASSERT_GE(hero->transform().Position().x, start + 20);
    game.Seconds(0.5);  // the camera catches up

    // The anchor is where the hero's shoulders are drawn.
    const auto anchor = Input().AimAnchor();
    ASSERT_TRUE(anchor.has_value());
    const Vec2 drawn = StageCamera().WorldToScreenPoint(hero->aimParent->transform().Position());
    EXPECT_NEAR(anchor->x, drawn.x, 2);
    EXPECT_NEAR(anchor->y, drawn.y, 2);
    EXPECT_GT(anchor->x, 0);
    EXPECT_LT(anchor->x, 1280);
    EXPECT_GT(anchor->y, 0);
    EXPECT_LT(anchor->y, 720);

    // Up and to the left of the hero: the aim points there and the hero turns.
    const Vec2 cursor = *anchor + Vec2{-200, -150};
    Glide({40, 100}, cursor);
    game.Seconds(0.1);
    EXPECT_TRUE(Input().MouseAiming());
    EXPECT_NEAR(Input().GetAxis(engine::Axis::AttackHorizontal), -0.8f, 0.03f);
    EXPECT_NEAR(Input().GetAxis(engine::Axis::AttackVertical), 0.6f, 0.03f);
    EXPECT_FALSE(hero->IsFacingRight());

    WaitForShotsToClear();
    MouseButton(cursor, true);
    game.Seconds(0.3);
    ExpectNewestShotAlong({-0.8f, 0.6f});
    MouseButton(cursor, false);
}

}  // namespace

namespace {

using testing_support::VirtualPad;

TEST_F(DesktopPlayTest, AGamepadMovesAimsAndFiresAndTheHudShowsItsButtons) {
    ASSERT_TRUE(Input().EnableSystemGamepads(game.DataDir()));
    VirtualPad pad;
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    game.Seconds(0.1);
    ASSERT_EQ(Input().GamepadCount(), 1u);

    auto glyph = [&](const char* slot) {
        engine::Transform* chip = UIController::Instance()->transform().Find(
            std::string("Panel Ingame/Controls/") + slot + "/Key/Glyph");
        return chip ? chip->gameObject().GetComponent<engine::ui::Text>()->GetText() : "";
    };
    EXPECT_EQ(glyph("ButtonJump"), "K");
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);  // jump
    game.Seconds(0.1);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(Input().LastDevice(), engine::InputDevice::Gamepad);
    EXPECT_EQ(glyph("ButtonJump"), "A");
    EXPECT_EQ(glyph("ButtonThrowGrenade"), "RB");
    game.Seconds(1);

    // The right stick pushed left aims there and fires; the hero turns.
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, -32767);
    game.Seconds(0.4);
    EXPECT_FALSE(hero->IsFacingRight());
    ExpectNewestShotAlong({-1, 0});
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);

    // The left stick walks.
    const float start = hero->transform().Position().x;
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    game.Seconds(1);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_GT(hero->transform().Position().x, start + 2);
}

}  // namespace
