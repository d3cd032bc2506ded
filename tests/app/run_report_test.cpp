/*
 * Checks the run report in two halves: how a filled-in report becomes text, and how a recorder in
 * a live stage fills one in. The text tests compare the whole string, so key order, indentation
 * and the final newline all count. The recorder tests put a recorder into a started stage, post
 * the game's events by hand and take snapshots before and after the stage is decided.
 */
#include <gtest/gtest.h>

#include "app/run_report.h"
#include "modes/campaign_test_support.h"
#include "units/attack_data.h"
#include "weapons/item_drop_data.h"

namespace {

using app::RunReport;
using app::RunReportRecorder;
using campaign_test::CampaignSceneTest;
using framework::EventID;

TEST(RunReportTest, TheTextHasItsKeysInOrderAndSecondsToTheMillisecond) {
    RunReport r;
    r.stage = "1.2";
    r.difficulty = "hard";
    r.seed = 7;
    r.result = "win";
    // Five decimals go in and three come out: 81.23449 is written as 81.234.
    r.gameSeconds = 81.23449;
    r.frames = 4874;
    // Given out of order on purpose: the text lists the kinds by rising id, 0 before 3.
    r.kills = {{3, 2}, {0, 11}};
    r.coinsCollected = 45;
    r.stars = 2;
    // Reward types are written as their numbers, so the coin reward appears as type 0 and the gem
    // reward as type 1.
    r.rewards = {{RewardType::Coin, 900}, {RewardType::Gem, 5}};
    r.revives = 1;
    r.coin = 2900, r.gem = 15, r.medal = 0;
    EXPECT_EQ(r.ToJson(), R"({
  "mode": "campaign",
  "stage": "1.2",
  "difficulty": "hard",
  "seed": 7,
  "result": "win",
  "gameSeconds": 81.234,
  "frames": 4874,
  "kills": {
    "0": 11,
    "3": 2
  },
  "coinsCollected": 45,
  "stars": 2,
  "rewards": [
    {
      "type": 0,
      "value": 900
    },
    {
      "type": 1,
      "value": 5
    }
  ],
  "revives": 1,
  "resources": {
    "coin": 2900,
    "gem": 15,
    "medal": 0
  }
}
)");
}

TEST(RunReportTest, ASurvivalReportCarriesTheWaveTheScoreAndItsPartsInsteadOfTheStage) {
    RunReport r;
    // The mode decides which keys are written: stage, difficulty, stars, rewards and revives drop
    // out, while coinsCollected stays even at zero.
    r.mode = "survival";
    r.seed = 3;
    r.result = "lose";
    r.gameSeconds = 74.6534;
    r.frames = 4644;
    r.kills = {{3, 4}};
    r.wave = 2;
    r.score = 202;
    // The parts add up to the score: 152 + 48 + 2 = 202.
    r.scoreParts = {152, 48, 2};
    r.coin = 2202, r.gem = 50, r.medal = 0;
    EXPECT_EQ(r.ToJson(), R"({
  "mode": "survival",
  "seed": 3,
  "result": "lose",
  "gameSeconds": 74.653,
  "frames": 4644,
  "kills": {
    "3": 4
  },
  "coinsCollected": 0,
  "wave": 2,
  "score": 202,
  "scoreParts": {
    "kills": 152,
    "timeBonus": 48,
    "comboBonus": 2
  },
  "resources": {
    "coin": 2202,
    "gem": 50,
    "medal": 0
  }
}
)");
}

class RunReportRecorderTest : public CampaignSceneTest {
  protected:
    // The recorder joins a stage that has already started, and the single frame run here is the
    // first one it counts. The frame limits at the end of the test include it as their leading 1.
    void SetUp() override {
        CampaignSceneTest::SetUp();
        StartStage("1.1", Difficulty::Hard);
        recorder = &scene().CreateObject("Watcher").AddComponent<RunReportRecorder>();
        recorder->quitWhenDecided = true;
        Frames(1);
    }
    // A bare unit with just a tag and a kind. The tag tells an enemy from the hero, and the id
    // becomes the key in the kill counts.
    BaseUnit& Unit(const char* tag, int kind) {
        auto& object = scene().CreateObject("Unit");
        object.SetTag(tag);
        auto& unit = object.AddComponent<BaseUnit>();
        unit.id = kind;
        return unit;
    }
    // Only announces the death; the unit itself is left as it was, so the same one can be
    // announced twice.
    void Kill(BaseUnit& unit) { Post<EventID::UnitDie>(UnitDieData{engine::Ref<BaseUnit>(unit)}); }

    RunReportRecorder* recorder = nullptr;
};

TEST_F(RunReportRecorderTest, CountsKillsByKindPickUpsAndRevivesThenStopsOnceTheStageIsDecided) {
    BaseUnit& rifle = Unit("Enemy", 0);
    BaseUnit& knife = Unit("Enemy", 3);
    for (BaseUnit* u : {&rifle, &knife, &rifle}) Kill(*u);
    Kill(Unit("Player", 99));  // the hero's own death is no kill
    Post<EventID::GetItemDrop>(ItemDropData{ItemDropType::Coin, 12.8f, 100});
    Post<EventID::GetItemDrop>(ItemDropData{ItemDropType::Health, 500, 100});
    Post<EventID::ReviveByGem>();

    // A snapshot may be taken while the stage is undecided; it then reads as a timeout without
    // stars, and recording goes on.
    RunReport during = recorder->Snapshot(5, "hard");
    EXPECT_EQ(during.result, "timeout");
    EXPECT_EQ(during.stars, 0);

    Seconds(2);
    EXPECT_FALSE(engine.QuitRequested());
    Post<EventID::GameEnd>(true);
    Seconds(0.5);
    EXPECT_FALSE(engine.QuitRequested());  // the result panel is seen for a second
    Seconds(0.6);
    EXPECT_TRUE(engine.QuitRequested());

    const RunReport r = recorder->Snapshot(5, "hard");
    EXPECT_EQ(r.stage, "1.1");
    EXPECT_EQ(r.result, "win");
    EXPECT_EQ(r.kills, (std::map<int, int>{{0, 2}, {3, 1}}));
    // The 12.8 coins are cut down to 12, and the 500 of the health drop adds nothing.
    EXPECT_EQ(r.coinsCollected, 12);
    EXPECT_EQ(r.revives, 1);
    EXPECT_EQ(r.stars, 2);
    EXPECT_EQ(r.rewards, campaign->GrantedRewards());
    EXPECT_EQ(r.coin, GameData::playerResources->coin);
    EXPECT_EQ(r.gem, GameData::playerResources->gem);
    // Counted from the recorder's first frame to the stop a second after the end.
    EXPECT_GE(r.frames, 1 + 120 + 60);
    // The test runs 1 + 120 + 30 + 36 = 187 frames after the recorder is added, so a smaller count
    // shows that it stopped counting before the last wait was over.
    EXPECT_LT(r.frames, 1 + 120 + 30 + 36);
    EXPECT_NEAR(r.gameSeconds, r.frames / 60.0, 1e-4);
}

}  // namespace
