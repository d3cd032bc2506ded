// Scene tests of bodies: transforms as the source of placement, body settings, movers, shapes
// following scale and hierarchy.
#include <gmock/gmock.h>

#include "engine/physics/polygon_decomposition.h"
#include "engine/time/time.h"
#include "physics_scene.h"

using namespace engine;
using physics_test::PhysicsScene;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

// Two clocks run in these tests. Frames(n) advances n/60 of a second, while physics moves in fixed
// steps of 0.02 s, so a single frame may contain no step. That is why checks that need a step wait
// two or three frames, or run one frame exactly one step long.
class BodyTest : public PhysicsScene {};

TEST_F(BodyTest, DynamicBodyWritesBackAndTransformMovesTeleportIt) {
    GameObject& holder = Object("holder", {10, 0});
    // The position is in world space: under a parent at x = 10 the crate's local x is 0, which the
    // check after the fall relies on.
    GameObject& crate = Object("crate", {10, 5}, &holder.transform());
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>();
    Rigidbody2D& rb = *crate.GetComponent<Rigidbody2D>();
    Frames(30);  // half a second of free fall
    // Free fall covers 0.5 * 9.81 * 0.5 * 0.5, about 1.23 units. Stepping only approximates the
    // curve, hence the wide tolerance.
    EXPECT_NEAR(crate.transform().Position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(crate.transform().LocalPosition().x, 0, 1e-4) << "written back in parent space";
    const float fallSpeed = rb.Velocity().y;
    EXPECT_LT(fallSpeed, -4.0f);

    crate.transform().SetPosition({-3, 20});  // game code places it
    Frames(2);
    EXPECT_NEAR(crate.transform().Position().x, -3, 1e-4);
    // At about 5 units/s the crate drops some 0.17 units in two frames, so it must still be close
    // to where it was placed.
    EXPECT_GT(crate.transform().Position().y, 19.8f);
    EXPECT_LT(rb.Velocity().y, fallSpeed) << "a teleport keeps the velocity";

    holder.transform().SetPosition({110, 0});  // moving the parent moves the body too
    Frames(2);
    // The parent moved by 100, from 10 to 110, which takes the crate from -3 to 97. Transform and
    // body must agree on it.
    EXPECT_NEAR(crate.transform().Position().x, 97, 1e-3);
    EXPECT_NEAR(rb.Position().x, 97, 1e-3);
}

TEST_F(BodyTest, GravityScaleDragAndForcesAct) {
    world().SetGravity({0, -10});
    Rigidbody2D& still = Body("still", {0, 0}, RigidbodyType2D::Dynamic);
    still.SetGravityScale(0);
    Rigidbody2D& light = Body("light", {5, 0}, RigidbodyType2D::Dynamic);
    Rigidbody2D& heavy = Body("heavy", {10, 0}, RigidbodyType2D::Dynamic);
    heavy.SetGravityScale(2);
    Rigidbody2D& dragged = Body("dragged", {15, 0}, RigidbodyType2D::Dynamic);
    dragged.SetLinearDrag(5);
    Frames(60);
    EXPECT_EQ(still.transform().Position().y, 0);
    // From rest, the distance fallen grows in proportion to gravity, so twice the scale gives
    // twice the drop.
    EXPECT_NEAR(heavy.transform().Position().y / light.transform().Position().y, 2, 0.05);
    // Both velocities are negative, so greater means slower. After a second the light body falls
    // at about 10 units/s, while a drag of 5 holds the other near 2, above the limit of -3.
    EXPECT_GT(dragged.Velocity().y, 0.3f * light.Velocity().y);

    // An impulse changes the velocity by impulse / mass at once; a force acts over one step.
    still.SetMass(2);
    still.AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(still.Velocity().x, 2, 1e-5);
    still.SetVelocity({});
    still.AddForce({100, 0});
    EXPECT_EQ(still.Velocity().x, 0) << "not before the step";
    Frames(3);
    // 100 * 0.02 / 2 is 1. Three frames hold at least two steps, so a force that was not cleared
    // after the first would give 2 or more.
    EXPECT_NEAR(still.Velocity().x, 100 * Time::fixedDeltaTime() / 2, 1e-4);

    // Automatic mass: area times density (triggers weigh nothing).
    GameObject& go = Object("auto", {20, 0});
    Rigidbody2D& autoMass = go.AddComponent<Rigidbody2D>();
    go.AddComponent<BoxCollider2D>(Vec2{2, 1}).SetDensity(3);
    go.AddComponent<CircleCollider2D>(3.0f).SetTrigger(true);
    EXPECT_FLOAT_EQ(autoMass.Mass(), 1) << "mass 1 unless automatic";
    // The box has area 2 and density 3, which makes 6. The trigger circle is far larger and would
    // show at once if it were counted.
    autoMass.SetUseAutoMass(true);
    EXPECT_NEAR(autoMass.Mass(), 6, 1e-4);
}

TEST_F(BodyTest, FrozenAxesAndRotationHoldAgainstPushes) {
    world().SetGravity({});
    Rigidbody2D& pinned = Body("pinned", {0, 0}, RigidbodyType2D::Dynamic);
    pinned.SetConstraints(kFreezePositionX | kFreezeRotation);
    // The offset of 0.3 makes the hit land off centre, so a body free to rotate would be set
    // spinning.
    Rigidbody2D& ram = Body("ram", {-3, 0.3f}, RigidbodyType2D::Dynamic);
    ram.SetVelocity({8, 0});
    Frames(60);
    EXPECT_EQ(pinned.transform().Position().x, 0);
    EXPECT_EQ(pinned.transform().Rotation(), 0);
    // Unit boxes touch when the ram is at -1. Unhindered, 8 units/s for a second would have taken
    // it to about 5.
    EXPECT_LT(ram.transform().Position().x, -0.9f) << "it met the pinned body";

    pinned.SetVelocity({0, 2});  // the free axis still moves
    Frames(30);
    EXPECT_NEAR(pinned.transform().Position().y, 1, 0.05f);
    pinned.transform().SetPosition({4, 0});  // and game code may still place it
    Frames(3);
    // Constraints hold against the solver, not against the transform, so the new x is kept
    // exactly.
    EXPECT_EQ(pinned.transform().Position().x, 4);
}

TEST_F(BodyTest, BodyTypeSwitchesAtRunTimeAsACoinDoes) {
    auto& ground = Wall("ground", {0, -0.5f}, {20, 1});
    Log(ground);
    GameObject& coin = Object("coin", {0, 1});
    Rigidbody2D& rb = coin.AddComponent<Rigidbody2D>();
    auto& col = coin.AddComponent<CircleCollider2D>(0.2f);
    // With the default mass of 1, one step of 0.02 s turns this force into a velocity of (0.8, 5).
    rb.AddForce({40, 250});  // a burst up and sideways, over one step
    Frames(120);
    // Take() is expected to return only what was logged since the last call, so the later checks
    // list new events alone. ASSERT is used because the rest makes sense only if the coin has
    // landed.
    ASSERT_THAT(Take(), ElementsAre("ground CollisionEnter coin"));
    ASSERT_GT(coin.transform().Position().x, 0.5f);
    EXPECT_NEAR(coin.transform().Position().y, 0.2f, 0.03f);

    // Collected by a magnet: kinematic, a trigger, flown by its transform.
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    col.SetTrigger(true);
    // No frame has run since the switch: the solid contact ends as the collider changes, and the
    // trigger contact begins in a later step.
    EXPECT_THAT(Take(), ElementsAre("ground CollisionExit coin"));
    rb.SetVelocity({});
    Rigidbody2D& hero = Body("hero", {6, 1.5f}, RigidbodyType2D::Dynamic);
    hero.SetGravityScale(0);
    Log(hero);
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("ground TriggerEnter coin")) << "still on the ground";
    // Stops at the first logged event, here the coin leaving the ground. The cap of 40 frames
    // keeps a missing event from looping forever; at 25 units/s it still allows over 16 units of
    // flight.
    for (int i = 0; i < 40 && log.empty(); ++i) {
        const Vec2 p = coin.transform().Position();
        coin.transform().SetPosition(
            Vec2::MoveTowards(p, hero.transform().Position(), 25 * Time::deltaTime()));
        Frames(1);
    }
    EXPECT_THAT(Take(), UnorderedElementsAre("ground TriggerExit coin"));
    // The same flight goes on until the next event, which must be the hero's.
    for (int i = 0; i < 40 && log.empty(); ++i) {
        const Vec2 p = coin.transform().Position();
        coin.transform().SetPosition(
            Vec2::MoveTowards(p, hero.transform().Position(), 25 * Time::deltaTime()));
        Frames(1);
    }
    EXPECT_THAT(Take(), ElementsAre("hero TriggerEnter coin"));
}

