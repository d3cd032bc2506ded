/*
 * Drives coroutine routines through whole engine frames and checks in which frame and phase each
 * step resumes. Runner logs a name and frame number per step, and many tests compare that log. A
 * frame lasts 1/60 second here, so 0.5 seconds is 30 frames. Starting a routine runs it at once up
 * to its first wait; after that it can be ended through its handle or by deactivating or
 * destroying its object.
 */
#include <gmock/gmock.h>

#include "engine/time/time.h"
#include "support/headless_engine.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::HeadlessEngineTest;

namespace {

// Records the frame at which each step of its routines resumes.
struct Runner : Component {
    std::vector<std::string> log;
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::frameCount()));
    }
    Routine Waits(float scaled) {
        Mark("begin");
        co_await Wait(scaled);
        Mark("scaled");
    }
    Routine Realtime(float seconds) {
        co_await WaitRealtime(seconds);
        Mark("real");
    }
    Routine Frames() {
        co_await NextFrame();
        Mark("next");
        co_await EndOfFrame();
        Mark("end");
    }
    Routine Inner() {
        Mark("inner");
        co_await Wait(0.1f);
        Mark("inner-done");
    }
    Routine Outer() {
        co_await Inner();
        Mark("outer");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            Mark("tick");
        }
    }
    // These entries mark the late phase of each frame, which shows that "end" comes after it.
    // Tests that do not need them filter them out.
    void LateUpdate() override { log.push_back("late@" + std::to_string(Time::frameCount())); }
};

class RoutineTest : public HeadlessEngineTest {
  protected:
    Runner& MakeRunner() { return scene().CreateObject("r").AddComponent<Runner>(); }
    // Takes the vector by value, so the runner's own log keeps its entries.
    static std::vector<std::string> Without(std::vector<std::string> v, const std::string& prefix) {
        std::erase_if(v, [&](const std::string& s) { return s.starts_with(prefix); });
        return v;
    }
};

TEST_F(RoutineTest, ScaledWaitRunsToTheFirstWaitAtOnceAndResumesOnTime) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Waits(0.5f));
    EXPECT_THAT(r.log, ElementsAre("begin@0"));
    Frames(29);
    EXPECT_THAT(Without(r.log, "late"), ElementsAre("begin@0"));
    Frames(1);
    EXPECT_THAT(Without(r.log, "late"), ElementsAre("begin@0", "scaled@30"));
}

TEST_F(RoutineTest, ScaledWaitHonoursPauseAndSlowMotionWhileRealtimeDoesNot) {
    struct Case {
        float scale;
        int framesForHalfSecond;  // -1: never within the run
    };
    // At scale 0.2, half a scaled second takes 0.5 / 0.2 = 2.5 real seconds or 150 frames, which
    // the 200 frames run below cover.
    for (const Case c : {Case{1, 30}, Case{0.2f, 150}, Case{0, -1}}) {
        // Clearing removes the previous case's runner, but the frame count goes on, so expected
        // frames are offsets from start.
        Engine::Current().ActiveScene().Clear();
        Runner& r = MakeRunner();
        Time::SetTimeScale(c.scale);
        const uint64_t start = Time::frameCount();
        r.StartRoutine(r.Waits(0.5f));
        r.StartRoutine(r.Realtime(0.5f));
        Frames(200);
        const auto log = Without(r.log, "late");
        const std::string real = "real@" + std::to_string(start + 30);
        EXPECT_NE(std::find(log.begin(), log.end(), real), log.end()) << "scale " << c.scale;
        const bool resumed =
            std::any_of(log.begin(), log.end(), [](auto& s) { return s.starts_with("scaled@"); });
        if (c.framesForHalfSecond < 0) {
            EXPECT_FALSE(resumed) << "paused routines never resume";
        } else {
            const std::string scaled = "scaled@" + std::to_string(start + c.framesForHalfSecond);
            EXPECT_NE(std::find(log.begin(), log.end(), scaled), log.end()) << "scale " << c.scale;
        }
    }
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateAndEndOfFrameAfterLateUpdate) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Frames());
    Frames(2);
    // Started before frame 1, so frame 1 is its next frame.
    EXPECT_THAT(r.log, ElementsAre("next@1", "late@1", "end@1", "late@2"));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Outer());
    Frames(6);
    // The 0.1 second wait is six frames, and Outer goes on in the same frame in which Inner ends.
    EXPECT_THAT(Without(r.log, "late"), ElementsAre("inner@0", "inner-done@6", "outer@6"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    Runner& r = MakeRunner();
    RoutineHandle h = r.StartRoutine(r.Forever());
    r.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "tick@2"), 1) << "disabled keeps routines";
    EXPECT_TRUE(h.IsRunning());
    r.gameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    r.gameObject().SetActive(true);
    Frames(2);
    // The component is still disabled, so LateUpdate adds no "late" entries and the last tick
    // stays at the end of the log.
    EXPECT_EQ(r.log.back(), "tick@2") << "a stopped routine never comes back";
    EXPECT_TRUE(r.StartRoutine(r.Forever()).IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Runner& r = MakeRunner();
    r.gameObject().SetActive(false);
    EXPECT_FALSE(r.StartRoutine(r.Forever()).IsRunning());
}

