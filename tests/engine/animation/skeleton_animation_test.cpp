/*
 * Runs skeletons as components in a headless engine and checks timing, callbacks, bone overrides,
 * followers and draw commands. Most tests make a skeleton from the shared test rig, start an
 * animation on its state, step frames and then read bones, transforms or a log of callbacks
 * stamped with the frame number. Several depend on the order in which objects update, which they
 * set up by creating a scripted object before or after the skeleton. The last test plays one
 * script on two engines and compares their logs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cmath>
#include <functional>

#include "engine/animation/bone_follower.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "support/headless_engine.h"
#include "test_rig.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::HeadlessEngineTest;

namespace {

// Runs a function in its Update: scripted game code placed before or after the skeleton.
class UpdateHook : public Component {
  public:
    explicit UpdateHook(std::function<void()> fn) : fn_(std::move(fn)) {}
    void Update() override { fn_(); }

  private:
    std::function<void()> fn_;
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class SkeletonAnimationTest : public HeadlessEngineTest {
  protected:
    // Optional position first, then the component, so the skeleton is already in place when it is
    // added.
    SkeletonAnimation& MakeSkeleton(Vec2 at = {}) {
        GameObject& go = scene().CreateObject("soldier");
        go.transform().SetPosition(at);
        return go.AddComponent<SkeletonAnimation>(animation_test::TestRig());
    }
    // Logs completions and events only. Designated initialisers must follow the order in which the
    // listener's fields are declared, so complete stays before event.
    void Record(SkeletonAnimation& s) {
        s.State().AddListener(
            s, {
                   .complete = [this](TrackEntry& e) { Note("complete " + e.AnimationName()); },
                   .event = [this](TrackEntry&, const Event& ev) { Note("event " + ev.Name()); },
               });
    }
    void Note(const std::string& what) {
        log.push_back(fmt::format("{}: {}", Time::frameCount(), what));
    }
    std::vector<std::string> log;
};

TEST_F(SkeletonAnimationTest, AdvancesWithScaledTimeEveryUpdate) {
    SkeletonAnimation& s = MakeSkeleton();
    Record(s);
    auto walk = s.State().SetAnimation(0, "walk", true);
    // 66 frames are 1.1 s. "walk" loops after 1 s, and the track time keeps counting across the
    // loop instead of wrapping.
    Frames(66);
    EXPECT_NEAR(walk->TrackTime(), 1.1f, 1e-4f);
    EXPECT_EQ(log.size(), 3u) << "two steps and a completion in the first second";

    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(walk->TrackTime(), 1.1f, 1e-4f) << "paused";
    EXPECT_EQ(log.size(), 3u);

    // 60 frames at a fifth of the speed add 0.2 s.
    Time::SetTimeScale(0.2f);
    Frames(60);
    EXPECT_NEAR(walk->TrackTime(), 1.3f, 1e-4f) << "slow motion";
    Time::SetTimeScale(1);

    // At full speed ten more updates would add 0.17 s, so an unchanged track time shows that the
    // disabled component did not advance.
    s.SetEnabled(false);
    Frames(10);
    EXPECT_NEAR(walk->TrackTime(), 1.3f, 1e-4f) << "a disabled component holds its pose";
}

TEST_F(SkeletonAnimationTest, EventsFireInTheFrameThatPassesTheirTime) {
    SkeletonAnimation& s = MakeSkeleton();
    Record(s);
    s.State().SetAnimation(0, "attack", false);  // step at 0, hit at 0.25, ends at 0.5
    Frames(40);
    // Frame k has played k/60 s: 0.25 s is passed in frame 15 or 16 depending on rounding.
    ASSERT_EQ(log.size(), 3u);
    // An event at time 0 fires in the first frame played and is not skipped as already passed.
    EXPECT_EQ(log[0], "1: event step");
    EXPECT_THAT(log[1], testing::AnyOf("15: event hit", "16: event hit"));
    EXPECT_THAT(log[2], testing::AnyOf("30: complete attack", "31: complete attack"));
}

TEST_F(SkeletonAnimationTest, BoneOverrideHoldsForTheFrameItWasSetIn) {
    // The aimer has to be created before the skeleton, so its callback captures this pointer by
    // reference. It must be set before the first frame runs.
    SkeletonAnimation* skeleton = nullptr;
    bool aiming = true;
    // Game code that aims before the skeleton's Update in the frame order...
    scene().CreateObject("aimer").AddComponent<UpdateHook>([&] {
        if (aiming) skeleton->OverrideBoneWorldPosition("aim", {10.5f, 5});
    });
    skeleton = &MakeSkeleton({10, 0});
    skeleton->State().SetAnimation(0, "aim", true);
    Vec2 seenByLateReader;
    // ...and a reader after it, as a gun's muzzle would be.
    scene().CreateObject("reader").AddComponent<UpdateHook>([&] {
        seenByLateReader = skeleton->BoneWorldPosition(*skeleton->GetSkeleton().FindBone("hand"));
    });
    Frames(3);
    const Bone& hand = *skeleton->GetSkeleton().FindBone("hand");
    // The arm starts at (10.5, 1), directly below the aim point, and the hand is 1 unit along it.
    // Aimed, that is (10.5, 2), and unaimed, with the arm along x, it is (11.5, 1).
    ExpectNear(skeleton->BoneWorldPosition(hand), {10.5f, 2}, "arm points up at the aim point");
    EXPECT_NEAR(skeleton->BoneWorldRotation(hand), 90, 1e-3f);
    const Bone& body = *skeleton->GetSkeleton().FindBone("body");
    skeleton->transform().SetLocalScale({-1, 1});
    // 180 and -180 degrees are the same direction, so the sign is dropped.
    EXPECT_NEAR(std::fabs(skeleton->BoneWorldRotation(body)), 180, 1e-3f) << "a mirrored object";
    // Put back before the next frame, because the last position check expects an unmirrored
    // object.
    skeleton->transform().SetLocalScale({1, 1});
    // This position was stored during the frame, so the scale changes above have not touched it.
    ExpectNear(seenByLateReader, {10.5f, 2}, "readers in the same frame see the aimed pose");
    aiming = false;
    Frames(1);
    ExpectNear(skeleton->BoneWorldPosition(hand), {11.5f, 1}, "not renewed: back to the animation");
    // An unknown bone is refused through the return value.
    EXPECT_FALSE(skeleton->OverrideBoneWorldPosition("tail", {}));
}

// One arrangement of skeleton and follower. The two flips are separate: one is set on the skeleton
// itself, the other is a negative scale on the follower's parent.
struct FollowCase {
    const char* what;
    bool flipSkeleton;
    float skeletonRotation;
    bool mirroredParent;
};

TEST_F(SkeletonAnimationTest, BoneFollowerTakesTheBoneFrameIncludingFlip) {
    const FollowCase cases[] = {
        {"plain", false, 0, false},
        {"flipped skeleton", true, 0, false},
        {"rotated skeleton object", false, 30, false},
        {"flipped and rotated", true, -45, false},
        {"under a mirrored parent", false, 0, true},
        {"flipped, under a mirrored parent", true, 20, true},
    };
    for (const FollowCase& c : cases) {
        SkeletonAnimation& s = MakeSkeleton({10, 0});
        s.transform().SetLocalRotation(c.skeletonRotation);
        s.State().SetAnimation(0, "raise", true);
        s.GetSkeleton().SetFlipX(c.flipSkeleton);
        GameObject& holder = scene().CreateObject("holder");
        // Away from the origin, so a follower that wrote world values straight into its local
        // transform would end up in the wrong place.
        holder.transform().SetPosition({-3, 2});
        if (c.mirroredParent) holder.transform().SetLocalScale({-1, 1});
        GameObject& gun = scene().CreateObject("gun", &holder.transform());
        gun.AddComponent<BoneFollower>(Ref<SkeletonAnimation>(s), "hand");
        Frames(2);

        // The expected frame, worked out without the follower: bone to skeleton to world.
        // Comparing the origin and both axis vectors covers position, rotation, scale and
        // mirroring.
        const Affine2 bone = s.SkeletonToWorld() * s.GetSkeleton().FindBone("hand")->World();
        const Affine2& follower = gun.transform().LocalToWorld();
        ExpectNear(gun.transform().Position(), {bone.tx, bone.ty}, c.what);
        ExpectNear(follower.ApplyVector({1, 0}), bone.ApplyVector({1, 0}), c.what);
        ExpectNear(follower.ApplyVector({0, 1}), bone.ApplyVector({0, 1}), c.what);
        // Only the skeleton's flip may show in the world scale. Under a mirrored parent the
        // follower has to cancel the parent's sign.
        EXPECT_EQ(gun.transform().LossyScale().x < 0, c.flipSkeleton) << c.what;
        // Each case builds its own objects, so the old ones are removed and a frame is run before
        // the next case.
        scene().Destroy(s.gameObject());
        scene().Destroy(holder);
        Frames(1);
    }
}

TEST_F(SkeletonAnimationTest, BoneFollowerOptionsForZScaleAndRotation) {
    SkeletonAnimation& s = MakeSkeleton();
    s.transform().SetLocalPosition(Vec3{0, 0, 5});
    s.State().SetAnimation(0, "raise", true);
    // Posed by code after the animation applied, every frame.
    scene().CreateObject("poser").AddComponent<UpdateHook>([&s] {
        s.GetSkeleton().FindBone("body")->SetScale({2, 2});
    });
    GameObject& a = scene().CreateObject("a");
    a.transform().SetLocalPosition(Vec3{0, 0, -1});
    // The two followers differ only in their options. The second leaves followBoneRotation unset
    // and still turns by 90 degrees, so following rotation is the default, while z has to be asked
    // for.
    BoneFollower::Options fixed;
    fixed.followBoneRotation = false;
    a.AddComponent<BoneFollower>(Ref<SkeletonAnimation>(s), "hand", fixed);
    GameObject& b = scene().CreateObject("b");
    BoneFollower::Options all;
    all.followZPosition = true;
    all.followLocalScale = true;
    b.AddComponent<BoneFollower>(Ref<SkeletonAnimation>(s), "hand", all);
    // One frame must be enough: the followers have to pick up the scale that the poser set in this
    // same frame.
    Frames(1);
    EXPECT_FLOAT_EQ(a.transform().Position3().z, -1) << "keeps its own z";
    EXPECT_FLOAT_EQ(a.transform().Rotation(), 0) << "rotation not followed";
    EXPECT_FLOAT_EQ(b.transform().Position3().z, 5);
    EXPECT_NEAR(b.transform().Rotation(), 90, 1e-3f);
    EXPECT_NEAR(b.transform().LocalScale().x, 2, 1e-4f);
    // Body scale 2 doubles the arm (0.5 + 1 along x once turned up): hand at (1, 3).
    ExpectNear(b.transform().Position(), {1, 3}, "scaled hand");
    EXPECT_FALSE(b.GetComponent<BoneFollower>()->SetBone("tail"));
}

TEST_F(SkeletonAnimationTest, DestroyedSkeletonLeavesTheFollowerInPlace) {
    SkeletonAnimation& s = MakeSkeleton({4, 0});
    GameObject& gun = scene().CreateObject("gun");
    gun.AddComponent<BoneFollower>(Ref<SkeletonAnimation>(s), "hand");
    Frames(1);
    // Copied by value before the skeleton goes, as the reference for the later comparison.
    const Vec2 at = gun.transform().Position();
    scene().Destroy(s.gameObject());
    Frames(2);
    EXPECT_EQ(gun.transform().Position(), at);
    EXPECT_FALSE(gun.GetComponent<BoneFollower>()->Valid());
}

TEST_F(SkeletonAnimationTest, DrawCommandsAreInWorldSpace) {
    SkeletonAnimation& s = MakeSkeleton({2, 3});
    Frames(1);
    std::vector<SkeletonDrawCommand> list;
    s.BuildDrawCommands(list);
    ASSERT_EQ(list.size(), 3u) << "body, arm, hat; the flash slot is empty";
    // The commands come in draw order, so index 2 is the hat. Its origin is 2 units above the
    // skeleton, which stands at (2, 3).
    ExpectNear(list[2].transform.Apply({0, 0}), {2, 5}, "hat");
}

TEST_F(SkeletonAnimationTest, MissingRigOrSkinIsLoggedNotFatal) {
    GameObject& go = scene().CreateObject("broken");
    auto& s = go.AddComponent<SkeletonAnimation>(nullptr);
    // Without a rig there is no animation to start, so the result is null and a caller must check
    // it before use. Updating and drawing still have to work, and give an empty list.
    EXPECT_EQ(s.State().SetAnimation(0, "walk", true), nullptr);
    Frames(2);
    std::vector<SkeletonDrawCommand> list;
    s.BuildDrawCommands(list);
    EXPECT_TRUE(list.empty());
    auto& t = scene().CreateObject("t").AddComponent<SkeletonAnimation>(animation_test::TestRig(),
                                                                        "purple");
    // An unknown skin name leaves the default skin in use.
    EXPECT_EQ(t.GetSkeleton().GetSkin()->Name(), "default");
}

// The same frames through a headless and a windowed engine give the same callbacks, frame for
// frame: animation time comes from the engine clock, never from the backend.
std::vector<std::string> RunScript(bool headless) {
    Engine engine(EngineConfig{headless, 7, 8});
    std::vector<std::string> log;
    GameObject& go = engine.ActiveScene().CreateObject("hero");
    auto& s = go.AddComponent<SkeletonAnimation>(animation_test::TestRig());
    auto note = [&log](const std::string& what) {
        log.push_back(fmt::format("{}: {}", Time::frameCount(), what));
    };
    s.State().AddListener({
        .start = [&](TrackEntry& e) { note("start " + e.AnimationName()); },
        .end = [&](TrackEntry& e) { note("end " + e.AnimationName()); },
        .complete = [&](TrackEntry& e) { note("complete " + e.AnimationName()); },
        .event = [&](TrackEntry&, const Event& ev) { note("event " + ev.Name()); },
    });
    s.State().SetAnimation(0, "walk", true);
    // Uneven frame lengths, used in turn, so events fall at different points within a frame and a
    // fixed step cannot hide a difference.
    const double frames[] = {1.0 / 60, 1.0 / 50, 1.0 / 75, 1.0 / 30, 1.0 / 144};
    for (int i = 0; i < 240; ++i) {
        // Restarts "attack" on the second track every 40 frames, over the walk on the first, so
        // that starts, ends and interruptions also enter the log. At speed 1.5 its 0.5 s take a
        // third of a second.
        if (i % 40 == 0) {
            s.State().SetAnimation(1, "attack", false)->SetTimeScale(1.5f);
            s.State().AddEmptyAnimation(1, 0.5f, 0.1f);
        }
        // Frames 100 to 159 run at a fifth of the speed, which covers a change of time scale in
        // the middle of an animation.
        if (i == 100) Time::SetTimeScale(0.2f);
        if (i == 160) Time::SetTimeScale(1);
        engine.Frame(frames[i % std::size(frames)]);
    }
    return log;
}

TEST(SkeletonAnimationParityTest, HeadlessAndWindowedGiveTheSameCallbacks) {
    const auto headless = RunScript(true);
    const auto windowed = RunScript(false);
    // Two empty logs would also be equal, so this makes sure that the script produced callbacks.
    EXPECT_GT(headless.size(), 30u);
    EXPECT_EQ(headless, windowed);
}

}  // namespace
