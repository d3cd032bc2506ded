/*
 * Checks how a key's curve turns the time fraction between two keys into a value fraction, then
 * how a timeline and a whole animation use such curves. The first tests call the curve directly.
 * The later ones read the "curves" animation of the shared test rig and apply it to a skeleton,
 * which has to be reset to its base pose before each application.
 */
#include <gtest/gtest.h>

#include "engine/animation/curve.h"
#include "engine/animation/rig_data.h"
#include "engine/animation/skeleton.h"
#include "test_rig.h"

using namespace engine;

namespace {

struct CurveCase {
    const char* what;
    KeyCurve curve;
    float t;
    float expected;
};

// The overshoot case by hand: with both control x at 0.5, time 0.5 falls at curve parameter 0.5,
// where y = 0.375 * (1.6 + 1.6) + 0.125 = 1.325. Values above 1 are therefore kept, not clamped.
// Control x of -1 and 2 become 0 and 1, which makes x equal y and the curve linear.
TEST(CurveTest, MapsTimeFractionToValueFraction) {
    const CurveCase cases[] = {
        {"linear middle", KeyCurve::Linear(), 0.3f, 0.3f},
        {"stepped holds until the next key", KeyCurve::Stepped(), 0.99f, 0},
        {"stepped reaches the next key at its time", KeyCurve::Stepped(), 1, 1},
        {"ease-in-out is symmetric", KeyCurve::Bezier(0.42f, 0, 0.58f, 1), 0.5f, 0.5f},
        {"ease-in starts slowly", KeyCurve::Bezier(0.42f, 0, 1, 1), 0.25f, 0.0935f},
        {"ease-out starts fast", KeyCurve::Bezier(0, 0, 0.58f, 1), 0.25f, 0.3781f},
        {"diagonal controls are linear", KeyCurve::Bezier(0.25f, 0.25f, 0.75f, 0.75f), 0.7f, 0.7f},
        {"overshooting control y", KeyCurve::Bezier(0.5f, 1.6f, 0.5f, 1.6f), 0.5f, 1.325f},
        {"control x outside 0…1 is clamped", KeyCurve::Bezier(-1, 0, 2, 1), 0.5f, 0.5f},
        {"before the key", KeyCurve::Bezier(0.42f, 0, 0.58f, 1), -0.5f, 0},
        {"after the key", KeyCurve::Bezier(0.42f, 0, 0.58f, 1), 1.5f, 1},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Apply(c.t), c.expected, 2e-3f) << c.what;
}

TEST(CurveTest, BezierIsMonotonicForMonotonicControls) {
    const KeyCurve c = KeyCurve::Bezier(0.9f, 0.1f, 0.1f, 0.9f);
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
        const float v = c.Apply(static_cast<float>(i) / 100);
        // The small slack lets rounding noise through but not a real step back.
        EXPECT_GE(v, last - 1e-6f) << i;
        last = v;
    }
    EXPECT_NEAR(last, 1, 1e-6f);
}

// The "curves" animation keys body rotation 0 →(linear) 10 →(stepped) 20 →(ease) 30 at 0, 1, 2, 3
// s.
TEST(CurveTest, TimelineInterpolatesEachSegmentWithItsOwnCurve) {
    const Animation* a = animation_test::TestRig()->FindAnimation("curves");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->Duration(), 3) << "duration defaults to the last key";
    const CurveTimeline& t = a->Timelines().curves.at(0);
    // Times before the first key and after the last take that key's angle. At 2.25 s the eased
    // segment gives 21.824, where a linear one would give 22.5.
    const struct {
        float time, angle;
    } cases[] = {{-1, 0}, {0, 0},     {0.5f, 5},        {1, 10}, {1.5f, 10}, {1.999f, 10},
                 {2, 20}, {2.5f, 25}, {2.25f, 21.824f}, {3, 30}, {9, 30}};
    for (const auto& c : cases) {
        // A value no key produces, so an Evaluate that wrote nothing would fail the check.
        float v = -99;
        t.Evaluate(c.time, &v);
        EXPECT_NEAR(v, c.angle, 0.02f) << "at " << c.time;
    }
}

TEST(CurveTest, AppliedRotationIsAddedToTheSetupRotation) {
    Skeleton s(animation_test::TestRig());
    const Animation* a = s.Data().FindAnimation("curves");
    s.ResetToBasePose();
    a->Apply(s, 0.5f, 1, {});
    EXPECT_FLOAT_EQ(s.FindBone("body")->Rotation(), 5);
    // Without this reset the half-weight application would start from the 5 degrees left by the
    // first one, not from the setup pose.
    s.ResetToBasePose();
    a->Apply(s, 0.5f, 0.5f, {});
    EXPECT_FLOAT_EQ(s.FindBone("body")->Rotation(), 2.5f) << "half weight from the setup pose";
}

}  // namespace