TEST_F(RoutineTest, StopThroughHandleAndDestroyEndTheRoutine) {
    Runner& r = MakeRunner();
    RoutineHandle a = r.StartRoutine(r.Forever());
    // A ten-second wait cannot run out within these frames, so b ends because its object is
    // destroyed.
    RoutineHandle b = r.StartRoutine(r.Waits(10));
    Frames(1);
    a.Stop();
    a.Stop();  // twice is harmless
    EXPECT_FALSE(a.IsRunning());
    scene().Destroy(r.gameObject());
    Frames(1);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    struct Gate : Component {
        bool open = false;
        int passed = -1;
        Routine Run() {
            co_await WaitUntil([this] { return open; });
            passed = static_cast<int>(Time::frameCount());
        }
    };
    Gate& g = scene().CreateObject("g").AddComponent<Gate>();
    g.StartRoutine(g.Run());
    Frames(5);
    EXPECT_EQ(g.passed, -1);
    // Opened after frame 5, so the condition first holds when it is checked in frame 6.
    g.open = true;
    Frames(1);
    EXPECT_EQ(g.passed, 6);
}

TEST_F(RoutineTest, DelayedCallsRunOnceUnlessCancelled) {
    Runner& r = MakeRunner();
    int fired = 0, repeated = 0;
    r.Invoke("kept", 0.25f, [&] { ++fired; });
    // Adding 100 makes even a single run of the cancelled call show up in the count.
    r.Invoke("cancelled", 0.25f, [&] { fired += 100; });
    r.InvokeRepeating("tick", 0.1f, 0.1f, [&] { ++repeated; });
    EXPECT_TRUE(r.IsInvoking("cancelled"));
    r.CancelInvoke("cancelled");
    EXPECT_FALSE(r.IsInvoking("cancelled"));
    Frames(60);
    EXPECT_EQ(fired, 1);
    // Sixty frames are one second: the first call comes at 0.1 and the tenth at 1.0, in the last
    // frame. Without the cancel below, the next 30 frames would add five more.
    EXPECT_EQ(repeated, 10);
    EXPECT_FALSE(r.IsInvoking("kept"));
    r.CancelInvoke();
    Frames(30);
    EXPECT_EQ(repeated, 10);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
    // SetActive(false) is called from within the running routine, so the coroutine has to survive
    // that call. The body goes on to its second co_await and is not resumed from there.
    struct Suicidal : Component {
        bool after = false;
        Routine Run() {
            co_await NextFrame();
            gameObject().SetActive(false);
            co_await NextFrame();
            after = true;
        }
    };
    auto& s = scene().CreateObject("s").AddComponent<Suicidal>();
    RoutineHandle h = s.StartRoutine(s.Run());
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(s.after);
}

}  // namespace
