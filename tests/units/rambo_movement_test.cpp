#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "rambo_test_support.h"

namespace {

using engine::Button;
using rambo_test::RamboSceneTest;

class RamboMovementTest : public RamboSceneTest {};

TEST_F(RamboMovementTest, TheControllerCreatesTheSelectedHeroStandingOnTheFloor) {
    Rambo& rambo = SpawnHero({-2, 0.3f});
    EXPECT_EQ(controller->Player(), &rambo);
    EXPECT_EQ(controller->GetUnit(rambo.gameObject()), &rambo);
    EXPECT_EQ(stage->followed.Get(), &rambo.gameObject());
    EXPECT_EQ(rambo.id, 0);
    EXPECT_FLOAT_EQ(rambo.stats.MaxHp(), 1000);
    EXPECT_TRUE(rambo.isGrounded);
    EXPECT_EQ(rambo.state, PlayerState::Idle);
    // The drawn feet stand on the floor.
    EXPECT_NEAR(rambo.skeletonAnimation->transform().Position().y, 0, 0.02f);
    EXPECT_EQ(TrackName(0), rambo.idle);
    EXPECT_EQ(TrackName(2), rambo.aim);

    // Placed exactly on its feet it starts idle too: the pose is set, not left to a change.
    scene().Destroy(rambo.gameObject());
    Frames(1);
    hero = static_cast<Rambo*>(controller->CreatePlayer({2, -0.085f}));
    Frames(1);
    EXPECT_EQ(hero->state, PlayerState::Idle);
    EXPECT_EQ(TrackName(0), hero->idle);
}

// The movement stick: beyond 0.25 is a horizontal push; a vertical push counts only when it is
// more than half the horizontal one.
TEST_F(RamboMovementTest, StickThresholdsDecideTheState) {
    struct Case {
        float h, v;
        bool horizontal, up, down;
        PlayerState state;
    };
    const Case cases[] = {
        {0.25f, 0, false, false, false, PlayerState::Idle},
        {-0.25f, 0, false, false, false, PlayerState::Idle},
        {0.26f, 0, true, false, false, PlayerState::Move},
        {-0.9f, 0, true, false, false, PlayerState::Move},
        {0.5f, 0.3f, true, true, false, PlayerState::Move},     // 0.6 of h: up
        {0.8f, 0.3f, true, false, false, PlayerState::Move},    // 0.375 of h: not up
        {0.6f, -0.28f, true, false, false, PlayerState::Move},  // 0.47 of h: not down
        {0, 0.3f, false, true, false, PlayerState::Idle},       // no h: steep
        {0, -0.26f, false, false, true, PlayerState::Crouch},
        {0.4f, -0.9f, true, false, true, PlayerState::Crouch},
        {0, -0.25f, false, false, false, PlayerState::Idle},
    };
    Rambo& rambo = SpawnHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
        Stick(c.h, c.v);
        Frames(2);
        EXPECT_EQ(rambo.isUsingHorizontal, c.horizontal);
        EXPECT_EQ(rambo.isUsingVerticalUp, c.up);
        EXPECT_EQ(rambo.isUsingVerticalDown, c.down);
        EXPECT_EQ(rambo.state, c.state);
        EXPECT_EQ(rambo.flagLookUp, c.up);
        Stick(0, 0);
        Frames(2);
    }
}

TEST_F(RamboMovementTest, RunningIsCappedAtTheMoveSpeedAndStopsAtOnce) {
    Rambo& rambo = SpawnHero();
    Stick(1, 0);
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        fastest = std::max(fastest, Velocity().x);
    }
    EXPECT_NEAR(Velocity().x, rambo.stats.MoveSpeed(), 1e-3f);
    EXPECT_LE(fastest, rambo.stats.MoveSpeed() + 1e-3f);
    EXPECT_GT(Position().x, 2.5f);  // about a second at 3.2 units/s
    EXPECT_TRUE(rambo.IsFacingRight());
    EXPECT_EQ(TrackName(0), rambo.move);

    // Half a push still runs at full speed: the cap, not the deflection, sets the pace.
    Stick(-0.5f, 0);
    Frames(30);
    EXPECT_NEAR(Velocity().x, -rambo.stats.MoveSpeed(), 1e-3f);
    EXPECT_FALSE(rambo.IsFacingRight());

    Stick(0, 0);
    Frames(2);
    EXPECT_EQ(rambo.state, PlayerState::Idle);
    EXPECT_FLOAT_EQ(Velocity().x, 0);
}

TEST_F(RamboMovementTest, WithoutStickTheSpeedCapKeepsTheWayTheHeroGoes) {
    Rambo& rambo = SpawnHero();
    Tap(Button::Jump);
    Frames(3);
    ASSERT_EQ(rambo.state, PlayerState::Jump);
    // Thrown left faster than it can run (a blast), with the stick at rest.
    rambo.Rigid()->SetVelocity({-8, Velocity().y});
    Frames(2);
    EXPECT_NEAR(Velocity().x, -rambo.stats.MoveSpeed(), 1e-3f);
}

