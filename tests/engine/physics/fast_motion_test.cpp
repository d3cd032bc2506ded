// Fast bullets against a thin wall: every way a bullet can be moved must meet the wall.
#include <gmock/gmock.h>

#include "engine/time/time.h"
#include "physics_scene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Moves its object along its right axis every frame, as ordinary bullets fly.
class FlyByTransform : public Component {
  public:
    explicit FlyByTransform(float speed) : speed_(speed) {}
    void Update() override {
        // At speed 60 and 1/60 s per frame this jumps 1 unit at a time, ten times the wall's
        // thickness, without telling the body a velocity.
        transform().Translate(transform().Right() * speed_ * Time::deltaTime());
    }

  private:
    float speed_;
};

// The two Dynamic drives differ only in the collision detection mode; the two Kinematic ones in
// whether the body's velocity or the transform moves the bullet.
enum class Drive { DynamicVelocity, DynamicContinuous, KinematicVelocity, KinematicTransform };

struct FastCase {
    const char* name;
    Drive drive;
    bool bulletTrigger, wallTrigger;
    // Units per second: 60 gives 1.2 per fixed step and 90 gives 1.8, while bullet and wall
    // together are only 0.3 long, so checking end positions alone could miss the wall.
    float speed;
    friend void PrintTo(const FastCase& f, std::ostream* os) { *os << f.name; }
};

class FastBullets : public PhysicsScene, public testing::WithParamInterface<FastCase> {};

TEST_P(FastBullets, NeverPassThroughAWallATenthOfAUnitThick) {
    const FastCase& f = GetParam();
    auto& wall = Wall("wall", {10, 0}, {0.1f, 4}, f.wallTrigger);
    Log(wall);
    const bool kinematic =
        f.drive == Drive::KinematicVelocity || f.drive == Drive::KinematicTransform;
    Rigidbody2D& bullet =
        Body("bullet", {0, 0}, kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic,
             {0.2f, 0.05f}, f.bulletTrigger);
    bullet.SetGravityScale(0);
    if (f.drive == Drive::DynamicContinuous)
        bullet.SetCollisionDetection(CollisionDetectionMode2D::Continuous);
    if (f.drive == Drive::KinematicTransform)
        bullet.gameObject().AddComponent<FlyByTransform>(f.speed);
    else
        bullet.SetVelocity({f.speed, 0});
    Log(bullet);

    // One second is ample: at 60 units/s an unhindered bullet would end far beyond the wall at x
    // 10.
    Frames(60);
    const bool trigger = f.bulletTrigger || f.wallTrigger;
    // Exactly one enter, so neither a miss nor a second report of the same touch passes. One
    // trigger on either side makes it a trigger contact.
    EXPECT_EQ(Count(trigger ? "wall TriggerEnter bullet" : "wall CollisionEnter bullet"), 1);
    EXPECT_EQ(Count(trigger ? "bullet TriggerEnter wall" : "bullet CollisionEnter wall"), 1);
    // Triggers don't block, so only solid pairs have a position to check.
    if (!trigger) {
        EXPECT_LT(bullet.transform().Position().x, 10.0f) << "stopped by the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, FastBullets,
    testing::Values(
        FastCase{"DynamicSolid", Drive::DynamicVelocity, false, false, 60},
        FastCase{"DynamicSolidContinuous", Drive::DynamicContinuous, false, false, 60},
        FastCase{"DynamicTrigger", Drive::DynamicVelocity, true, false, 60},
        FastCase{"DynamicIntoTriggerWall", Drive::DynamicVelocity, false, true, 60},
        FastCase{"KinematicTriggerVelocity", Drive::KinematicVelocity, true, false, 60},
        FastCase{"KinematicTriggerByTransform", Drive::KinematicTransform, true, false, 60},
        FastCase{"KinematicTriggerByTransformFaster", Drive::KinematicTransform, true, false, 90},
        FastCase{"DynamicTriggerFaster", Drive::DynamicVelocity, true, false, 90},
        FastCase{"DynamicSolidFaster", Drive::DynamicVelocity, false, false, 90}),
    [](const testing::TestParamInfo<FastCase>& p) { return p.param.name; });

TEST_F(PhysicsScene, SweptTouchEndsWithAnExitOnTheNextStep) {
    auto& wall = Wall("wall", {10, 0}, {0.1f, 4}, true);
    Log(wall);
    Rigidbody2D& bullet = Body("bullet", {0, 0}, RigidbodyType2D::Kinematic, {0.2f, 0.05f}, true);
    bullet.SetVelocity({60, 0});
    std::vector<std::string> seen;
    // Running frame by frame and prefixing the index shows when each entry came. The bullet's tip
    // needs 9.85 units to reach the wall, which at 1.2 per step falls in the ninth step.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        for (auto& e : Take()) seen.push_back(std::to_string(i) + " " + e);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_THAT(seen[0], testing::EndsWith("wall TriggerEnter bullet"));
    EXPECT_THAT(seen[1], testing::EndsWith("wall TriggerExit bullet"));
    // The first three characters hold the frame index, as in "10 ". A frame is shorter than a
    // fixed step and holds at most one, so different frames mean different steps.
    EXPECT_NE(seen[0].substr(0, 3), seen[1].substr(0, 3)) << "the exit comes a step later";
}

}  // namespace
