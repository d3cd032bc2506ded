#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What the physics world looks like, as plain shapes in world units for any renderer to draw
// (outlines; triggers drawn fainter). Filled by PhysicsWorld::CollectDebugDraw.
struct PhysicsDebugDraw {
    enum class BodyKind : uint8_t { Static, Kinematic, Dynamic, Sleeping };

    struct Shape {
        // A polygon (closed) or an edge chain (open); empty for a circle.
        std::vector<Vec2> points;
        bool closed = true;
        // Circles: centre, radius and the body's angle (radians) for a spoke.
        Vec2 center;
        float radius = 0;
        float angle = 0;
        BodyKind kind = BodyKind::Static;
        bool trigger = false;
        int layer = 0;
        Color color;
    };

    std::vector<Shape> shapes;
    std::vector<Vec2> contactPoints;  // points of touching solid contacts

    void Clear() {
        shapes.clear();
        contactPoints.clear();
    }
    // The outline colour used for a kind of body.
    static Color ColorFor(BodyKind kind, bool trigger);
    static constexpr Color kContactColor{1, 0.2f, 0.2f, 1};
};

}  // namespace engine
