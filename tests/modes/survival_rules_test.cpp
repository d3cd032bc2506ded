/*
 * Pins the arithmetic of survival mode to worked values: wave sizes and levels, pack splits,
 * scores, time bonuses and the groups that random draws fall into. The rules are called as plain
 * static functions, so no scene is needed. The rows sit around limits and rounding ties, where a
 * small change of formula shows first.
 */
#include "modes/survival/survival_rules.h"

#include <gtest/gtest.h>

#include "modes/survival/survival_enemy_groups.h"

namespace {

TEST(SurvivalRulesTest, WavesGrowInSizeAndLevelWithTheirNumber) {
    struct Case {
        int wave, minUnits, maxUnits, minLevel, maxLevel;
    };
    // The rows fit a minimum of wave + 9 units and a maximum of 1.2 times that, rounded: wave 4
    // gives 13 and 15.6, so 16. The lower level is half the wave rounded down, held between 1 and
    // 20, and the upper is one more, capped at 20.
    for (const Case& c : {Case{1, 10, 12, 1, 2}, Case{2, 11, 13, 1, 2}, Case{4, 13, 16, 2, 3},
                          Case{11, 20, 24, 5, 6}, Case{39, 48, 58, 19, 20},
                          Case{40, 49, 59, 20, 20}, Case{100, 109, 131, 20, 20}}) {
        SCOPED_TRACE(c.wave);
        const auto units = SurvivalRules::WaveUnits(c.wave);
        const auto levels = SurvivalRules::WaveLevels(c.wave);
        EXPECT_EQ(units.min, c.minUnits);
        EXPECT_EQ(units.max, c.maxUnits);
        EXPECT_EQ(levels.min, c.minLevel);
        EXPECT_EQ(levels.max, c.maxLevel);
    }
}

TEST(SurvivalRulesTest, PacksScoresAndBonusesRoundHalfToEven) {
    struct Packs {
        int units, first, second, third;
    };
    // The first two packs are a rounded third each and the last takes the rest, so the sum is
    // kept: 11 gives 4, 4 and 3.
    for (const Packs& p : {Packs{10, 3, 3, 4}, Packs{11, 4, 4, 3}, Packs{12, 4, 4, 4},
                           Packs{2, 1, 1, 0}, Packs{0, 0, 0, 0}}) {
        const auto thirds = SurvivalRules::PackSizes(p.units);
        EXPECT_EQ(thirds.first, p.first) << p.units;
        EXPECT_EQ(thirds.second, p.second) << p.units;
        EXPECT_EQ(thirds.third, p.third) << p.units;
    }
    const std::map<int, int> table = {{0, 100}, {1, 5}, {2, 7}};
    struct Score {
        int id, level, score;
    };
    // The scores fit base x level / 2 with ties going to the even number: 5 x 1 / 2 = 2.5 gives 2,
    // while 5 x 3 / 2 = 7.5 gives 8. Id 99 is not in the table and scores 0.
    for (const Score& s : {Score{0, 3, 150}, Score{1, 1, 2}, Score{1, 3, 8}, Score{2, 1, 4},
                           Score{2, 20, 70}, Score{99, 5, 0}}) {
        EXPECT_EQ(SurvivalRules::UnitScore(table, s.id, s.level), s.score)
            << s.id << " at level " << s.level;
    }
    struct Bonus {
        int seconds, points;
    };
    // Three points for each second under 60, never below zero: 25 seconds give 35 x 3 = 105.
    for (const Bonus& b :
         {Bonus{0, 180}, Bonus{25, 105}, Bonus{59, 3}, Bonus{60, 0}, Bonus{200, 0}})
        EXPECT_EQ(SurvivalRules::TimeBonus(b.seconds), b.points) << b.seconds;
}

TEST(SurvivalEnemyGroupsTest, DrawsFallInTheirGroupsAndUnbuiltKindsLeaveThem) {
    struct Draw {
        int draw, group;
    };
    // Both ends of each range are tested. Out of 1000 draws the groups get 500, 250, 100, 100 and
    // 50.
    for (const Draw& d : {Draw{1, 0}, Draw{500, 0}, Draw{501, 1}, Draw{750, 1}, Draw{751, 2},
                          Draw{850, 2}, Draw{851, 3}, Draw{950, 3}, Draw{951, 4}, Draw{1000, 4}})
        EXPECT_EQ(SurvivalEnemyGroups::GroupOfDraw(d.draw), d.group) << d.draw;
    const auto groups = SurvivalEnemyGroups::Available([](int kind) { return kind < 1000; });
    for (int kind : groups[4]) EXPECT_LT(kind, 1000);
    for (size_t g = 0; g < groups.size(); ++g)
        EXPECT_FALSE(SurvivalEnemyGroups::Authored()[g].empty()) << g;
    // Rejecting every kind empties the groups but does not fail, so a caller can meet a group with
    // nothing to draw from.
    const auto none = SurvivalEnemyGroups::Available([](int) { return false; });
    for (const auto& group : none) EXPECT_TRUE(group.empty());
}

}  // namespace