TEST_F(BodyTest, SimulatedOffLeavesTheBodyToItsTransform) {
    Rigidbody2D& rb = Body("hero", {0, 5}, RigidbodyType2D::Dynamic);
    rb.SetSimulated(false);
    Frames(30);
    EXPECT_EQ(rb.transform().Position().y, 5);
    // Switching the body off takes its collider along, so world queries no longer find it either.
    EXPECT_FALSE(rb.GetComponent<Collider2D>()->IsSimulated());
    EXPECT_EQ(world().OverlapPoint({0, 5}), nullptr);
    rb.SetSimulated(true);
    Frames(30);
    // Half a second of fall from 5 ends near 3.8, so the body is live again.
    EXPECT_LT(rb.transform().Position().y, 4.0f);
}

TEST_F(BodyTest, MovePositionCarriesRidersUpAndSideways) {
    // The platform's top is at 0.25, exactly where the underside of the unit-sized rider starts.
    Rigidbody2D& platform = Body("platform", {0, 0}, RigidbodyType2D::Kinematic, {4, 0.5f});
    Rigidbody2D& rider = Body("rider", {0, 0.75f}, RigidbodyType2D::Dynamic);
    rider.SetFreezeRotation(true);
    Frames(30);
    // Measured after settling, since resting contacts may leave a small gap or overlap; later
    // checks compare against this value instead of an ideal one.
    const float gap = rider.transform().Position().y - platform.transform().Position().y;

    // Sideways at 1.5 units/s for a second, then up at 1 unit/s.
    auto move = [&](Vec2 velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            // The target is meant for the next step, so each call is followed by a frame of
            // exactly one step. Fifty steps of 1.5 * 0.02 add up to 1.5 units.
            platform.MovePosition(platform.Position() + velocity * Time::fixedDeltaTime());
            engine.Frame(Time::fixedDeltaTime());  // one step per frame
        }
    };
    move({1.5f, 0}, 50);
    EXPECT_NEAR(platform.transform().Position().x, 1.5f, 1e-3);
    EXPECT_NEAR(rider.Velocity().x, 1.5f, 0.05f) << "friction carries it along";
    // The rider slips until friction has brought it up to speed, so it may lag behind the
    // platform's 1.5.
    EXPECT_GT(rider.transform().Position().x, 1.0f);
    move({0, 1}, 30);
    EXPECT_NEAR(platform.transform().Position().y, 0.6f, 1e-3);
    EXPECT_NEAR(rider.transform().Position().y - platform.transform().Position().y, gap, 0.02f)
        << "stands on it going up";
    EXPECT_NEAR(rider.Velocity().y, 1, 0.05f);
    EXPECT_EQ(platform.Velocity(), Vec2{}) << "a move is not a velocity";
}

