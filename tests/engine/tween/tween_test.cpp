/*
 * Runs tweens in a headless engine and checks transforms, counters and logs after a fixed number
 * of frames. A tween is started from engine.Tweens(), configured through the returned pointer, and
 * then advances as Frames runs. The first frame after a start adds no progress, so at 60 steps a
 * second a one-second tween needs 61 frames. The ease curves are tested apart, as plain functions
 * without an engine.
 */
#include <gmock/gmock.h>

#include "engine/time/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "support/headless_engine.h"

using namespace engine;
using testing_support::HeadlessEngineTest;

namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-5) << e;
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InOutQuad in its first half gives 2 * 0.25 * 0.25 = 0.125. InBack dips below zero, so an
    // eased value is not confined to the range 0 to 1.
    for (const Case c :
         {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::InQuad, 0.5f, 0.25f},
          Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutCubic, 0.5f, 0.5f},
          Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::OutBounce, 0.5f, 0.765625f},
          Case{Ease::InBack, 0.5f, -0.0876975f}})
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
}

class TweenTest : public HeadlessEngineTest {};

TEST_F(TweenTest, MoveTakesItsDurationAndCompletesOnce) {
    GameObject& go = scene().CreateObject("box");
    int completions = 0;
    engine.Tweens().Move(go.transform(), {6, 3}, 1.0f)->SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    // Linear easing keeps position proportional to time: 6 * 29 / 60 = 2.9 here, and 31 more
    // frames reach step 60, the end.
    Frames(30);
    EXPECT_NEAR(go.transform().Position().x, 3 - 0.1, 1e-3) << "29 of 60 steps taken";
    Frames(31);
    EXPECT_EQ(go.transform().Position(), (Vec2{6, 3}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ScaledTweensStopWhenPausedUnscaledOnesDoNot) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    engine.Tweens().MoveX(a.transform(), 1, 0.5f);
    engine.Tweens().MoveX(b.transform(), 1, 0.5f)->SetUnscaled();
    Time::SetTimeScale(0);
    // 39 steps make 0.65 s of unscaled time, enough for b's 0.5 s tween, while a's tween receives
    // no time at all.
    Frames(40);
    EXPECT_EQ(a.transform().Position().x, 0);
    EXPECT_EQ(b.transform().Position().x, 1);
}

TEST_F(TweenTest, KillByTargetAndDestroyedTargetsRunNoCallbacks) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    int calls = 0;
    engine.Tweens().Scale(a.transform(), 2, 0.5f)->OnComplete([&] { ++calls; });
    engine.Tweens().Value(a, 0, 1, 0.5f, [](float) {})->OnComplete([&] { ++calls; });
    engine.Tweens().Rotate(b.transform(), 90, 0.5f)->OnComplete([&] { ++calls; });
    // Kill matches by object, so the tween started from a's transform and the one bound to a both
    // count. No frame has run yet, which is why the scale must still be 1 below.
    EXPECT_EQ(engine.Tweens().Kill(a), 2);
    scene().Destroy(b);
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a.transform().LocalScale(), (Vec2{1, 1}));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    GameObject& a = scene().CreateObject("a");
    bool done = false;
    engine.Tweens().MoveY(a.transform(), 5, 2)->OnComplete([&] { done = true; });
    Frames(3);
    // The end value and the callback are applied inside the call: both are checked without running
    // another frame.
    engine.Tweens().Kill(a, true);
    EXPECT_TRUE(done);
    EXPECT_EQ(a.transform().Position().y, 5);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderWithDelaysAndCallbacks) {
    GameObject& a = scene().CreateObject("a");
    std::vector<std::string> log;
    auto seq = engine.Tweens().NewSequence();
    // The joined scale runs beside MoveY, so the length is 0.5 + 0.25 + 0.25 = 1.0, and the start
    // delay is not part of it. The callback must see the first move finished, since int() would
    // cut 1.99 to 1.
    seq->Append(engine.Tweens().MoveX(a.transform(), 2, 0.5f))
        .AppendCallback(
            [&] { log.push_back("mid x=" + std::to_string(int(a.transform().Position().x))); })
        .AppendInterval(0.25f)
        .Append(engine.Tweens().MoveY(a.transform(), 4, 0.25f))
        .Join(engine.Tweens().Scale(a.transform(), 3, 0.25f));
    seq->SetDelay(0.5f).OnComplete([&] { log.push_back("done"); });
    EXPECT_NEAR(seq->Duration(), 1.0f, 1e-6);
    Frames(30);
    EXPECT_EQ(a.transform().Position().x, 0) << "still in its delay";
    Frames(61);
    EXPECT_EQ(a.transform().Position(), (Vec2{2, 4}));
    EXPECT_EQ(a.transform().LocalScale(), (Vec2{3, 3}));
    EXPECT_THAT(log, testing::ElementsAre("mid x=2", "done"));
}

TEST_F(TweenTest, YoyoLoopsReturnAndInfiniteLoopsNeverComplete) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    engine.Tweens()
        .MoveX(a.transform(), 1, 0.5f)
        ->SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    bool completed = false;
    engine.Tweens().MoveX(b.transform(), 1, 0.1f)->SetLoops(-1).OnComplete([&] {
        completed = true;
    });
    Frames(61);
    EXPECT_NEAR(a.transform().Position().x, 0, 1e-5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);
}

TEST_F(TweenTest, ShakeWandersWithinStrengthAndEndsWhereItStarted) {
    GameObject& cam = scene().CreateObject("cam");
    cam.transform().SetPosition({3, 4});
    engine.Tweens().ShakePosition(cam.transform(), 0.5f, 0.5f, 10, 90, true);
    float maxOffset = 0;
    // 31 frames cover the whole 0.5 s; sampling after each one catches the largest swing, which
    // also proves that the object moved.
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        maxOffset = std::max(maxOffset, Vec2::Distance(cam.transform().Position(), {3, 4}));
    }
    EXPECT_GT(maxOffset, 0.05f);
    EXPECT_LE(maxOffset, 0.5f + 1e-4f);
    EXPECT_EQ(cam.transform().Position(), (Vec2{3, 4}));
}

TEST_F(TweenTest, DelayedCallRespectsTimeScale) {
    int fired = 0;
    engine.Tweens().DelayedCall(nullptr, 0.5f, [&] { ++fired; });
    Time::SetTimeScale(0.5f);
    // At half speed the 0.5 s delay takes 60 steps. Here 58 have counted, or 0.483 s, and two more
    // frames complete it.
    Frames(59);
    EXPECT_EQ(fired, 0);
    Frames(2);
    EXPECT_EQ(fired, 1);
}

}  // namespace
