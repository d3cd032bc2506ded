/*
 * Checks the animation state by driving it frame by frame and comparing two results: the order of
 * the callbacks it reports and the bone values it leaves on the skeleton. Tests start or queue
 * entries on numbered tracks, advance time with Step, then read the log through Take and the pose
 * through BodyX and ArmRotation. Starts are logged during SetAnimation itself, while timed events
 * and completions appear during Step, so many tests call Take once after the setup to drop what it
 * logged. The expected numbers depend on the shared rig: its key times, event times, animation
 * lengths and mix durations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "test_rig.h"

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Drives a state and skeleton by hand and writes every callback as "kind name" (events as
// "event name").
class AnimationStateTest : public testing::Test {
  protected:
    AnimationStateTest() : skeleton(animation_test::TestRig()), state(animation_test::TestRig()) {
        state.AddListener({
            .start = [this](TrackEntry& e) { Note("start", e); },
            .end = [this](TrackEntry& e) { Note("end", e); },
            .complete = [this](TrackEntry& e) { Note("complete", e); },
            .event = [this](TrackEntry&, const Event& ev) { log.push_back("event " + ev.Name()); },
        });
    }
    void Note(const char* kind, TrackEntry& e) {
        log.push_back(fmt::format("{} {}", kind, e.AnimationName()));
    }
    // Update advances the time and Apply poses the skeleton, so both are needed before a bone is
    // read. Step(0) is meaningful: no time passes, but a new entry is applied for the first time.
    void Step(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
    }
    // Empties the log as it returns it, so each expectation covers only the callbacks since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Bones are read by their index in the rig, 1 for the body and 2 for the arm; reordering the
    // rig's bones would make these helpers read the wrong one.
    float BodyX() const { return skeleton.Bones()[1].X(); }
    float ArmRotation() const { return skeleton.Bones()[2].Rotation(); }

    Skeleton skeleton;
    AnimationState state;
    std::vector<std::string> log;
};

// 1/8 s frames are exact in binary, so key times on frame boundaries are tested exactly.
constexpr float kEighth = 0.125f;

// walk lasts 1 s and has its events at 0.25 and 0.75. In the last case 2.5 s pass in one frame:
// two full loops give two events and a completion each, and the remaining half loop passes only
// the event at 2.25.
TEST_F(AnimationStateTest, EventsFireOnceWhenTheirTimeIsPassedAcrossFramesAndLoops) {
    const struct {
        const char* what;
        bool loop;
        float dt;
        int frames;
        std::vector<std::string> expected;
    } cases[] = {
        {"an event on a frame boundary fires on that frame",
         false,
         kEighth,
         2,
         {"start walk", "event step"}},
        {"one frame spanning both events",
         false,
         0.8f,
         1,
         {"start walk", "event step", "event step"}},
        {"non-looping: completes once, then nothing",
         false,
         0.5f,
         4,
         {"start walk", "event step", "event step", "complete walk"}},
        {"looping: events of each loop, completion between loops",
         true,
         0.5f,
         4,
         {"start walk", "event step", "event step", "complete walk", "event step", "event step",
          "complete walk"}},
        {"a frame longer than two loops keeps the order",
         true,
         2.5f,
         1,
         {"start walk", "event step", "event step", "complete walk", "event step", "event step",
          "complete walk", "event step"}},
    };
    for (const auto& c : cases) {
        // Clearing ends the entry left by the previous case and logs that end, so Take must come
        // after it or the next case would begin with a stray "end walk".
        state.ClearTracks();
        Take();
        state.SetAnimation(0, "walk", c.loop);
        for (int i = 0; i < c.frames; ++i) Step(c.dt);
        EXPECT_THAT(Take(), ElementsAreArray(c.expected)) << c.what;
    }
}

TEST_F(AnimationStateTest, EventAtTimeZeroFiresOnTheFirstApplyAndEveryLoop) {
    auto e = state.SetAnimation(0, "attack", true);  // step at 0, hit at 0.25, 0.5 s long
    Step(0);
    EXPECT_THAT(Take(), ElementsAre("start attack", "event step"));
    Step(0.25f);
    EXPECT_THAT(Take(), ElementsAre("event hit"));
    // The time is now 0.5, which closes one loop and opens the next: the completion is reported
    // first, then the event at time zero of the new loop in the same frame.
    Step(0.25f);
    EXPECT_THAT(Take(), ElementsAre("complete attack", "event step"));
}

TEST_F(AnimationStateTest, NonLoopingEntryHoldsItsLastPose) {
    auto e = state.SetAnimation(0, "walk", false);
    Step(0.5f);
    EXPECT_FLOAT_EQ(BodyX(), 5);
    // walk moves the body 10 units in its 1 s. At 3.5 s the animation time is held at 1, so x
    // stays at 10, while the track time keeps counting.
    Step(3);
    EXPECT_FLOAT_EQ(BodyX(), 10);
    EXPECT_TRUE(e->IsComplete());
    EXPECT_FLOAT_EQ(e->AnimationTime(), 1);
    EXPECT_FLOAT_EQ(e->TrackTime(), 3.5f);
    EXPECT_EQ(state.GetCurrent(0), e) << "it stays current";
}

TEST_F(AnimationStateTest, MixingCrossFadesLinearlyOverTheMixDuration) {
    state.SetAnimation(0, "left", true);
    Step(0.5f);
    EXPECT_FLOAT_EQ(BodyX(), -1);
    auto right = state.SetAnimation(0, "right", true);
    EXPECT_FLOAT_EQ(right->MixDuration(), 0.2f) << "the rig's default mix";
    // Set before the next Step, so the whole fade uses 0.5 s. With left at -1 and right at +1, x
    // is -1 + 2 × mix: a mix of 1/4 gives -0.5 and 1/2 gives 0.
    right->SetMixDuration(0.5f);
    Take();
    // Mix progress after each 1/8 s frame: 1/4, 1/2, 3/4, 1, then the old entry is gone.
    const float expected[] = {-0.5f, 0, 0.5f, 1, 1};
    for (float x : expected) {
        Step(kEighth);
        EXPECT_FLOAT_EQ(BodyX(), x);
    }
    EXPECT_THAT(Take(), ElementsAre("end left"));
    EXPECT_EQ(right->MixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, PropertiesOnlyTheOldAnimationKeysFadeBackToSetup) {
    state.SetAnimation(0, "raise", true);
    Step(kEighth);
    EXPECT_FLOAT_EQ(ArmRotation(), 90);
    state.SetAnimation(0, "left", true)->SetMixDuration(0.5f);
    // The mix is 0.125 / 0.5 = 1/4. The arm, which left does not key, keeps 3/4 of its 90 degrees,
    // and the body gets 1/4 of left's -1.
    Step(kEighth);
    EXPECT_FLOAT_EQ(ArmRotation(), 67.5f) << "arm fades out as the new entry mixes in";
    EXPECT_FLOAT_EQ(BodyX(), -0.25f) << "body.x fades in from setup";
}

TEST_F(AnimationStateTest, PerPairMixOfZeroSwitchesAtOnce) {
    auto left = state.SetAnimation(0, "left", true);
    Step(kEighth);
    Take();
    auto attack = state.SetAnimation(0, "attack", false);
    EXPECT_FLOAT_EQ(attack->MixDuration(), 0);
    // With no mix the old entry ends inside SetAnimation, before the new one starts, rather than
    // after a fade.
    EXPECT_THAT(Take(), ElementsAre("end left", "start attack"));
    Step(kEighth);
    EXPECT_FLOAT_EQ(BodyX(), 0) << "nothing of the old pose remains";
}

TEST_F(AnimationStateTest, HigherTracksLayerOverLowerOnes) {
    state.SetAnimation(0, "left", true);
    state.SetAnimation(1, "raise", true);
    Step(kEighth);
    EXPECT_FLOAT_EQ(BodyX(), -1) << "track 1 keys only the arm";
    EXPECT_FLOAT_EQ(ArmRotation(), 90);

    // Alpha weighs the track against what the lower tracks produced: -1 + 0.25 × (1 - (-1)) =
    // -0.5.
    state.SetAnimation(2, "right", true)->SetAlpha(0.25f);
    Step(kEighth);
    EXPECT_FLOAT_EQ(BodyX(), -0.5f) << "a quarter of the way from track 0's value to track 2's";
    state.ClearTrack(2);
    Step(kEighth);
    EXPECT_FLOAT_EQ(BodyX(), -1);
}

TEST_F(AnimationStateTest, QueuedEmptyAnimationWaitsItsDelayThenFadesTheTrackOut) {
    state.SetAnimation(0, "left", true);
    state.SetAnimation(1, "right", false);
    // The arguments are the track, the mix duration and the delay. Because the delay is positive
    // it is used as given, unlike the zero in the queued test further down, which is computed from
    // the previous entry.
    auto empty = state.AddEmptyAnimation(1, 0.5f, 0.25f);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    EXPECT_FLOAT_EQ(empty->Delay(), 0.25f);
    Take();
    // x per 1/8 s frame: track 1 at full weight until its applied time has reached the delay
    // (frame 2); the empty entry takes over on the next, fading right (+1) to left (-1) in 0.5 s.
    const float expected[] = {1, 1, 0.5f, 0, -0.5f, -1, -1, -1, -1};
    std::vector<float> xs;
    for (size_t i = 0; i < std::size(expected); ++i) {
        Step(kEighth);
        xs.push_back(BodyX());
    }
    EXPECT_THAT(xs, ElementsAreArray(expected));
    // The entry fading out ends only when the fade is over, so "end right" follows the completion
    // of the empty entry. The empty entry then ends as well, which frees the track.
    EXPECT_THAT(Take(), ElementsAre("start <empty>", "complete <empty>", "end right", "end <empty>",
                                    "complete left"));
    EXPECT_EQ(state.GetCurrent(1), nullptr) << "the track is empty again";
    EXPECT_NE(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, SetEmptyAnimationFadesOutFromNow) {
    state.SetAnimation(0, "right", true);
    Step(kEighth);
    state.SetEmptyAnimation(0, 0.25f);
    Step(kEighth);
    EXPECT_FLOAT_EQ(BodyX(), 0.5f);
    Step(kEighth);
    EXPECT_FLOAT_EQ(BodyX(), 0);
    // The fade is finished by now; the extra frames let the empty entry end and leave the track
    // with no current entry.
    Step(kEighth);
    Step(kEighth);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenThePreviousCompletesLessTheMix) {
    state.SetAnimation(0, "attack", false);  // 0.5 s
    // A delay of 0 means "when the previous entry completes, less the mix": 0.5 s of attack minus
    // the 0.2 s default mix gives 0.3.
    auto next = state.AddAnimation(0, "right", true, 0);
    EXPECT_FLOAT_EQ(next->Delay(), 0.5f - 0.2f);
    Take();
    for (int i = 0; i < 3; ++i) Step(kEighth);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "attack");
    Step(kEighth);  // the applied time (0.375) has passed the delay (0.3): it takes over
    EXPECT_EQ(state.GetCurrent(0), next);
    EXPECT_FLOAT_EQ(next->TrackTime(), 0.125f + (0.375f - 0.3f)) << "overshoot carried over";
    // There is no "complete attack", since attack is replaced before it reaches 0.5 s, and no "end
    // attack" yet, since it is still mixing out.
    EXPECT_THAT(Take(), ElementsAre("event step", "event hit", "start right"));
}

TEST_F(AnimationStateTest, EntryAndStateTimeScalesMultiply) {
    const struct {
        float entryScale, stateScale, trackTime;
    } cases[] = {{1, 1, 0.5f}, {2, 1, 1}, {1, 0.5f, 0.25f}, {1.5f, 0.5f, 0.375f}, {0, 1, 0}};
    // Four frames are 0.5 s of real time. The last but one case runs at 1.5 × 0.5 = 0.75 of that,
    // so the track time is 0.375 and walk has moved the body 3.75.
    for (const auto& c : cases) {
        state.ClearTracks();
        state.SetTimeScale(c.stateScale);
        auto e = state.SetAnimation(0, "walk", false);
        e->SetTimeScale(c.entryScale);
        for (int i = 0; i < 4; ++i) Step(kEighth);
        EXPECT_FLOAT_EQ(e->TrackTime(), c.trackTime) << c.entryScale << " × " << c.stateScale;
        EXPECT_FLOAT_EQ(BodyX(), 10 * c.trackTime);
    }
}

TEST_F(AnimationStateTest, DelayOfTheCurrentEntryPostponesIt) {
    // On an empty track the added entry becomes current at once but still waits out its delay:
    // after three frames its track time is 0.375 - 0.25 = 0.125.
    auto e = state.AddAnimation(0, "walk", false, 0.25f);
    Step(kEighth);
    EXPECT_FLOAT_EQ(e->TrackTime(), 0);
    EXPECT_FLOAT_EQ(BodyX(), 0) << "not applied while delayed";
    Step(kEighth);
    Step(kEighth);
    EXPECT_FLOAT_EQ(e->TrackTime(), 0.125f);
}

TEST_F(AnimationStateTest, EveryStartedEntryEndsExactlyOnce) {
    state.SetAnimation(0, "left", true);
    state.SetAnimation(0, "right", true);  // replaces one never applied: no mix
    Step(kEighth);
    state.SetAnimation(0, "walk", true);        // mixes from right
    state.AddAnimation(0, "attack", false, 5);  // queued, never started
    state.SetAnimation(1, "raise", true);
    Step(kEighth);
    // Clearing has to end walk and also right, if it is still mixing out beneath it, without a
    // second end for either. The queued attack is dropped silently because it never started.
    state.ClearTracks();
    Step(kEighth);
    auto log = Take();
    for (const char* name : {"left", "right", "walk", "raise"}) {
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("start ") + name), 1) << name;
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("end ") + name), 1) << name;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "start attack"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end attack"), 0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, EntryCallbacksRunBeforeTheStateListeners) {
    // The entry's own callbacks are assigned after SetAnimation has already reported the start, so
    // they can only see what follows.
    auto e = state.SetAnimation(0, "attack", false);
    e->onEvent = [this](TrackEntry&, const Event& ev) {
        log.push_back(fmt::format("own {} {} {}", ev.Name(), ev.intValue, ev.stringValue));
    };
    e->onComplete = [this](TrackEntry&) { log.push_back("own complete"); };
    Take();
    // One frame covers the whole 0.5 s animation, so both events and the completion arrive in a
    // single Step and their relative order is visible.
    Step(0.5f);
    EXPECT_THAT(Take(), ElementsAre("own step 0 ", "event step", "own hit 7 boom", "event hit",
                                    "own complete", "complete attack"));
}

TEST_F(AnimationStateTest, StateChangesInsideCallbacksAreSafeAndOrdered) {
    // The hero's melee: on completion clear the action track; on the hit event queue more.
    state.SetAnimation(0, "left", true);
    auto swing = state.SetAnimation(1, "attack", false);
    swing->onEvent = [this](TrackEntry&, const Event& ev) {
        if (ev.Name() == "hit") state.SetAnimation(2, "raise", false);
    };
    swing->onComplete = [this](TrackEntry&) {
        state.ClearTrack(1);
        state.ClearTrack(2);
        state.SetAnimation(0, "walk", true);
    };
    Take();
    Step(0.25f);
    Step(0.25f);
    // Changes made inside a callback take effect, but their notifications wait until the current
    // one has reached every listener. The entry's own onComplete clears the tracks before the
    // state listener has run, yet "complete attack" is still logged ahead of "end attack";
    // likewise "event hit" comes before "start raise".
    EXPECT_THAT(Take(), ElementsAre("event step", "event hit", "start raise", "complete attack",
                                    "end attack", "end raise", "start walk"));
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.GetCurrent(2), nullptr);
    Step(0.25f);
    EXPECT_FLOAT_EQ(ArmRotation(), 0) << "the cleared tracks no longer pose the arm";
}

TEST_F(AnimationStateTest, EntriesMixingOutReportNoEvents) {
    state.SetAnimation(0, "walk", true);
    Step(0.125f);
    // The 1 s mix is longer than the 0.5 s frame that follows, so walk is still mixing out
    // throughout it and has not ended either.
    state.SetAnimation(0, "left", true)->SetMixDuration(1);
    Take();
    Step(0.5f);  // walk's 0.25 and 0.75 pass while it mixes out
    EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(AnimationStateTest, ListenersOfDestroyedOwnersAndRemovedOnesAreSkipped) {
    struct Owner : Object {};
    auto owner = std::make_unique<Owner>();
    int calls = 0;
    state.AddListener(*owner, {.start = [&](TrackEntry&) { ++calls; }});
    Owner remover;
    // This listener removes itself while it is being called and then still uses its captures, so
    // the state must keep the callable alive until it returns. It counts the first start and must
    // miss the second.
    state.AddListener(remover, {.start = [&](TrackEntry&) {
                          state.RemoveListeners(remover);
                          ++calls;
                      }});
    state.SetAnimation(0, "left", true);
    EXPECT_EQ(calls, 2);
    // Destroying the owner is enough to silence its listener; no explicit removal is made.
    owner.reset();
    state.SetAnimation(0, "right", true);
    EXPECT_EQ(calls, 2);
}

// A failed request returns null and leaves the playing entry as it was. The tracks tried lie just
// below the valid range, just at its upper limit and well beyond it.
TEST_F(AnimationStateTest, UnknownNamesAndTracksChangeNothing) {
    auto current = state.SetAnimation(0, "left", true);
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "dance", true, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "left", true), nullptr);
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "left", true), nullptr);
    EXPECT_EQ(state.SetEmptyAnimation(99, 0.1f), nullptr);
    state.ClearTrack(99);
    EXPECT_EQ(state.GetCurrent(0), current);
    EXPECT_EQ(state.GetCurrent(7), nullptr);
}

// Both runs use the same state, so this also shows that ClearTracks leaves nothing behind that
// alters a later run. Frames of 1/60 s are not exact in binary, so the rounding has to repeat as
// well.
TEST_F(AnimationStateTest, SameFramesGiveTheSameCallbackSequence) {
    auto run = [this] {
        state.ClearTracks();
        Take();
        state.SetAnimation(0, "walk", true);
        auto a = state.SetAnimation(1, "attack", false);
        a->SetTimeScale(1.5f);
        state.AddEmptyAnimation(1, 0.5f, 0.1f);
        for (int i = 0; i < 150; ++i) Step(1.0f / 60);
        return Take();
    };
    const auto first = run();
    // Guards against a pass by comparing two empty or nearly empty logs.
    EXPECT_GT(first.size(), 8u);
    EXPECT_EQ(run(), first);
}

}  // namespace