TEST_F(BodyTest, LiftMovedByItsTransformKeepsItsRiderOnTop) {
    Rigidbody2D& lift = Body("lift", {0, 0}, RigidbodyType2D::Kinematic, {3, 0.5f});
    Rigidbody2D& rider = Body("rider", {0, 0.75f}, RigidbodyType2D::Dynamic);
    Frames(30);
    for (int i = 0; i < 120; ++i) {  // 1 unit/s, as a lift moves each frame
        // The move comes once per frame, not once per step, so steps see uneven jumps. After 120
        // frames the lift is at 2 and the rider should be at 0.75 + 2.
        lift.transform().Translate({0, 1.0f / 60});
        Frames(1);
    }
    EXPECT_NEAR(lift.transform().Position().y, 2, 1e-3);
    EXPECT_NEAR(rider.transform().Position().y, 2.75f, 0.05f);
}

TEST_F(BodyTest, MirroringMirrorsColliderOffsetsAndShapes) {
    GameObject& unit = Object("unit", {0, 0});
    unit.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& gun = unit.AddComponent<CircleCollider2D>(0.25f, Vec2{1, 0});
    // A wedge pointing right: solid at (0.5, 1.4), empty at (-0.5, 1.4).
    auto& wedge =
        unit.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 1}, {1, 1.5f}, {0, 2}});
    Frames(2);
    EXPECT_TRUE(gun.OverlapPoint({1, 0}));
    EXPECT_TRUE(wedge.OverlapPoint({0.5f, 1.4f}));

    // A negative x scale reflects shapes and offsets. It also reverses the order of the polygon's
    // corners, which the collider has to cope with.
    unit.transform().SetLocalScale({-1, 1});  // facing left
    Frames(2);
    EXPECT_FALSE(gun.OverlapPoint({1, 0}));
    EXPECT_TRUE(gun.OverlapPoint({-1, 0}));
    EXPECT_FALSE(wedge.OverlapPoint({0.5f, 1.4f}));
    EXPECT_TRUE(wedge.OverlapPoint({-0.5f, 1.4f}));
    // A circle meets the mirrored wedge only on its new side, and only once it reaches it.
    EXPECT_TRUE(wedge.OverlapCircle({-1.5f, 1.5f}, 0.6f));
    // The mirrored tip is at (-1, 1.5), 0.5 away from this centre: a radius of 0.6 reaches it and
    // 0.4 does not.
    EXPECT_FALSE(wedge.OverlapCircle({-1.5f, 1.5f}, 0.4f));
    EXPECT_FALSE(wedge.OverlapCircle({1.5f, 1.5f}, 0.6f));
    EXPECT_NEAR(gun.Bounds().Center().x, -1, 1e-4);
    // The size stays positive under the negative scale: twice the radius of 0.25.
    EXPECT_NEAR(gun.Bounds().Size().x, 0.5f, 1e-4);
}

