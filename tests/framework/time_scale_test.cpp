#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/time/time.h"
#include "framework/time_scale.h"
#include "support/headless_engine.h"

using engine::Time;
using framework::TimeScale;
using framework::TimeScaleReason;

namespace {

class TimeScaleTest : public testing_support::HeadlessEngineTest {
  protected:
    void TearDown() override {
        TimeScale::ReleaseAll();
        testing_support::HeadlessEngineTest::TearDown();
    }
};

TEST_F(TimeScaleTest, TheSlowestRequestHoldsUntilItIsReleased) {
    struct Step {
        bool request;
        TimeScaleReason reason;
        float scale, expected, expectedStep;
    };
    const Step steps[] = {
        {true, TimeScaleReason::SlowMotion, 0.2f, 0.2f, 0.004f},
        {true, TimeScaleReason::Pause, 0, 0, 0.004f},  // no step runs: the last one is kept
        {true, TimeScaleReason::VideoBreak, 0, 0, 0.004f},
        {false, TimeScaleReason::Pause, 0, 0, 0.004f},  // the video still holds
        {false, TimeScaleReason::VideoBreak, 0, 0.2f, 0.004f},
        {true, TimeScaleReason::SlowMotion, 0.5f, 0.5f, 0.01f},  // replaces the first
        {true, TimeScaleReason::Pause, 3, 0.5f, 0.01f},          // never faster than play
        {false, TimeScaleReason::SlowMotion, 0, 1, 0.02f},
        {false, TimeScaleReason::Pause, 0, 1, 0.02f},
        {false, TimeScaleReason::Pause, 0, 1, 0.02f},  // releasing twice is harmless
    };
    int i = 0;
    for (const Step& s : steps) {
        if (s.request)
            TimeScale::Request(s.reason, s.scale);
        else
            TimeScale::Release(s.reason);
        EXPECT_FLOAT_EQ(Time::timeScale(), s.expected) << "step " << i;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), s.expectedStep) << "step " << i;
        ++i;
    }
    TimeScale::Request(TimeScaleReason::Pause, 0);
    TimeScale::Request(TimeScaleReason::SlowMotion, 0.2f);
    TimeScale::ReleaseAll();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// A slow motion started by a physics step (a bullet's kill) leaves the frame's other steps as
// long as the first, and shortens the steps from the next frame on.
TEST_F(TimeScaleTest, AChangeDuringAFixedStepReachesThePhysicsAfterTheFrame) {
    struct Stepper : engine::Component {
        std::function<void()> onStep;
        std::vector<float> lengths;
        void FixedUpdate() override {
            lengths.push_back(Time::deltaTime());
            if (onStep) std::exchange(onStep, nullptr)();
        }
    };
    auto& stepper = scene().CreateObject("Stepper").AddComponent<Stepper>();
    Frames(2);  // 2/60 s: one step of 0.02 s, 0.0133 s left over
    ASSERT_EQ(stepper.lengths, std::vector<float>{0.02f});
    stepper.lengths.clear();
    stepper.onStep = [] { TimeScale::Request(TimeScaleReason::SlowMotion, 0.2f); };
    Frames(1);  // 0.03 s accumulated: one 0.02 s step, its request, and no 0.004 s catch-up
    EXPECT_EQ(stepper.lengths, std::vector<float>{0.02f});
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    stepper.lengths.clear();
    Frames(6);  // 6 × 1/300 s of play, plus the 0.01 s left: 7 steps of 0.004 s
    ASSERT_EQ(stepper.lengths.size(), 7u);
    for (float length : stepper.lengths) EXPECT_FLOAT_EQ(length, 0.004f);
}

}  // namespace
