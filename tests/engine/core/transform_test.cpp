/*
 * Pins down the transform arithmetic and the hierarchy rules: how local values combine with a
 * parent's position, rotation and scale, and what changing a parent or sibling order does to
 * placement, roots and active state. Objects are created in the fixture's scene and checked right
 * after each change, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "support/headless_engine.h"

using namespace engine;
using testing_support::HeadlessEngineTest;

namespace {

// Compares per component with a small tolerance, since turning by an angle leaves rounding errors
// in floats.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class TransformTest : public HeadlessEngineTest {};

TEST_F(TransformTest, ChildFollowsParentPlacement) {
    GameObject& parent = scene().CreateObject("p");
    GameObject& child = scene().CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition(Vec2{1, 0});
    parent.transform().SetPosition({10, 5});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2});
    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), a quarter turn
    // makes it (0, 2), and adding (10, 5) gives (10, 7).
    ExpectNear(child.transform().Position(), {10, 7});
    EXPECT_NEAR(child.transform().Rotation(), 90, 1e-4);
    ExpectNear(child.transform().LossyScale(), {2, 2});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().Position()), {0, 0});
}

TEST_F(TransformTest, MirroringFlipsDirectionAndRotation) {
    GameObject& hero = scene().CreateObject("hero");
    GameObject& muzzle = scene().CreateObject("muzzle", &hero.transform());
    muzzle.transform().SetLocalPosition(Vec2{0.5f, 0.2f});
    muzzle.transform().SetLocalRotation(30);
    hero.transform().SetLocalScale({-1, 1});  // facing left
    // The parent's scale of −1 negates x only, so (0.5, 0.2) becomes (−0.5, 0.2).
    ExpectNear(muzzle.transform().Position(), {-0.5f, 0.2f});
    ExpectNear(hero.transform().Right(), {-1, 0});
    EXPECT_NEAR(muzzle.transform().Rotation(), -30, 1e-4) << "a mirrored turn looks opposite";
    EXPECT_LT(muzzle.transform().LossyScale().x, 0);
    // Setting a world rotation under a mirrored parent lands where asked.
    muzzle.transform().SetRotation(45);
    EXPECT_NEAR(muzzle.transform().Rotation(), 45, 1e-4);
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessAskedNot) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    a.transform().SetPosition({3, 3});
    a.transform().SetLocalRotation(45);
    GameObject& item = scene().CreateObject("item");
    item.transform().SetPosition({5, 1});
    // World placement is kept by default, so the local values must change: under a parent turned
    // by 45 degrees, a world rotation of 0 needs a local one of −45.
    item.transform().SetParent(&a.transform());
    ExpectNear(item.transform().Position(), {5, 1});
    EXPECT_NEAR(item.transform().Rotation(), 0, 1e-4);
    // Passing false keeps the local values instead. As b was never moved, turned or scaled, world
    // and local position then coincide.
    item.transform().SetParent(&b.transform(), false);
    ExpectNear(item.transform().Position(), item.transform().LocalPosition());
    // Only a and b are roots while item hangs under b; detaching item with a null parent makes it
    // the third.
    EXPECT_EQ(scene().Roots().size(), 2u);
    item.transform().SetParent(nullptr);
    EXPECT_EQ(scene().Roots().size(), 3u);
    // A cycle is refused.
    a.transform().SetParent(&b.transform());
    // a already sits under b, so this call must leave b where it was, without a parent.
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(b.transform().Parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheSubtree) {
    GameObject& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& item = scene().CreateObject("item");
    EXPECT_TRUE(item.ActiveInHierarchy());
    item.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(item.ActiveInHierarchy());
    // Only the state derived from the parents changes; the object's own flag is untouched.
    EXPECT_TRUE(item.ActiveSelf());
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    GameObject& root = scene().CreateObject("root");
    GameObject& a = scene().CreateObject("a", &root.transform());
    GameObject& b = scene().CreateObject("b", &root.transform());
    // a was created first and held index 0. Moving b to the front pushes a to 1, and setting a's
    // index to 0 reverses that.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().SiblingIndex(), 1);
    a.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &a.transform());
}

}  // namespace