TEST_F(BodyTest, CollidersFollowTheNearestBodyUpTheirParentChain) {
    GameObject& hero = Object("hero", {0, 10});
    Rigidbody2D& rb = hero.AddComponent<Rigidbody2D>();
    GameObject& sensor = Object("sensor", {0, 11}, &hero.transform());
    auto& melee = sensor.AddComponent<BoxCollider2D>();
    // The link is there as soon as the component is added, with no frame in between.
    EXPECT_EQ(melee.AttachedRigidbody(), &rb);
    GameObject& loose = Object("loose", {5, 11});
    auto& pickup = loose.AddComponent<CircleCollider2D>();
    EXPECT_EQ(pickup.AttachedRigidbody(), nullptr);

    loose.transform().SetParent(&hero.transform());  // now carried
    EXPECT_EQ(pickup.AttachedRigidbody(), &rb);
    Frames(30);
    // It started at 11 and falls with the hero, though it has no body of its own.
    EXPECT_LT(loose.transform().Position().y, 10.5f);
    EXPECT_TRUE(pickup.OverlapPoint(loose.transform().Position()));
    EXPECT_TRUE(melee.OverlapPoint(sensor.transform().Position()));

    // Only the component is destroyed, not its object. The checks wait a frame for the removal to
    // take effect.
    scene().Destroy(rb);  // the colliders stay and become static
    Frames(1);
    EXPECT_EQ(melee.AttachedRigidbody(), nullptr);
    const float y = sensor.transform().Position().y;
    Frames(30);
    // Compared exactly, because a static collider must not move at all.
    EXPECT_EQ(sensor.transform().Position().y, y);
    EXPECT_TRUE(melee.IsSimulated());
    EXPECT_TRUE(melee.OverlapPoint(sensor.transform().Position()));
}

TEST_F(BodyTest, ABodyAddedLaterTakesOverTheCollidersBelowIt) {
    GameObject& crate = Object("crate", {0, 5});
    auto& box = crate.AddComponent<BoxCollider2D>();
    Frames(5);
    EXPECT_EQ(crate.transform().Position().y, 5) << "static without a body";
    Rigidbody2D& rb = crate.AddComponent<Rigidbody2D>();
    // Adding the body claims a collider that already existed, so the order in which the two are
    // added does not matter.
    EXPECT_EQ(box.AttachedRigidbody(), &rb);
    Frames(30);
    EXPECT_LT(crate.transform().Position().y, 4.5f);
}

