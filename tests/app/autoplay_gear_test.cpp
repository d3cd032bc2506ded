#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/autoplay_gear.h"
#include "engine/resources/resources.h"

namespace {

using app::AutoplayGear;

class AutoplayGearTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::resources().SetRoot(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources");
    }
    static engine::Json Load(const std::string& path) {
        auto json = engine::resources().LoadJson(path);
        EXPECT_TRUE(json.has_value()) << path;
        return json ? *json : engine::Json::object();
    }
};

// An entry holds from its stage until the next one, across maps, and only for real stage ids.
TEST_F(AutoplayGearTest, AStageGetsTheLatestEntryThatStartsAtOrBeforeIt) {
    const std::pair<const char*, int> cases[] = {
        {"1.1", 0}, {"1.3", 0}, {"1.4", 3}, {"1.5", 5},  {"1.6", 6},  {"1.8", 6}, {"2.1", 6},
        {"2.3", 6}, {"2.4", 7}, {"2.6", 8}, {"3.1", 10}, {"3.4", 11}, {"3.8", 13}};
    for (const auto& [stage, ramboLevel] : cases) {
        SCOPED_TRACE(stage);
        const auto gear = AutoplayGear::ForStage(stage);
        EXPECT_EQ(gear ? gear->ramboLevel : 0, ramboLevel);
    }
    EXPECT_EQ(AutoplayGear::ForStage("1.7")->gunNormalId, 0);
    EXPECT_EQ(AutoplayGear::ForStage("2.2")->gunNormalId, 1);
    EXPECT_EQ(AutoplayGear::ForStage("2.4")->gunNormalId, 0);
    for (const char* bad : {"", "2", "2.", "x.1", "2.1a"})
        EXPECT_FALSE(AutoplayGear::ForStage(bad).has_value()) << bad;
}

// The bot's gear is what the coins of the stages before buy: the starting purse plus every
// Normal completion, coin drop and first-time coin reward of the earlier stages (coins picked up
// in play not counted) pays each entry's guns, upgrades and character levels. Levels never drop
// from one entry to the next.
TEST_F(AutoplayGearTest, EveryEntryIsAffordableWithTheCoinsOfTheStagesBefore) {
    const engine::Json stages = Load("JSON/Static Data/static_campaign_stage_data");
    const engine::Json guns = Load("JSON/Static Data/static_gun_data");
    const engine::Json rambo = Load("JSON/Static Data/static_rambo_data")["0"];
    const engine::Json gear = Load(AutoplayGear::kPath)["gear"];
    ASSERT_FALSE(gear.empty());
    const auto coins = [](const engine::Json& rewards) {
        int sum = 0;
        for (const auto& r : rewards)
            if (r["type"] == 0) sum += r["value"].get<int>();
        return sum;
    };
    const auto upgrades = [](const engine::Json& prices, int level) {
        int sum = 0;
        for (int l = 1; l < level; ++l) sum += prices.at(l).get<int>();
        return sum;
    };
    int earned = Load("JSON/New Player Data/new_player_resources_data")["coin"].get<int>();
    int lastRambo = 1;
    std::map<int, int> lastGuns;
    size_t next = 0;
    for (const auto& stage : stages) {
        if (next < gear.size() && stage["stageNameId"] == gear[next]["from"]) {
            const auto& entry = gear[next++];
            SCOPED_TRACE(entry["from"].get<std::string>());
            const int ramboLevel = entry["ramboLevel"].get<int>();
            int cost = upgrades(rambo["upgradeInfo"], ramboLevel);
            for (const auto& gun : entry["guns"]) {
                const int id = gun["id"].get<int>(), level = gun["level"].get<int>();
                const auto& row = guns[std::to_string(id)];
                cost += row["coinUnlock"].get<int>() + upgrades(row["upgradeInfo"], level);
                EXPECT_EQ(row["gemUnlock"], 0) << "gun " << id << " is bought with gems";
                EXPECT_GE(level, lastGuns[id]) << "gun " << id;
                lastGuns[id] = level;
            }
            EXPECT_LE(cost, earned);
            EXPECT_GE(ramboLevel, lastRambo);
            lastRambo = ramboLevel;
        }
        earned += stage["coinCompleteStage"][0].get<int>() + coins(stage["firstTimeRewards"]["0"]) +
                  coins(stage["rewards"]["0"]);
    }
    EXPECT_EQ(next, gear.size()) << "an entry's stage is not in the table, or out of order";
}

}  // namespace
