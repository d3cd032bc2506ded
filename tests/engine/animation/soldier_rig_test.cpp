/*
 * Checks the soldier rig as content: the names it must offer, the times of its events, its size on
 * the ground and the poses of its animations. The rig is parsed once for the suite, and tests that
 * pose it build their own Skeleton on it, with an AnimationState where they play animations. A
 * pose goes from the state to the skeleton through Apply, then through UpdateWorldTransform, and
 * after that bones and drawn shapes can be measured.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_state.h"
#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton.h"

using namespace engine;

namespace {

// The soldier rig is the content the hero and the infantry enemies name by string: every name
// below is used by game code or templates.
class SoldierRigTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        result = new RigParseResult(LoadRigFile(BRINDLE_SOURCE_DIR "/resources/Rig/soldier.json"));
    }
    static void TearDownTestSuite() { delete result; }
    // Dereferences the rig unchecked, so tests first assert that it loaded; a failed load then
    // ends the test instead of crashing the run.
    static const RigData& Rig() { return *result->rig; }
    static RigParseResult* result;
};
RigParseResult* SoldierRigTest::result = nullptr;

TEST_F(SoldierRigTest, LoadsWithoutAuthoringProblems) {
    ASSERT_NE(result->rig, nullptr);
    EXPECT_THAT(result->problems, testing::IsEmpty());
}

TEST_F(SoldierRigTest, HasEveryNamedAnimationBoneSkinAndEvent) {
    ASSERT_NE(result->rig, nullptr);
    // EXPECT and not ASSERT, so one run reports each missing name and not just the first.
    for (const char* a :
         {"idleRifle",  "idlePistol",  "move",         "moveFast",    "crouch",   "jump",
          "shootRifle", "shootPistol", "aimRifle",     "aimPistol",   "lookDown", "knife",
          "pan",        "guitar",      "throwGrenade", "die1",        "die2",     "die3",
          "victory",    "parachute",   "idleInJet",    "fallBackward"})
        EXPECT_NE(Rig().FindAnimation(a), nullptr) << a;
    for (const char* b : {"root", "hip", "torso", "head", "shoulder", "hand_front", "hand_back",
                          "gun", "fire_point", "melee", "wind", "grenade", "aim"})
        EXPECT_NE(Rig().FindBone(b), nullptr) << b;
    for (const char* s : {"default", "rage", "enemy_desert", "enemy_lab", "enemy_jungle"})
        EXPECT_NE(Rig().FindSkin(s), nullptr) << s;
    for (const char* e : {"eventFootstep", "eventShoot", "eventMeleeAttack", "eventThrowGrenade"})
        EXPECT_NE(Rig().FindEvent(e), nullptr) << e;
    ASSERT_NE(Rig().FindIkConstraint("aim"), nullptr);
}

TEST_F(SoldierRigTest, AttacksReleaseTheirEventsInsideTheAnimation) {
    ASSERT_NE(result->rig, nullptr);
    const struct {
        const char* animation;
        const char* event;
    } cases[] = {{"knife", "eventMeleeAttack"},  {"pan", "eventMeleeAttack"},
                 {"guitar", "eventMeleeAttack"}, {"throwGrenade", "eventThrowGrenade"},
                 {"shootRifle", "eventShoot"},   {"shootPistol", "eventShoot"},
                 {"move", "eventFootstep"},      {"moveFast", "eventFootstep"}};
    for (const auto& c : cases) {
        const Animation& a = *Rig().FindAnimation(c.animation);
        int count = 0;
        for (const Event& e : a.Events())
            if (e.Name() == c.event) {
                ++count;
                // An event at exactly the duration is rejected as well.
                EXPECT_LT(e.time, a.Duration()) << c.animation << ": fires before it completes";
            }
        EXPECT_GE(count, 1) << c.animation;
    }
}

// Bounds of what a skeleton draws, in skeleton space.
struct Bounds {
    // Starts inside out, so the first vertex sets the four sides. With nothing drawn it stays that
    // way, with minY at 1e9.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};
Bounds Measure(const Skeleton& s) {
    std::vector<SkeletonDrawCommand> commands;
    s.BuildDrawCommands(Affine2{}, commands);
    std::vector<ShapeVertex> tris;
    for (const auto& c : commands) AppendShapeTriangles(c, tris);
    Bounds b;
    for (const auto& v : tris) {
        b.minX = std::min(b.minX, v.position.x), b.maxX = std::max(b.maxX, v.position.x);
        b.minY = std::min(b.minY, v.position.y), b.maxY = std::max(b.maxY, v.position.y);
    }
    return b;
}

TEST_F(SoldierRigTest, EverySkinStandsAboutOnePointSixUnitsOnItsFeet) {
    ASSERT_NE(result->rig, nullptr);
    for (const auto& skin : Rig().Skins()) {
        // A new skeleton per skin, measured in its setup pose because no animation is applied.
        Skeleton s(result->rig);
        ASSERT_TRUE(s.SetSkin(skin->Name()));
        s.UpdateWorldTransform();
        const Bounds b = Measure(s);
        EXPECT_NEAR(b.minY, 0, 0.03f) << skin->Name() << ": boots on the ground";
        EXPECT_GT(b.maxY, 1.4f) << skin->Name();
        EXPECT_LT(b.maxY, 1.75f) << skin->Name();
        EXPECT_LT(b.maxX - b.minX, 1.0f) << skin->Name();
        int drawn = 0;
        // Counts slots whose attachment resolves under this skin; empty slots add nothing.
        for (const Slot& slot : s.Slots()) drawn += slot.GetAttachment() != nullptr;
        EXPECT_GE(drawn, 20) << skin->Name() << ": helmet, head, vest, arms, legs, boots...";
    }
}

TEST_F(SoldierRigTest, EveryAnimationPosesFiniteBonesThroughItsDuration) {
    ASSERT_NE(result->rig, nullptr);
    Skeleton s(result->rig);
    AnimationState state(result->rig);
    for (const Animation& a : Rig().Animations()) {
        // Keeps the previous animation from blending into this one.
        state.ClearTracks();
        state.SetAnimation(0, a, false);
        // Eleven samples include both ends: a 2 s animation is posed at 0 s for i = 0, at 1 s for
        // i = 5 and at 2 s for i = 10.
        for (int i = 0; i <= 10; ++i) {
            state.GetCurrent(0)->SetTrackTime(a.Duration() * static_cast<float>(i) / 10);
            state.Apply(s);
            s.UpdateWorldTransform();
            // Has to come before Measure: std::min and std::max there keep the old bound when the
            // new value is NaN, so a broken pose could pass the bounds check.
            for (const Bone& b : s.Bones())
                ASSERT_TRUE(std::isfinite(b.World().tx) && std::isfinite(b.World().ty))
                    << a.Name() << " " << b.Name();
            const Bounds bounds = Measure(s);
            EXPECT_GT(bounds.minY, -0.35f) << a.Name() << " at " << i << "/10: not sunk";
        }
    }
}

TEST_F(SoldierRigTest, AimPoseTurnsTheGunTowardsTheAimBone) {
    ASSERT_NE(result->rig, nullptr);
    for (bool flip : {false, true}) {
        Skeleton s(result->rig);
        s.SetFlipX(flip);
        AnimationState state(result->rig);
        state.SetAnimation(0, "idleRifle", true);
        state.SetAnimation(2, "aimRifle", false);
        state.Update(0.2f);
        state.Apply(s);
        const Bone& gun = *s.FindBone("gun");
        s.UpdateWorldTransform();
        const Vec2 from = gun.WorldPosition();
        // Override points are given as seen after the flip, so the target's x changes sign with
        // the facing.
        const Vec2 target{flip ? -1.0f : 1.0f, 2.5f};  // up and ahead
        s.SetBoneOverride(s.FindBone("aim")->Index(), target);
        // A second update without another Apply keeps the animated pose and solves the aim again
        // for the new target.
        s.UpdateWorldTransform();
        // The gun's own x axis, taken through its world matrix so that the flip is included. For
        // unit vectors a dot product above 0.97 means less than about 14° between barrel and
        // target direction.
        const Vec2 barrel = gun.World().ApplyVector({1, 0}).Normalized();
        const Vec2 wanted = (target - s.FindBone("shoulder")->WorldPosition()).Normalized();
        EXPECT_GT(Vec2::Dot(barrel, wanted), 0.97f) << (flip ? "flipped" : "facing right");
        EXPECT_NE(gun.WorldPosition(), from);
    }
}

TEST_F(SoldierRigTest, GrenadeShowsInTheHandUntilTheThrowEvent) {
    ASSERT_NE(result->rig, nullptr);
    Skeleton s(result->rig);
    AnimationState state(result->rig);
    auto e = state.SetAnimation(1, "throwGrenade", false);
    bool goneAtRelease = false;
    // Looks at the slot inside the callback, so the key that hides the grenade must already be
    // applied when the event is delivered. The flag starts false, so an event that never comes
    // fails the test too.
    e->onEvent = [&](TrackEntry&, const Event& ev) {
        if (ev.Name() == "eventThrowGrenade")
            goneAtRelease = s.FindSlot("grenade")->GetAttachment() == nullptr;
    };
    state.Update(0.05f);
    state.Apply(s);
    EXPECT_NE(s.FindSlot("grenade")->GetAttachment(), nullptr) << "held";
    // Twenty steps of 0.05 s after the first bring the track to about 1.05 s, and the event has to
    // come within that time.
    for (int i = 0; i < 20; ++i) {
        state.Update(0.05f);
        state.Apply(s);
    }
    EXPECT_TRUE(goneAtRelease) << "gone from the hand when the event releases it";
}

}  // namespace
