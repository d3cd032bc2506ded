/*
 * Checks campaign progress and stage data against a small fixture campaign. Tests complete stages
 * through UnlockCampaignProgress, which updates the progress record in GameData, and then read
 * back the current stage, the stars and the playable difficulties derived from it. The current
 * stage depends on the order in which stages were first completed, so that order has to survive
 * saving and loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/data_test_fixture.h"

namespace {

using data_test::DataTest;

// Fixture campaign: map 1 has stages 1.1-1.10, maps 2 and 3 two stages each.
class MapUtilsTest : public DataTest {
  protected:
    MapUtilsTest() { Boot(); }
    static void Complete(const char* id, Difficulty d) {
        MapUtils::UnlockCampaignProgress({id, d});
    }
};

TEST_F(MapUtilsTest, StageIdsAndMaps) {
    EXPECT_EQ(MapUtils::GetMapType("2.1"), MapType::Map_2_Lab);
    // A map part that is not a number gives 0 instead of failing.
    EXPECT_EQ(static_cast<int>(MapUtils::GetMapType("x.1")), 0);
    EXPECT_EQ(MapUtils::GetMapName(MapType::Map_3_Jungle), "SILENT JUNGLE");
    EXPECT_EQ(MapUtils::GetMapName(static_cast<MapType>(4)), "");
    EXPECT_EQ(MapUtils::GetNumberOfStage(MapType::Map_1_Desert), 10);
    EXPECT_TRUE(MapUtils::IsLastStageInMap("1.10"));
    EXPECT_FALSE(MapUtils::IsLastStageInMap("1.1"));  // "1.1" is not "1.10"
    EXPECT_TRUE(MapUtils::IsLastMap(MapType::Map_3_Jungle));
    EXPECT_FALSE(MapUtils::IsLastMap(MapType::Map_2_Lab));
    EXPECT_TRUE(MapUtils::IsLastDifficulty(Difficulty::Crazy));
    EXPECT_FALSE(MapUtils::IsLastDifficulty(Difficulty::Hard));

    struct Case {
        const char* stage;
        const char* next;
    };
    // Stages count as numbers, so 1.9 leads to 1.10. The last stage of a map leads to the next
    // map's first, while the very last stage and an unreadable id come back unchanged.
    for (const Case c : {Case{"1.1", "1.2"}, Case{"1.9", "1.10"}, Case{"1.10", "2.1"},
                         Case{"2.2", "3.1"}, Case{"3.2", "3.2"}, Case{"junk", "junk"}})
        EXPECT_EQ(MapUtils::GetNextStage(c.stage), c.next) << c.stage;
}

TEST_F(MapUtilsTest, CurrentStageFollowsTheLastEntryAcrossARestart) {
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(), "1.1");
    for (int s = 1; s <= 10; ++s) Complete(("1." + std::to_string(s)).c_str(), Difficulty::Normal);
    Complete("1.2", Difficulty::Hard);  // a replay does not move the entry
    RestartAndBoot();
    std::vector<std::string> order;
    for (const auto& [id, flags] : GameData::playerCampaignStageProgress->items)
        order.push_back(id);
    // Entries must keep the order of completion. Sorted as text, "1.10" would come right after
    // "1.1" and "1.9" would be last, making 1.10 the current stage instead of 2.1.
    EXPECT_EQ(order.back(), "1.10");
    EXPECT_EQ(order[8], "1.9");
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(), "2.1");
}

TEST_F(MapUtilsTest, CurrentStageAfterTheLastStageOfTheLastMapStays) {
    Complete("3.2", Difficulty::Normal);
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(), "3.2");
}

TEST_F(MapUtilsTest, StarsAndDifficulties) {
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty("1.1"), Difficulty::Normal);
    Complete("1.1", Difficulty::Hard);  // only Hard
    // One step above the highest difficulty passed, even though Normal was skipped.
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty("1.1"), Difficulty::Crazy);
    EXPECT_FALSE(MapUtils::IsStagePassed("1.1", Difficulty::Normal));
    Complete("1.2", Difficulty::Normal);
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty("1.2"), Difficulty::Hard);
    Complete("1.2", Difficulty::Crazy);
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty("1.2"), Difficulty::Crazy);
    Complete("2.1", Difficulty::Normal);
    Complete("1.1", Difficulty::Hard);  // already passed: nothing
    // One star for 1.1 on Hard and two for 1.2 on Normal and Crazy; repeating 1.1 on Hard adds
    // none.
    EXPECT_EQ(MapUtils::GetNumberOfStar(MapType::Map_1_Desert), 3);
    EXPECT_EQ(MapUtils::GetNumberOfStar(MapType::Map_2_Lab), 1);
    EXPECT_EQ(MapUtils::GetNumberOfStar("1.2"), 2);
    EXPECT_EQ(MapUtils::GetNumberOfStar("1.3"), 0);
    // A stage without an entry reads as three false flags, and reading it creates no entry.
    EXPECT_EQ(GameData::playerCampaignStageProgress->GetProgress("1.3"), ProgressFlags(3, false));
    EXPECT_FALSE(GameData::playerCampaignStageProgress->Find("1.3"));  // not stored
    EXPECT_FALSE(MapUtils::IsStagePassed("1.1", static_cast<Difficulty>(3)));
    MapUtils::UnlockCampaignProgress({"1.5", static_cast<Difficulty>(3)});  // out of range
    EXPECT_FALSE(GameData::playerCampaignStageProgress->Find("1.5"));
    EXPECT_EQ(
        Stored(&UserProfile::playerCampaignStageProgessData),
        engine::Json::parse(
            R"({"1.1":[false,true,false],"1.2":[true,false,true],"2.1":[true,false,false]})"));
}

TEST_F(MapUtilsTest, StageRewardsComeFromTheStageTable) {
    EXPECT_EQ(MapUtils::GetFirstTimeRewards("1.1", Difficulty::Hard)->at(0),
              (RewardData{RewardType::Coin, 800}));
    EXPECT_EQ(MapUtils::GetStaticRewards("1.1", Difficulty::Crazy)->at(0).value, 90);
    // A stage or difficulty without rewards gives an empty result, so callers must test it before
    // using at().
    EXPECT_FALSE(MapUtils::GetStaticRewards("1.1", Difficulty::Hard));
    EXPECT_FALSE(MapUtils::GetFirstTimeRewards("7.7", Difficulty::Normal));
}

struct SpawnPoint {
    int32_t id = 0;
};
ENGINE_JSON_RECORD(SpawnPoint, id)
struct PlacementFixture {
    std::vector<SpawnPoint> enemyData;
};
ENGINE_JSON_RECORD(PlacementFixture, enemyData)

TEST_F(MapUtilsTest, MapDataIsReadOncePerName) {
    // The map name is appended to this folder, so the override stands in for the file of map
    // "1.1".
    resources.overrides["JSON/Map Enemy Data/1.1"] =
        engine::Json::parse(R"({"enemyData": [{"id": 3}, {"id": 5}]})");
    const auto first = MapUtils::GetMapData<PlacementFixture>("1.1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->enemyData.size(), 2u);
    EXPECT_EQ(MapUtils::GetMapData<PlacementFixture>("1.1"), first);
    // The second call was served from the cache, which the fixture empties beforehand so that the
    // first call does load.
    EXPECT_EQ(resources.CountRequests("JSON/Map Enemy Data/1.1"), 1);
    EXPECT_FALSE(MapUtils::GetMapData<PlacementFixture>("9.9"));
}

}  // namespace
