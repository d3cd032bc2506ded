// The game's own content under resources/ read through the game's readers: every table and
// template loads, and every stats asset the tables point to exists at every level.
#include <gtest/gtest.h>

#include "data/data_test_fixture.h"
#include "engine/resources/resources.h"

namespace {

class ShippedContentTest : public data_test::DataTest {
  protected:
    ShippedContentTest() : shipped(std::string(BRINDLE_SOURCE_DIR) + "/resources") {
        // Replaces the fixture loader that the DataTest constructor installed just before, so the
        // tables come from the shipped folder while the store and profile stay those of a fresh
        // temporary installation.
        SetJsonResourceLoader([this](std::string_view path) { return shipped.LoadJson(path); });
    }
    engine::Resources shipped;
};

TEST_F(ShippedContentTest, EveryTableAndTemplateLoadsForANewPlayer) {
    ASSERT_NO_THROW(Boot());
    EXPECT_GE(GameData::staticCampaignStageData->size(), 24u);
    EXPECT_TRUE(GameData::playerResources.has_value());
    EXPECT_TRUE(GameData::playerGuns.has_value());
}

// Levels count from 1 and the last equals the length of upgradeInfo, so a weapon with three
// entries is looked up at levels 1, 2 and 3. EXPECT rather than ASSERT lets one run report each
// missing asset.
TEST_F(ShippedContentTest, EveryWeaponHasStatsAtEveryUpgradeLevel) {
    BootDataLoader::LoadStaticData();
    int checked = 0;
    for (const auto& [id, gun] : *GameData::staticGunData)
        for (int level = 1; level <= static_cast<int>(gun.upgradeInfo.size()); ++level, ++checked)
            EXPECT_NE(GameData::staticGunData->GetBaseStats(id, level), nullptr)
                << "gun " << id << " level " << level;
    for (const auto& [id, grenade] : *GameData::staticGrenadeData)
        for (int level = 1; level <= static_cast<int>(grenade.upgradeInfo.size());
             ++level, ++checked)
            EXPECT_NE(GameData::staticGrenadeData->GetBaseStats(id, level), nullptr)
                << "grenade " << id << " level " << level;
    for (const auto& [id, melee] : *GameData::staticMeleeWeaponData)
        for (int level = 1; level <= static_cast<int>(melee.upgradeInfo.size()); ++level, ++checked)
            EXPECT_NE(GameData::staticMeleeWeaponData->GetBaseStats(id, level), nullptr)
                << "melee weapon " << id << " level " << level;
    // Guards against a hollow pass: with empty tables or empty upgrade lists the loops would check
    // nothing and still succeed.
    EXPECT_GT(checked, 100);
}

}  // namespace
