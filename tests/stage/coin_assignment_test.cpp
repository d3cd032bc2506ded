/*
 * Checks how a stage's coin drop is divided among its enemy records: seventy percent of the
 * records, rounded, carry coins, with the main units served first and the rest drawn at random.
 * The plain tests call the assignment directly on made-up records. The last test builds whole maps
 * from one cached set of data and checks that playing them leaves that data untouched.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/util/random.h"
#include "stage/map_data.h"
#include "stage_test_support.h"

namespace {

using namespace stage_test;

std::vector<EnemySpawnData> Records(int count, int mains) {
    std::vector<EnemySpawnData> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        records[static_cast<size_t>(i)].index = i;
        // Main units at the end, so that "main units first" is not list order by accident.
        records[static_cast<size_t>(i)].isMainUnit = i >= count - mains;
    }
    return records;
}

TEST(CoinAssignmentTest, SeventyPercentPayMainUnitsFirst) {
    struct Case {
        int records, mains, coinDrop;
        int carriers;  // round-half-even(0.7 n), at least the main units
        int perUnit;
    };
    // For 10 records and 70 coins: 0.7 * 10 = 7 carriers at 70 / 7 = 10 each. The share is rounded
    // per unit, so the sum can miss the drop: 25 coins become 7 * 4 = 28, and 10 become 3 * 3 = 9.
    const Case cases[] = {
        {10, 2, 70, 7, 10},                      // k 7, per 10
        {5, 0, 40, 4, 10},                       // 3.5 -> 4
        {15, 1, 100, 10, 10},                    // 10.5 -> 10
        {10, 0, 25, 7, 4},                       // 25 / 7 = 3.57 -> 4
        {4, 0, 10, 3, 3},                        // 2.8 -> 3 carriers; 3.33 -> 3
        {20, 0, 70, 14, 5},   {3, 3, 10, 3, 5},  // k 2 < 3 main units: every main unit still pays
        {6, 1, 0, 4, 1},                         // no coin drop: one coin each all the same
        {0, 0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            // The seed may change who is drawn, but not how many.
            engine::Random::Seed(seed);
            auto records = Records(c.records, c.mains);
            Map::AssignCoins(records, c.coinDrop);
            int carriers = 0;
            for (const EnemySpawnData& r : records) {
                if (r.isMainUnit) {
                    EXPECT_EQ(r.bounty, c.perUnit) << c.records << " main";
                }
                if (r.bounty != 0) {
                    ++carriers;
                    EXPECT_EQ(r.bounty, c.perUnit) << c.records;
                }
            }
            EXPECT_EQ(carriers, c.carriers) << c.records << " records, seed " << seed;
        }
    }
}

TEST(CoinAssignmentTest, ASingleRecordPaysOnlyAsMainUnitOrWhenDrawn) {
    auto main = Records(1, 1);
    Map::AssignCoins(main, 3);
    EXPECT_EQ(main[0].bounty, 3);
    // k = round(0.7) = 1: the one record is always drawn.
    auto other = Records(1, 0);
    Map::AssignCoins(other, 3);
    EXPECT_EQ(other[0].bounty, 3);
}

TEST(CoinAssignmentTest, TheDrawIsSpreadOverTheRecords) {
    std::vector<int> paid(10, 0);
    // Ten records give 7 carriers a play, so 200 plays should pay each record about 140 times. A
    // draw that favoured fixed records would leave others far below the limit of 100.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        engine::Random::Seed(seed);
        auto records = Records(10, 0);
        Map::AssignCoins(records, 70);
        for (const EnemySpawnData& r : records) paid[static_cast<size_t>(r.index)] += r.bounty > 0;
    }
    for (int count : paid) EXPECT_GT(count, 100);  // each pays in about 70 % of plays
}

class CoinPlaysTest : public StageSceneTest {};

TEST_F(CoinPlaysTest, EveryPlayAssignsCoinsOnAFreshCopyOfTheRecords) {
    GameData::currentStage = {"9.2", Difficulty::Normal};
    engine::Json records = engine::Json::array();
    // Record 0 is the one main unit, so it must pay in every play while the other six carriers may
    // vary.
    for (int i = 0; i < 10; ++i) records.push_back(Record(i, 0, {float(i), 0}, 1, i == 0));
    SetMapData("9.2", engine::Json{{"enemyData", records}});
    const engine::Json tmj = TiledMap({Prop("stageNameId", "string", "9.2")}, {});
    for (std::uint64_t seed : {5u, 6u, 7u}) {
        engine::Random::Seed(seed);
        Map& play = BuildMap(tmj);
        play.Init();
        const auto& data = play.mapData().enemyData;
        const auto carriers = std::count_if(data.begin(), data.end(),
                                            [](const EnemySpawnData& r) { return r.bounty > 0; });
        EXPECT_EQ(carriers, 7) << "seed " << seed;  // bounties of earlier plays never add up
        EXPECT_GT(data[0].bounty, 0);
        scene().Destroy(play.gameObject());
        Frames(1);
    }
    // Reads the shared records rather than a play's copy: a bounty left here would be carried into
    // the next play.
    const auto cached = MapUtils::GetMapData<MapData>("9.2");
    for (const EnemySpawnData& r : cached->enemyData) EXPECT_EQ(r.bounty, 0);
}

}  // namespace
