#include <gtest/gtest.h>

#include "engine/input/stick_math.h"

using namespace engine;

namespace {

struct DeadZoneCase {
    Vec2 in;
    float deadZone;
    Vec2 out;
};

TEST(StickMath, RadialDeadZoneRescalesTheRestOfTheTravel) {
    const DeadZoneCase cases[] = {
        {{0, 0}, 0.2f, {0, 0}},
        {{0.1f, -0.1f}, 0.2f, {0, 0}},       // inside
        {{0.2f, 0}, 0.2f, {0, 0}},           // exactly on the edge reads nothing
        {{0.6f, 0}, 0.2f, {0.5f, 0}},        // half of the remaining travel
        {{0, -1}, 0.2f, {0, -1}},            // the rim is full deflection
        {{0.6f, 0.8f}, 0.2f, {0.6f, 0.8f}},  // direction kept on a diagonal
        {{2, 0}, 0.2f, {1, 0}},              // never beyond length 1
        {{0.3f, 0.4f}, 0, {0.3f, 0.4f}},     // no dead zone: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.in.x << ", " << c.in.y << ") dz " << c.deadZone);
        const Vec2 out = ApplyDeadZone(c.in, c.deadZone);
        EXPECT_NEAR(out.x, c.out.x, 1e-6);
        EXPECT_NEAR(out.y, c.out.y, 1e-6);
    }
}

TEST(StickMath, DragIsMeasuredInRadiiWithScreenYFlipped) {
    const struct {
        Vec2 drag;
        float radius;
        Vec2 out;
    } cases[] = {
        {{0, -50}, 100, {0, 0.5f}},  // dragging up the screen pushes the stick up
        {{300, 0}, 100, {1, 0}},     // beyond the rim: clamped
        {{-30, 40}, 100, {-0.3f, -0.4f}},
        {{10, 10}, 0, {0, 0}},  // a degenerate stick reads nothing
    };
    for (const auto& c : cases) {
        const Vec2 out = StickFromDrag(c.drag, c.radius, 0);
        EXPECT_NEAR(out.x, c.out.x, 1e-6);
        EXPECT_NEAR(out.y, c.out.y, 1e-6);
    }
}

}  // namespace