TEST_F(RamboMovementTest, JumpsOnlyFromTheGround) {
    Rambo& rambo = SpawnHero();
    Tap(Button::Jump);
    Frames(3);
    EXPECT_EQ(rambo.state, PlayerState::Jump);
    EXPECT_FALSE(rambo.isGrounded);
    EXPECT_EQ(TrackName(0), rambo.jump);
    EXPECT_GT(Velocity().y, 0);

    // Near the top of the jump a second press does nothing.
    ASSERT_TRUE(RunUntil([&] { return Velocity().y < 1; }, 60));
    const float before = Velocity().y;
    Tap(Button::Jump);
    Frames(2);
    EXPECT_LT(Velocity().y, before);

    float peak = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            peak = std::max(peak, Position().y);
            return rambo.isGrounded && rambo.state == PlayerState::Idle;
        },
        120));
    EXPECT_GT(peak, 1.2f);  // higher than the hero's waist: clears crates and gaps
    EXPECT_LT(peak, 2.6f);
    EXPECT_EQ(TrackName(0), rambo.idle);
}

TEST_F(RamboMovementTest, CrouchingShrinksTheBodyBox) {
    Rambo& rambo = SpawnHero();
    engine::BoxCollider2D& box = *rambo.colliderBody;
    const float width = box.Size().x;
    Stick(0, -1);
    Frames(2);
    EXPECT_EQ(rambo.state, PlayerState::Crouch);
    EXPECT_EQ(TrackName(0), rambo.crouch);
    EXPECT_FLOAT_EQ(box.Offset().y, 0.4f);
    EXPECT_FLOAT_EQ(box.Size().y, 0.6f);
    EXPECT_FLOAT_EQ(box.Size().x, width);
    // Crouching holds still even with the stick pushed sideways.
    Stick(1, -1);
    Frames(10);
    EXPECT_EQ(rambo.state, PlayerState::Crouch);
    EXPECT_NEAR(Velocity().x, 0, 1e-4f);

    Stick(0, 0);
    Frames(2);
    EXPECT_EQ(rambo.state, PlayerState::Idle);
    EXPECT_FLOAT_EQ(box.Offset().y, 0.63f);
    EXPECT_FLOAT_EQ(box.Size().y, 1.09f);
}

TEST_F(RamboMovementTest, DownInTheAirLooksDownAndOnLandingCrouches) {
    Rambo& rambo = SpawnHero();
    Tap(Button::Jump);
    Frames(4);
    Stick(0, -1);
    Frames(2);
    EXPECT_EQ(rambo.state, PlayerState::Jump);
    EXPECT_TRUE(rambo.flagLookDown);
    EXPECT_EQ(TrackName(3), rambo.lookDown);
    ASSERT_TRUE(RunUntil([&] { return rambo.isGrounded; }, 120));
    Frames(1);
    EXPECT_EQ(rambo.state, PlayerState::Crouch);
    EXPECT_FALSE(rambo.flagLookDown);
    EXPECT_EQ(TrackName(3), "");
}

TEST_F(RamboMovementTest, StandsStillOnASlopeAndWalksUpIt) {
    Rambo& rambo = SpawnHero({13, 1.9f});
    Frames(30);
    ASSERT_TRUE(rambo.isGrounded);
    const engine::Vec2 rest = Position();
    Frames(120);
    EXPECT_NEAR(Position().x, rest.x, 1e-3f);
    EXPECT_NEAR(Position().y, rest.y, 2e-2f);
    EXPECT_EQ(rambo.state, PlayerState::Idle);

    Stick(1, 0);
    Frames(45);
    EXPECT_GT(Position().x, rest.x + 1);
    EXPECT_GT(Position().y, rest.y + 0.5f);
    EXPECT_TRUE(rambo.isGrounded);
}

TEST_F(RamboMovementTest, MouseAimIsAnchoredAtTheHerosShoulders) {
    auto& cameraObject = scene().CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 4;
    Rambo& rambo = SpawnHero({-3, 0.1f});
    Stick(1, 0);
    Frames(20);
    const auto anchor = engine.GetModule<engine::Input>()->AimAnchor();
    ASSERT_TRUE(anchor.has_value());
    const engine::Vec2 expected =
        camera.WorldToScreenPoint(rambo.aimParent->transform().Position());
    EXPECT_NEAR(anchor->x, expected.x, 1);
    EXPECT_NEAR(anchor->y, expected.y, 1);
    EXPECT_LT(anchor->x, 640);  // left of the screen's centre, where the hero is
}

// The attack stick sets the aim and the facing; it overrides the movement stick.
TEST_F(RamboMovementTest, AimTurnsTheAimParentAndFacesTheAim) {
    struct Case {
        float x, y, move;
        float rotation;
        bool right;
    };
    const Case cases[] = {
        {1, 0, 0, -90, true},        {-1, 0, 0, 90, false},
        {0, 1, 0, 0, false},  // x 0 keeps it
        {-0.7f, 0.7f, 1, 45, false}, {0.7f, -0.7f, -1, -135, true},
    };
    Rambo& rambo = SpawnHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim " << c.x << "," << c.y << " move " << c.move);
        Aim(c.x, c.y, false);
        Stick(c.move, 0);
        Frames(2);
        float rotation = rambo.aimParent->transform().Rotation();
        if (rotation > 180) rotation -= 360;
        EXPECT_NEAR(rotation, c.rotation, 0.5f);
        EXPECT_EQ(rambo.IsFacingRight(), c.right);
        EXPECT_EQ(rambo.groupTransformFlip->transform().LocalScale().x > 0, c.right);
    }
}

}  // namespace
