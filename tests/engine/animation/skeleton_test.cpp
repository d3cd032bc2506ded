/*
 * Checks a skeleton's transforms, IK, skins, attachments and draw commands on a small test rig,
 * with no engine or renderer. Tests change bones, slots, flips or overrides, have the world
 * transforms recomputed, and compare the results with values worked out by hand. Hand does that
 * update itself; tests that read other world values need one first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/skeleton.h"
#include "test_rig.h"

using namespace engine;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class SkeletonTest : public testing::Test {
  protected:
    SkeletonTest() : s(animation_test::TestRig()) {}
    // Updates first, so a test can change the skeleton and read the hand at once.
    Vec2 Hand() {
        s.UpdateWorldTransformIfDirty();
        return s.FindBone("hand")->WorldPosition();
    }
    // Resets before applying, so whatever the animation does not key comes from the base pose and
    // not from an earlier call. World transforms wait for a later update.
    void Pose(const char* animation, float time = 0) {
        s.ResetToBasePose();
        s.Data().FindAnimation(animation)->Apply(s, time, 1, {});
    }
    // The pointer leads into the list and is invalid once the list is cleared or grows; null means
    // that the slot produced no command.
    const SkeletonDrawCommand* CommandFor(const std::vector<SkeletonDrawCommand>& list,
                                          const char* slot) {
        for (const auto& c : list)
            if (c.slot == s.FindSlot(slot)->Index()) return &c;
        return nullptr;
    }
    Skeleton s;
};

TEST_F(SkeletonTest, WorldTransformsChainFromTheRoot) {
    ExpectNear(Hand(), {1.5f, 1}, "setup pose");
    // The arm turns about (0.5, 1) with the hand one unit out, so 90° moves the hand from (1.5, 1)
    // to (0.5, 2). Doubling the body at (0, 1) then doubles the hand's offset from it, (0.5, 1) to
    // (1, 2), which gives (1, 3).
    Pose("raise");
    ExpectNear(Hand(), {0.5f, 2}, "arm turned 90°");
    EXPECT_NEAR(s.FindBone("hand")->WorldRotationX(), 90, 1e-3f);
    s.FindBone("body")->SetScale({2, 2});
    ExpectNear(Hand(), {1, 3}, "scaled parent");
}

TEST_F(SkeletonTest, FlipMirrorsTheWholeSkeletonAboutItsOrigin) {
    Pose("raise");
    s.SetFlipX(true);
    ExpectNear(Hand(), {-0.5f, 2}, "flipped x");
    // Mirroring one axis reverses handedness, hence the negative determinant; a 180° turn would
    // keep it positive.
    EXPECT_LT(s.FindBone("hand")->World().Determinant(), 0);
    s.SetFlipX(false);
    s.SetFlipY(true);
    ExpectNear(Hand(), {0.5f, -2}, "flipped y");
}

TEST_F(SkeletonTest, BoneOverridePinsABoneAndIkTurnsTheArmToIt) {
    Pose("aim");
    ExpectNear(Hand(), {1.5f, 1}, "the aim bone starts straight ahead");
    const int aim = s.FindBone("aim")->Index();
    s.SetBoneOverride(aim, {0.5f, 4});
    ExpectNear(Hand(), {0.5f, 2}, "the arm points up at it");
    ExpectNear(s.FindBone("aim")->WorldPosition(), {0.5f, 4}, "pinned");

    s.SetFlipX(true);
    // The flip does not mirror override points. The arm now turns about (-0.5, 1), so this target
    // lies straight to its left and the hand ends one unit that way.
    s.SetBoneOverride(aim, {-3.5f, 1});
    ExpectNear(Hand(), {-1.5f, 1}, "flipped: the arm points at the mirrored point");
    s.SetBoneOverride(aim, {-0.5f, -2});
    ExpectNear(Hand(), {-0.5f, 0}, "flipped, aiming down");

    s.ClearBoneOverrides();
    Pose("aim");
    ExpectNear(Hand(), {-1.5f, 1}, "cleared: back to the animated aim bone");
}

TEST_F(SkeletonTest, IkMixBlendsBetweenAnimatedAndAimedRotation) {
    s.FindBone("arm")->SetRotation(90);                        // animated pose points up
    s.SetBoneOverride(s.FindBone("aim")->Index(), {1.5f, 1});  // target straight ahead
    s.FindIkConstraint("aim")->mix = 0.5f;
    // Updates outright, since writing the mix field gives the skeleton no signal. Halfway between
    // 90° and 0° is 45°.
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.FindBone("arm")->WorldRotationX(), 45, 1e-3f);
}

TEST_F(SkeletonTest, SkinsResolveAttachmentsByNameWithTheDefaultSkinBehind) {
    // The slots are looked up once and asked again after a skin change, because the attachment is
    // resolved when it is asked for.
    const Slot& hat = *s.FindSlot("hat");
    const Slot& body = *s.FindSlot("body");
    const Attachment* defaultHat = hat.GetAttachment();
    ASSERT_NE(defaultHat, nullptr);
    EXPECT_EQ(defaultHat->shapes.at(0).color, Color::Red());

    ASSERT_TRUE(s.SetSkin("red"));
    ASSERT_NE(hat.GetAttachment(), nullptr);
    EXPECT_EQ(hat.GetAttachment()->shapes.at(0).color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(body.GetAttachment(),
              s.Data().DefaultSkin()->Find(body.Index(), body.AttachmentName()))
        << "not in the skin: the default skin's";

    EXPECT_FALSE(s.SetSkin("blue"));
    EXPECT_EQ(s.GetSkin()->Name(), "red") << "an unknown skin keeps the current one";
    s.SetSkin("default");
    EXPECT_EQ(hat.GetAttachment(), defaultHat);
}

TEST_F(SkeletonTest, CodeSetAttachmentsRestUntilAnAnimationKeysTheSlot) {
    // Changes what the reset restores, whereas the attack's key below changes just the current
    // pose.
    ASSERT_TRUE(s.SetAttachment("flash", "flash"));
    s.ResetToBasePose();
    EXPECT_NE(s.FindSlot("flash")->GetAttachment(), nullptr) << "survives the per-frame reset";
    Pose("attack", 0.4f);
    EXPECT_EQ(s.FindSlot("flash")->GetAttachment(), nullptr) << "the animation's key wins";
    s.ResetToBasePose();
    EXPECT_NE(s.FindSlot("flash")->GetAttachment(), nullptr);
    EXPECT_TRUE(s.SetAttachment("flash", ""));
    s.ResetToBasePose();
    EXPECT_EQ(s.FindSlot("flash")->GetAttachment(), nullptr);
    EXPECT_FALSE(s.SetAttachment("flash", "spark"));
    EXPECT_FALSE(s.SetAttachment("tail", "flash"));
}

TEST_F(SkeletonTest, DrawCommandsFollowDrawOrderWithPlacementAndTint) {
    s.SetAttachment("flash", "flash");
    s.SetColor({0.5f, 1, 1, 0.5f});
    s.UpdateWorldTransform();
    std::vector<SkeletonDrawCommand> list;
    // The placement adds 10 to x, so positions expected below are skeleton positions plus 10.
    s.BuildDrawCommands(Affine2::Trs({10, 0}, 0, {1, 1}), list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].slot, 0);
    EXPECT_EQ(list[3].slot, 3);

    const SkeletonDrawCommand* hat = CommandFor(list, "hat");
    ExpectNear(hat->transform.Apply({0, 0}), {10, 2}, "hat: body (0, 1) + its offset (0, 1)");
    const SkeletonDrawCommand* arm = CommandFor(list, "arm");
    // Channels multiply one by one; alpha is 0.5 × 128 / 255 ≈ 0.251.
    EXPECT_EQ(arm->color, (Color{0.5f, 0, 0, 0.5f * 128 / 255.0f})) << "tint × slot colour";
    const SkeletonDrawCommand* flash = CommandFor(list, "flash");
    EXPECT_EQ(flash->attachment->kind, AttachmentKind::Sprite);
    ExpectNear(flash->transform.Apply({0, 0}), {11.5f, 1}, "sprite at the hand");

    std::vector<ShapeVertex> tris;
    AppendShapeTriangles(*arm, tris);
    ASSERT_EQ(tris.size(), 3u);
    ExpectNear(tris[0].position, {11, 1}, "arm polygon corner: arm (0.5, 1) + offset 0.5");
    EXPECT_EQ(tris[0].color, arm->color);

    s.FindSlot("hat")->SetColor({1, 1, 1, 0});
    // Also ends the use of hat, arm and flash, which point into the list.
    list.clear();
    s.BuildDrawCommands(Affine2{}, list);
    EXPECT_EQ(CommandFor(list, "hat"), nullptr) << "invisible slots are skipped";
}

}  // namespace
