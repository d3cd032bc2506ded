/*
 * Checks how layer names map to the numbers 0 to 31 and combine into bit masks, and how the matrix
 * of colliding layers answers for pairs, with out-of-range layers tried on both.
 */
#include "engine/physics/layer_mask.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class LayerNames : public testing::Test {
  protected:
    // Layer names are static state shared by the whole process, so they are reset after each test.
    ~LayerNames() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerNames, AreLookedUpByNameAndCombineIntoMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    LayerMask::SetLayerName(8, "Ground");
    LayerMask::SetLayerName(31, "Bullet Enemy");
    LayerMask::SetLayerName(32, "Out of range");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::LayerToName(31), "Bullet Enemy");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::NameToLayer("Out of range"), -1);
    // "Missing" has no layer and adds no bit to the mask.
    const LayerMask mask = LayerMask::GetMask({"Ground", "Bullet Enemy", "Missing"});
    EXPECT_EQ(mask.value, (1u << 8) | (1u << 31));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(kDefaultRaycastLayers.Contains(kIgnoreRaycastLayer));
    EXPECT_TRUE(kDefaultRaycastLayers.Contains(31));
}

TEST(LayerMatrix, IsSymmetricAndIgnoresOutOfRangeLayers) {
    LayerCollisionMatrix m;
    EXPECT_TRUE(m.Collides(3, 30));
    m.SetCollides(3, 30, false);
    EXPECT_FALSE(m.Collides(30, 3));
    EXPECT_FALSE(m.CollisionMask(3).Contains(30));
    EXPECT_TRUE(m.CollisionMask(3).Contains(29));
    m.SetCollides(-1, 40, false);
    EXPECT_FALSE(m.Collides(-1, 0));
    m.SetCollides(30, 3, true);
    // Equal to a fresh matrix only if the pair was fully restored and the out-of-range call wrote
    // nothing.
    EXPECT_EQ(m, LayerCollisionMatrix());
}

}  // namespace
