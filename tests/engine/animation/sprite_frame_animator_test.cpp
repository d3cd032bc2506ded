/*
 * Flip-book playback is checked here on a headless engine that moves 1/60 s per frame. Make puts a
 * SpriteLog and an animator on one object, so a test can compare the animator's own index with the
 * sprite names it pushed out. At 10 sprites a second a sprite lasts six engine frames, and the
 * expected indices follow from that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animated_visual.h"
#include "engine/animation/sprite_frame_animator.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "support/headless_engine.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::HeadlessEngineTest;

namespace {

class SpriteLog : public Component, public AnimatedVisual {
  public:
    void SetAnimatedColor(Color) override {}
    void SetAnimatedSprite(std::string_view s) override { shown.emplace_back(s); }
    std::vector<std::string> shown;
};

class SpriteFrameAnimatorTest : public HeadlessEngineTest {
  protected:
    SpriteFrameAnimator& Make(bool loop) {
        GameObject& go = scene().CreateObject("boom");
        // The log goes on first because the animator shows its first sprite as soon as it is
        // enabled, which happens during its own AddComponent.
        sprites = &go.AddComponent<SpriteLog>();
        return go.AddComponent<SpriteFrameAnimator>(
            SpriteFrames{{"boom_0", "boom_1", "boom_2", "boom_3"}, 10, loop});
    }
    SpriteLog* sprites = nullptr;
};

TEST_F(SpriteFrameAnimatorTest, FramesAdvanceAtTheirRateAndLoop) {
    SpriteFrameAnimator& a = Make(true);
    EXPECT_EQ(a.CurrentFrame(), "boom_0") << "shown as soon as it is enabled";
    Frames(5);
    EXPECT_EQ(a.FrameIndex(), 0);
    Frames(2);
    EXPECT_EQ(a.CurrentFrame(), "boom_1");
    // 31/60 s at 10 sprites a second is 5.17 sprite lengths, and 5 modulo 4 gives index 1.
    Frames(24);  // 31 frames: 0.52 s, the second loop's first frame
    EXPECT_EQ(a.FrameIndex(), 1);
    EXPECT_THAT(sprites->shown,
                ElementsAre("boom_0", "boom_1", "boom_2", "boom_3", "boom_0", "boom_1"));
}

TEST_F(SpriteFrameAnimatorTest, OneShotHoldsItsLastFrameCompletesAndDeactivates) {
    SpriteFrameAnimator& a = Make(false);
    int completions = 0;
    a.AddCompleteListener([&] { ++completions; });
    a.SetDeactivateOnComplete(true);
    // 23 frames are 0.383 s, still inside the last sprite; three more reach 0.433 s, past the 0.4
    // s that four sprites last.
    Frames(23);
    EXPECT_EQ(a.CurrentFrame(), "boom_3");
    EXPECT_TRUE(a.gameObject().ActiveSelf());
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.CurrentFrame(), "boom_3");
    EXPECT_FALSE(a.gameObject().ActiveSelf()) << "back to its pool";

    a.gameObject().SetActive(true);
    EXPECT_EQ(a.CurrentFrame(), "boom_0") << "reactivation plays it again";
    EXPECT_TRUE(a.IsPlaying());
}

TEST_F(SpriteFrameAnimatorTest, UnscaledFlipBooksRunWhilePaused) {
    SpriteFrameAnimator& scaled = Make(true);
    SpriteFrameAnimator& unscaled = Make(true);
    unscaled.SetUnscaledTime(true);
    Time::SetTimeScale(0);
    // 12 unscaled frames are 0.2 s, two sprite lengths, while scaled time stands still.
    Frames(12);
    Time::SetTimeScale(1);
    EXPECT_EQ(scaled.FrameIndex(), 0);
    EXPECT_EQ(unscaled.FrameIndex(), 2);
}

}  // namespace