TEST_F(BodyTest, RotationsAreInDegreesAndTorqueTurnsDynamicBodies) {
    world().SetGravity({});
    Rigidbody2D& wheel = Body("wheel", {0, 0}, RigidbodyType2D::Dynamic);
    // Any drag would slow the spin, and neither the speed nor the final angle would come out at
    // 90.
    wheel.SetAngularDrag(0);
    wheel.SetAngularVelocity(90);
    Frames(60);
    EXPECT_NEAR(wheel.AngularVelocity(), 90, 1e-3);
    // One step turns the wheel by 1.8 degrees, so the tolerance of 2 allows for being a step off.
    EXPECT_NEAR(wheel.transform().Rotation(), 90, 2);

    // A unit box of mass 1 has inertia 1/6: an angular impulse of 1 spins it at 6 rad/s.
    Rigidbody2D& crate = Body("crate", {5, 0}, RigidbodyType2D::Dynamic);
    crate.AddTorque(1, ForceMode2D::Impulse);
    // 6 rad/s is about 344 degrees per second, the unit this interface reports.
    EXPECT_NEAR(crate.AngularVelocity(), 6 * kRad2Deg, 0.5f);

    // A kinematic door turns to an angle over one step and stays there; SetRotation is at once.
    Rigidbody2D& door = Body("door", {10, 0}, RigidbodyType2D::Kinematic, {0.2f, 2});
    door.MoveRotation(90);
    EXPECT_EQ(door.transform().Rotation(), 0) << "not before the step";
    engine.Frame(Time::fixedDeltaTime());
    EXPECT_NEAR(door.transform().Rotation(), 90, 1e-3);
    EXPECT_EQ(door.AngularVelocity(), 0);
    // The door is 0.2 wide and 2 high. Turned by 90 degrees it spans x from 9 to 11, so this point
    // is inside; upright it would not be.
    EXPECT_TRUE(door.GetComponent<Collider2D>()->OverlapPoint({10.9f, 0}));
    door.SetRotation(0);
    EXPECT_EQ(door.transform().Rotation(), 0);
    EXPECT_TRUE(door.GetComponent<Collider2D>()->OverlapPoint({10, 0.9f}));
}

TEST_F(BodyTest, AStaticBodyMovedUnderASleepingOneWakesIt) {
    Rigidbody2D& shelf = Body("shelf", {0, 0}, RigidbodyType2D::Static, {4, 0.5f});
    Rigidbody2D& box = Body("box", {0, 0.75f}, RigidbodyType2D::Dynamic);
    Frames(90);
    // The box has to be asleep first, otherwise the fall below would prove nothing about waking.
    ASSERT_FALSE(box.IsAwake());
    shelf.transform().SetPosition({0, -5});  // pulled away: the box must fall
    Frames(30);
    // A box left asleep would hang at about 0.75; half a second of falling takes it below 0.
    EXPECT_LT(box.transform().Position().y, 0.0f);
}

TEST_F(BodyTest, CapsuleAndConcavePolygonCollideWhereTheirShapesAre) {
    // A U-shaped cup: a ball dropped into it comes to rest inside, on its floor.
    GameObject& cup = Object("cup", {0, 0});
    // The outline is concave: a floor 0.5 thick between two walls that reach up to 2. Treated as
    // its convex hull, it would be closed on top and hold the pill above 2.
    cup.AddComponent<PolygonCollider2D>(std::vector<Vec2>{
        {-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    GameObject& pill = Object("pill", {0, 3});
    pill.AddComponent<Rigidbody2D>();
    // The capsule is 1 high, so standing on the floor at 0.5 its centre is near 1.0, between the
    // two limits checked below.
    pill.AddComponent<CapsuleCollider2D>(Vec2{0.5f, 1.0f});
    Frames(120);
    EXPECT_NEAR(pill.transform().Position().x, 0, 0.3f);
    EXPECT_LT(pill.transform().Position().y, 1.4f) << "fell into the notch";
    EXPECT_GT(pill.transform().Position().y, 0.7f) << "stands on the floor of the cup";
}

}  // namespace
