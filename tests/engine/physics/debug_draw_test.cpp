/*
 * Builds a scene of an edge line, a dynamic box and a trigger circle, lets it settle, and checks
 * the shapes and contact points that the physics world collects for drawing.
 */
#include "engine/physics/physics_debug_draw.h"

#include <gmock/gmock.h>

#include "physics_scene.h"

using namespace engine;
using physics_test::PhysicsScene;
using Kind = PhysicsDebugDraw::BodyKind;

namespace {

TEST_F(PhysicsScene, DebugDrawListsEveryShapeWithItsKindAndTheContactPoints) {
    GameObject& ground = Object("ground", {0, 0});
    ground.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {0, 0}, {5, 1}});
    Body("crate", {0, 0.6f}, RigidbodyType2D::Dynamic);
    GameObject& zone = Object("zone", {3, 3});
    zone.SetLayer(5);
    zone.AddComponent<CircleCollider2D>(1.5f).SetTrigger(true);
    Frames(30);

    EXPECT_EQ(world().ColliderCount(), 3u);
    PhysicsDebugDraw draw;
    world().CollectDebugDraw(draw);
    ASSERT_EQ(draw.shapes.size(), 3u) << "an edge line is drawn once";
    // The shapes are read by index, in the order their colliders were added: edge, crate, zone.
    // Adding a collider earlier in the scene would shift them.
    const auto& edge = draw.shapes[0];
    EXPECT_FALSE(edge.closed);
    EXPECT_EQ(edge.points.size(), 3u);
    EXPECT_EQ(edge.kind, Kind::Static);
    const auto& crate = draw.shapes[1];
    EXPECT_EQ(crate.points.size(), 4u);
    EXPECT_TRUE(crate.closed);
    EXPECT_EQ(crate.kind, Kind::Dynamic);
    const auto& circle = draw.shapes[2];
    EXPECT_TRUE(circle.trigger);
    EXPECT_EQ(circle.layer, 5);
    EXPECT_EQ(circle.center, (Vec2{3, 3}));
    EXPECT_EQ(circle.radius, 1.5f);
    EXPECT_LT(circle.color.a, crate.color.a) << "triggers are fainter";
    EXPECT_EQ(draw.contactPoints.size(), 2u) << "the crate resting on the edge";

    Frames(60);  // the crate falls asleep
    draw.Clear();
    world().CollectDebugDraw(draw);
    // Sleep is reported as a kind of its own, so the same dynamic body changes kind without any
    // change to its type.
    EXPECT_EQ(draw.shapes[1].kind, Kind::Sleeping);
}

}  // namespace
