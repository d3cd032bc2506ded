/*
 * Checks unit stats, the JSON asset behind them and the two modifier kinds through their public
 * getters. The stats tests build an asset in memory with Asset, hand it to UnitStats::Init and
 * then compare values before and after AdjustStats or ResetToBaseStats. One test parses a real
 * resource file instead, which ties the key names in the code to those in the data. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "unit_test_support.h"
#include "units/unit_stats.h"

namespace {

// Builds the asset through the same JSON reader the shipped files go through, so a renamed key
// shows up here too. The defaults give 1 attack per second, 10 critical rate and 50 critical
// bonus.
std::shared_ptr<const SO_BaseUnitStats> Asset(float damage, float hp, float moveSpeed,
                                              float attacks = 1, float crit = 10,
                                              float critBonus = 50) {
    return std::make_shared<const SO_BaseUnitStats>(*engine::FromJson<SO_BaseUnitStats>(
        unit_test::StatsJson(damage, hp, moveSpeed, attacks, crit, critBonus)));
}

TEST(UnitStats, InitCopiesTheAssetAndFillsHitPoints) {
    UnitStats stats;
    stats.Init(Asset(12, 300, 2.5f, 1.5f, 10, 50));
    EXPECT_FLOAT_EQ(stats.Damage(), 12);
    EXPECT_FLOAT_EQ(stats.MaxHp(), 300);
    EXPECT_FLOAT_EQ(stats.HP(), 300);
    EXPECT_FLOAT_EQ(stats.MoveSpeed(), 2.5f);
    EXPECT_FLOAT_EQ(stats.AttackTimePerSecond(), 1.5f);
    EXPECT_FLOAT_EQ(stats.CriticalRate(), 10);
    EXPECT_FLOAT_EQ(stats.CriticalDamageBonus(), 50);
    // The rate is the time between attacks: 1.5 attacks per second give 1 / 1.5, about 0.67 s.
    EXPECT_FLOAT_EQ(stats.AttackRate(), 1 / 1.5f);

    // A reset leaves the hit points where they are.
    stats.AdjustStats(-100, StatsType::Hp);
    // Damage goes from 12 to 17 here and must be 12 again after the reset, while the hit points
    // stay at 300 - 100 = 200.
    stats.AdjustStats(5, StatsType::Damage);
    stats.ResetToBaseStats();
    EXPECT_FLOAT_EQ(stats.Damage(), 12);
    EXPECT_FLOAT_EQ(stats.HP(), 200);
}

TEST(UnitStats, AdjustFloorsEveryStatAndKeepsNoCeiling) {
    struct Case {
        StatsType type;
        float change, expected;
    };
    // Movement speed has a floor of 0.2 where the other floors tested are 0. 2.5 - 10 is clamped
    // to 0.2, but 2.5 - 2.2 = 0.3 lies above the floor and is kept.
    const Case cases[] = {
        {StatsType::Hp, -500, 0},
        {StatsType::Hp, 50, 350},  // above maxHp is kept
        {StatsType::MaxHp, -1000, 0},
        {StatsType::Damage, -20, 0},
        {StatsType::MoveSpeed, -10, 0.2f},
        {StatsType::MoveSpeed, -2.2f, 0.3f},
        {StatsType::CriticalRate, -11, 0},
        {StatsType::AttackTimePerSecond, -2, 0},
        {StatsType::CriticalDamageBonus, 25, 75},
    };
    for (const Case& c : cases) {
        // Fresh stats for each case keep one change from leaking into the next.
        UnitStats stats;
        stats.Init(Asset(12, 300, 2.5f, 1.5f, 10, 50));
        stats.AdjustStats(c.change, c.type);
        EXPECT_NEAR(stats.Get(c.type), c.expected, 1e-5f)
            << engine::EnumName(c.type).value_or("?") << " " << c.change;
    }
}

TEST(UnitStats, NoAttacksPerSecondMeansNeverAttacking) {
    UnitStats stats;
    stats.Init(Asset(12, 300, 2.5f, 0));
    EXPECT_FALSE(stats.CanAttack());
    // Zero attacks per second makes the interval infinite, so callers should ask CanAttack before
    // they use the rate as a delay.
    EXPECT_TRUE(std::isinf(stats.AttackRate()));
}

TEST(UnitStats, WithoutAnAssetEveryStatIsZero) {
    UnitStats stats;
    stats.Init(nullptr);
    EXPECT_EQ(stats.MaxHp(), 0);
    EXPECT_EQ(stats.Damage(), 0);
}

// The shipped assets use the field names as keys.
TEST(SO_BaseUnitStats, ReadsAShippedAsset) {
    std::ifstream in(std::string(BRINDLE_SOURCE_DIR) +
                     "/resources/Scriptable Object/Rambo/0/rambo_0_lv1.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = engine::ParseJson(text.str());
    ASSERT_TRUE(json);
    std::string error;
    // The reader reports its reason through error, which the assertion prints if a key is missing
    // or has the wrong type.
    const auto stats = engine::FromJson<SO_BaseUnitStats>(*json, &error);
    ASSERT_TRUE(stats) << error;
    EXPECT_EQ(stats->HP(), (*json)["_hp"].get<float>());
    EXPECT_GT(stats->HP(), 0);
    EXPECT_EQ(stats->MoveSpeed(), (*json)["_moveSpeed"].get<float>());
}

TEST(BaseModifierModel, ValueAndPercentKinds) {
    const ModifierValue add(5, StatsType::Damage);
    const ModifierPercent share(0.1f, StatsType::MaxHp);
    EXPECT_EQ(add.Type, ModifierType::AddPoint);
    EXPECT_EQ(share.Type, ModifierType::AddPercentBase);
    EXPECT_GT(add.Priority(), share.Priority());
    EXPECT_FLOAT_EQ(add.GetModStatsValue(40, 200), 5);
    // The percentage is taken from the second argument, the base: 0.1 * 200 = 20. Taking it from
    // the first would give 4.
    EXPECT_FLOAT_EQ(share.GetModStatsValue(40, 200), 20);
}

}  // namespace
