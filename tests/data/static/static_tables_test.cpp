/*
 * Loads the static game tables and checks what their lookups return for present, absent and
 * out-of-range keys, then checks weapon power, fire rate and grades against worked numbers.
 * Booting fills the shared GameData members; the tests read those, or replace one with emplace to
 * control its rows. Overrides of table resources must be in place before LoadStaticData runs, so
 * the tests of a failing boot use the plain DataTest fixture and make the call themselves.
 * Overrides of weapon stats can come after it, because the weapon tables read those assets when
 * asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/data_test_fixture.h"
#include "data/gun_ids.h"
#include "support/log_capture.h"

namespace {

using data_test::DataTest;
using engine::Json;

// Loads before each test body, so a table that one test replaces with its own rows is filled again
// for the next.
class StaticTablesTest : public DataTest {
  protected:
    void SetUp() override { BootDataLoader::LoadStaticData(); }
};

TEST_F(StaticTablesTest, GunTableListsNormalGunsThenSpecialGunsEachByIndex) {
    std::vector<int32_t> ids;
    // Iteration follows the table's own order, not the ids: 2 comes before 1. The sort has to be
    // stable, or the two guns that share an index could swap places.
    for (const auto& [id, gun] : *GameData::staticGunData) ids.push_back(id);
    // Scar-H and M4 share index 1: file order (Scar-H first) is kept.
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 2, 1, 100, 101, 103, 105, 106, 107, 108}));
}

TEST_F(StaticTablesTest, RecordsReadEveryFieldAndEnumNames) {
    const auto m4 = GameData::staticGunData->GetData(GunId::M4);
    ASSERT_TRUE(m4);
    EXPECT_EQ(m4->gunName, "M4");
    EXPECT_EQ(m4->upgradeInfo, (std::vector<int32_t>{0, 100, 200, 300, 400}));
    EXPECT_EQ(m4->otherWayObtain,
              (std::vector<WayToObtain>{WayToObtain::Gem, WayToObtain::DailyQuest}));
    EXPECT_EQ(m4->coinUnlock, 0);  // missing key: default

    const auto rage = GameData::staticRamboSkillData->GetData(2);
    ASSERT_TRUE(rage);
    EXPECT_EQ(rage->catergory, SkillCatergory::Utility);
    EXPECT_EQ(rage->values, std::vector<float>{1.5f});
    const auto damage = GameData::staticBoosterData->GetData(BoosterType::Damage);
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->price, 150);
    // A key without a record gives an empty result instead of a default record, so callers must
    // test it before use.
    EXPECT_FALSE(GameData::staticBoosterData->GetData(BoosterType::Speed));
    EXPECT_EQ(GameData::staticDailyQuestData->GetData(DailyQuestType::KILL_ENEMY_RIFLE)->value, 5);
    EXPECT_EQ(GameData::staticRecommendGunData->GetData(Difficulty::Hard, "1.1")->level, 3);
    // Both parts of the key must match: stage 1.1 has a row for Hard, which does not answer for
    // Crazy.
    EXPECT_FALSE(GameData::staticRecommendGunData->GetData(Difficulty::Crazy, "1.1"));
    EXPECT_FALSE(GameData::staticGunData->GetData(7));
}

TEST_F(StaticTablesTest, LookupsHandOutCopies) {
    auto gun = GameData::staticGunData->GetData(GunId::Uzi);
    // Changes only the caller's copy. If lookups handed out references into the table, this clear
    // would wipe the upgrade list for later readers, and the fresh lookup below would find 0
    // entries instead of 3.
    gun->upgradeInfo.clear();
    auto rewards =
        GameData::staticCampaignStageData->GetFirstTimeRewards("1.1", Difficulty::Normal);
    rewards->clear();
    EXPECT_EQ(GameData::staticGunData->GetData(GunId::Uzi)->upgradeInfo.size(), 3u);
    EXPECT_EQ(
        GameData::staticCampaignStageData->GetFirstTimeRewards("1.1", Difficulty::Normal)->size(),
        2u);
}

TEST_F(StaticTablesTest, EnemyLevelAddsTheDifficultyBonusWithinOneToTwenty) {
    struct Case {
        const char* stage;
        Difficulty difficulty;
        int32_t level;
    };
    const Case cases[] = {
        {"1.2", Difficulty::Normal, 15}, {"1.2", Difficulty::Hard, 17},
        {"1.2", Difficulty::Crazy, 20},  // 22, clamped
        {"1.5", Difficulty::Crazy, 20},  {"1.6", Difficulty::Hard, 20},
        {"1.3", Difficulty::Normal, 1},  // base 0
        {"1.4", Difficulty::Hard, 1},    // base -3 + 2
        {"1.4", Difficulty::Crazy, 4},   // base -3 + 7
        {"9.9", Difficulty::Crazy, 1},   // no base level: no bonus either
        {"1.1", Difficulty::Crazy, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_StaticCampaignStageData::GetLevelEnemy(c.stage, c.difficulty), c.level)
            << c.stage << " at " << static_cast<int>(c.difficulty);
}

TEST_F(StaticTablesTest, StageRewardsUseFirstLastOrEveryMatchingRecord) {
    // Two records share the id 1.1 so that the lookups have to choose between them or add them up.
    // The 1.10 record between them has large values that would show up in any total that matched
    // ids by prefix.
    GameData::staticCampaignStageData.emplace(
        engine::FromJson<_StaticCampaignStageData::Items>(Json::parse(R"([
        {"stageNameId": "1.1", "coinCompleteStage": [10, 20, 30],
         "firstTimeRewards": {"0": [{"type": 1, "value": 1}]},
         "rewards": {"0": [{"type": 0, "value": 40}, {"type": 1, "value": 3}, {"type": 0, "value": 5}]}},
        {"stageNameId": "1.10", "coinCompleteStage": [99, 99, 99],
         "rewards": {"0": [{"type": 0, "value": 1000}]}},
        {"stageNameId": "1.1", "coinCompleteStage": [11],
         "firstTimeRewards": {"0": [{"type": 1, "value": 2}]},
         "rewards": {"0": [{"type": 0, "value": 7}]}}
    ])"))
            .value());
    // Taken after the emplace, which destroys the table loaded at boot; a reference bound earlier
    // would dangle.
    const auto& stages = *GameData::staticCampaignStageData;
    EXPECT_EQ(stages.GetCoinDrop("1.1", Difficulty::Normal), 52);  // 40 + 5 + 7, gems ignored
    // The reward maps are keyed by the difficulty's number and hold only "0", Normal, so Hard has
    // nothing to add up.
    EXPECT_EQ(stages.GetCoinDrop("1.1", Difficulty::Hard), 0);
    EXPECT_EQ(stages.GetCoinDrop("1", Difficulty::Normal), 0);  // whole ids only
    EXPECT_EQ(stages.GetFirstTimeRewards("1.1", Difficulty::Normal)->at(0).value, 1);  // first
    EXPECT_FALSE(stages.GetFirstTimeRewards("1.1", Difficulty::Crazy));
    EXPECT_FALSE(stages.GetFirstTimeRewards("4.4", Difficulty::Normal));
    EXPECT_EQ(stages.GetCoinCompleteStage("1.1", Difficulty::Normal), 11);  // last
    // The last 1.1 record decides alone. Its list has one entry, so Hard gives 0 and does not fall
    // back to the 20 in the first record.
    EXPECT_EQ(stages.GetCoinCompleteStage("1.1", Difficulty::Hard), 0);     // beyond its list
    EXPECT_EQ(stages.GetCoinCompleteStage("4.4", Difficulty::Normal), 0);
}

TEST_F(StaticTablesTest, BoxAndFreeGiftRewards) {
    const auto& boxes = *GameData::staticCampaignBoxRewardData;
    EXPECT_EQ(boxes.GetRewards(MapType::Map_1_Desert, 2)->at(0).type, RewardType::GunSpread);
    // A map or box without rewards gives an empty result, not an empty list.
    EXPECT_FALSE(boxes.GetRewards(MapType::Map_2_Lab, 1));
    EXPECT_FALSE(boxes.GetRewards(MapType::Map_3_Jungle, 0));

    const auto& gifts = *GameData::staticFreeGiftData;
    EXPECT_EQ(gifts.GetRewards(1)->at(0).value, 100);
    EXPECT_EQ(gifts.GetRewards(6)->at(0).value, 600);
    // Kept as a separate copy so that the answer for day 9 can be compared with it whole.
    const RewardList day7 = *gifts.GetRewards(7);
    EXPECT_EQ(day7.at(0), (RewardData{RewardType::Gem, 30}));
    EXPECT_EQ(gifts.GetRewards(9), day7);  // beyond the list: the last day
    // Days count from 1. Only days past the end repeat the last one; zero and negative days give
    // nothing, so the fallback must not be a clamp at both ends.
    EXPECT_FALSE(gifts.GetRewards(0));
    EXPECT_FALSE(gifts.GetRewards(-1));
}

// A level starts exactly at its threshold. With thresholds 100, 300 and 600 for levels 2 to 4, 299
// is below 600 and 300 but reaches 100, so it is level 2. Values above the last threshold stay at
// level 4, and negative ones get level 1.
TEST_F(StaticTablesTest, RankThresholdsScanFromTheTop) {
    const auto& ranks = *GameData::staticRankData;
    struct Case {
        int32_t exp;
        int32_t level;
    };
    for (const Case c : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{299, 2}, Case{300, 3},
                         Case{600, 4}, Case{1 << 30, 4}, Case{-5, 1}})
        EXPECT_EQ(ranks.GetLevelByExp(c.exp), c.level) << c.exp;
    EXPECT_EQ(ranks.GetExpOfLevel(3), 300);
    // An unknown level gives 0 experience, the same answer as a threshold of 0, so the result
    // cannot tell the two apart.
    EXPECT_EQ(ranks.GetExpOfLevel(9), 0);
    EXPECT_EQ(_StaticRankData::GetRankName(3), "CORPORAL");
    EXPECT_EQ(_StaticRankData::GetRankName(9), "");

    const auto& tournament = *GameData::staticTournamentRankData;
    // Here the level field holds a rank index, which starts at 0, unlike player levels, which
    // start at 1.
    for (const Case c : {Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{499, 1}, Case{500, 2}})
        EXPECT_EQ(tournament.GetCurrentRank(c.exp), c.level) << c.exp;
    EXPECT_EQ(tournament.GetData(1)->rankName, "Bronze");
    EXPECT_FALSE(tournament.GetData(6));
}

TEST_F(StaticTablesTest, ThresholdLookupsFallBackToTheLowestRow) {
    // First thresholds above the value asked for: the first (lowest) row answers.
    GameData::staticRankData.emplace(
        engine::FromJson<_StaticRankData::Items>(
            Json::parse(R"([{"level": 1, "exp": 50}, {"level": 2, "exp": 100}])"))
            .value());
    GameData::staticTournamentRankData.emplace(
        engine::FromJson<_StaticTournamentRankData::Items>(
            Json::parse(R"([{"rankIndex": 1, "score": 10}, {"rankIndex": 2, "score": 20}])"))
            .value());
    EXPECT_EQ(GameData::staticRankData->GetLevelByExp(0), 1);
    // The fallback is the first row's own rankIndex, here 1, and not a fixed 0. The loaded table
    // cannot show this, because its lowest row is already rank 0.
    EXPECT_EQ(GameData::staticTournamentRankData->GetCurrentRank(5), 1);
}

TEST_F(StaticTablesTest, AchievementMilestonesAndScreenOrder) {
    const auto& achievements = *GameData::staticAchievementData;
    EXPECT_EQ(achievements.GetMilestone(AchievementType::KILL_ENEMY, 1)->requirement, 50);
    // Milestones are indexed from 0 and KILL_ENEMY has two, so index 2 is the first one past the
    // end. Negative indexes and types without a table row also give an empty result.
    EXPECT_FALSE(achievements.GetMilestone(AchievementType::KILL_ENEMY, 2));
    EXPECT_FALSE(achievements.GetMilestone(AchievementType::KILL_ENEMY, -1));
    EXPECT_FALSE(achievements.GetMilestone(AchievementType::PLAY_STAGE, 0));

    _PlayerAchievementData records;
    // WIN_STAGE: every milestone claimed. KILL_ENEMY: progress 12 reaches milestone 0.
    records.items[AchievementType::WIN_STAGE] = {AchievementType::WIN_STAGE, 1, 3, false};
    records.items[AchievementType::KILL_ENEMY] = {AchievementType::KILL_ENEMY, 0, 12, false};
    // Entries ready to claim come first and completed ones last, which here reverses the order by
    // type.
    auto sorted = achievements.SortByState(records);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].type, AchievementType::KILL_ENEMY);
    EXPECT_TRUE(sorted[0].isReady);
    EXPECT_TRUE(sorted[1].isCompleted);
    // Progress 3 meets the requirement of 1, but with no milestone left to claim the entry counts
    // as completed and never also as ready.
    EXPECT_FALSE(sorted[1].isReady);

    // Without records nothing is completed; WIN_STAGE (requirement 1, progress 0) is not ready,
    // so the lower type comes first.
    sorted = achievements.SortByState(_PlayerAchievementData{});
    EXPECT_EQ(sorted[0].type, AchievementType::KILL_ENEMY);
    EXPECT_FALSE(sorted[0].isReady || sorted[0].isCompleted || sorted[1].isCompleted);
}

TEST_F(DataTest, MissingOrMistypedTableStopsTheBootNamingTheResource) {
    resources.overrides["JSON/Static Data/static_rank_data"] =
        Json::parse(R"([{"level": "one", "exp": 0}])");
    // Caught by hand because the message matters as well as the type: it must contain the path of
    // the resource that failed.
    try {
        BootDataLoader::LoadStaticData();
        FAIL() << "a mistyped table was accepted";
    } catch (const GameDataError& e) {
        EXPECT_NE(std::string(e.what()).find("JSON/Static Data/static_rank_data"),
                  std::string::npos);
    }
    // Drops what the failed boot had already loaded, and the next line removes the bad rank table.
    // Without that removal the second boot could fail on the old override and prove nothing about
    // the null document.
    GameData::Clear();
    resources.overrides.clear();
    resources.overrides["JSON/Mix/rank_name"] = Json();  // a null document: not a table
    EXPECT_THROW(BootDataLoader::LoadStaticData(), GameDataError);
}

TEST_F(DataTest, UnknownEnumMemberInATableIsAFailureNotAValue) {
    // One day with one reward whose type number has no RewardType member. Boot must reject it,
    // since a plain cast would let an undefined enum value into the table.
    resources.overrides["JSON/Static Data/static_free_gift_data"] =
        Json::parse(R"([[{"type": 7, "value": 1}]])");
    EXPECT_THROW(BootDataLoader::LoadStaticData(), GameDataError);
}

// Battle power and fire rate of every formula, from stats assets given in place.
class WeaponPowerTest : public StaticTablesTest {
  protected:
    // The path must be spelled as the gun, grenade or melee table builds it, level suffix
    // included. With any other spelling the asset is not found and the weapon rates 0.
    void Stats(const std::string& path, const char* json) {
        resources.overrides[path] = Json::parse(json);
    }
};

TEST_F(WeaponPowerTest, GunBattlePowerFollowsEachGunsFormula) {
    // Crit 10 % with +50 %: E(x) = 1.05 x.
    const char* crit = R"("_criticalRate": 10, "_criticalDamageBonus": 50)";
    // Takes the fields without braces and appends the crit pair. The string it returns lives until
    // the end of the calling statement, so passing its c_str() to Stats is valid: the text is
    // parsed within that call.
    const auto withCrit = [&](const std::string& fields) {
        return "{" + fields + ", " + crit + "}";
    };
    Stats("Scriptable Object/Gun/Uzi/gun_uzi_lv2", R"({"_damage": 4, "_attackTimePerSecond": 5})");
    Stats("Scriptable Object/Gun/M4CQB/gun_M4_lv1",
          withCrit(R"("_damage": 4, "_attackTimePerSecond": 3)").c_str());
    Stats("Scriptable Object/Gun/Spread/gun_spread_lv1",
          withCrit(R"("_damage": 2, "_attackTimePerSecond": 2)").c_str());
    Stats("Scriptable Object/Gun/Rocket Chaser/gun_rocket_chaser_lv1",
          withCrit(R"("_damage": 10, "_attackTimePerSecond": 0.5)").c_str());
    Stats("Scriptable Object/Gun/Laser/gun_laser_lv1",
          withCrit(R"("_damage": 3, "_timeApplyDamage": 0.25)").c_str());
    Stats("Scriptable Object/Gun/Flame/gun_flame_lv1",
          withCrit(R"("_damage": 2, "_timeApplyDamage": 0.5)").c_str());
    Stats(
        "Scriptable Object/Gun/Fire Ball/gun_fire_ball_lv1",
        withCrit(
            R"("_damage": 10, "_bulletSpeed": 4, "_attackTimePerSecond": 2, "_timeApplyDamage": 0.5)")
            .c_str());
    Stats("Scriptable Object/Gun/Tesla/gun_tesla_lv1",
          withCrit(R"("_damage": 10, "_timeApplyDamage": 0.2)").c_str());
    Stats("Scriptable Object/Gun/Kame Power/gun_kame_power_lv1",
          withCrit(R"("_damage": 8, "_attackTimePerSecond": 1, "_chargeTime": 2)").c_str());

    struct Case {
        int32_t id;
        int32_t level;
        float power;
        float fireRate;
    };
    // Fire rate is the attack rate, or one over the tick interval for guns that deal damage in
    // ticks: 1 / 0.25 = 4 for the laser and 1 / 0.2 = 5 for Tesla. The fire ball's power works out
    // as 10 * 2 / 4 = 5, over 0.5 = 10, times 2 = 20, with crit 21.
    const Case cases[] = {
        {GunId::Uzi, 2, 4 * 5.0f, 5},  // no crit: damage x rate
        {GunId::M4, 1, 1.05f * 4 * 3, 3},
        {GunId::Spread, 1, 1.05f * 3 * 2 * 2, 2},
        {GunId::RocketChaser, 1, 1.05f * 1.2f * 10 * 0.5f, 0.5f},
        {GunId::Laser, 1, 1.05f * 3 / 0.25f, 4},
        {GunId::Flame, 1, 1.05f * 2 / 0.5f, 2},
        {GunId::FireBall, 1, 1.05f * (10 * 2 / 4.0f) / 0.5f * 2, 2},
        {GunId::Tesla, 1, 1.05f * 1.3f * 10 / 0.2f, 5},
        {GunId::KamePower, 1, 1.05f * 0.75f * 8 * 1 / 2, 1},
    };
    const auto& guns = *GameData::staticGunData;
    for (const Case& c : cases) {
        EXPECT_NEAR(guns.GetBattlePower(c.id, c.level), c.power, 1e-4f) << c.id;
        EXPECT_NEAR(guns.GetFireRate(c.id, c.level), c.fireRate, 1e-5f) << c.id;
    }
    // The gun's own asset kind is read: the laser's tick interval is there.
    const auto laser =
        std::dynamic_pointer_cast<const SO_GunLaserStats>(guns.GetBaseStats(GunId::Laser, 1));
    // The cast gives null both for a missing asset and for one of another stats class, so the test
    // stops here before reading laser fields.
    ASSERT_TRUE(laser);
    EXPECT_FLOAT_EQ(laser->TimeApplyDamage(), 0.25f);
    EXPECT_TRUE(laser->HasCartouche());  // default
}

TEST_F(WeaponPowerTest, MissingStatsOrZeroIntervalsRateZero) {
    // Created before the lookups so that it collects the messages they log.
    LogCapture log;
    EXPECT_EQ(GameData::staticGunData->GetBattlePower(GunId::Uzi, 7), 0.0f);  // no asset
    EXPECT_EQ(GameData::staticGunData->GetBattlePower(4, 1), 0.0f);           // no such gun
    // Without a tick interval the field is 0. Both results must be 0, since dividing by it would
    // give infinity.
    Stats("Scriptable Object/Gun/Laser/gun_laser_lv1", R"({"_damage": 3})");
    EXPECT_EQ(GameData::staticGunData->GetBattlePower(GunId::Laser, 1), 0.0f);
    EXPECT_EQ(GameData::staticGunData->GetFireRate(GunId::Laser, 1), 0.0f);
    // A mistyped stats asset gives a null pointer and a log entry, unlike a mistyped table, which
    // throws and stops the boot.
    Stats("Scriptable Object/Gun/Uzi/gun_uzi_lv7", R"({"_damage": "heavy"})");
    EXPECT_FALSE(GameData::staticGunData->GetBaseStats(GunId::Uzi, 7));
    EXPECT_NE(log.Text().find("gun_uzi_lv7"), std::string::npos);
}

TEST_F(WeaponPowerTest, GrenadeAndMeleeBattlePower) {
    Stats(
        "Scriptable Object/Grenade/Grenade Tet/grenade_Tet_lv2",
        R"({"_damage": 40, "_radius": 2, "_cooldown": 4, "_criticalRate": 50, "_criticalDamageBonus": 100})");
    Stats("Scriptable Object/Melee Weapon/Pan/pan_lv1",
          R"({"_damage": 30, "_attackTimePerSecond": 0.5})");
    // E(40) with half the hits doubled = 60, per 4 s of cooldown.
    EXPECT_FLOAT_EQ(GameData::staticGrenadeData->GetBattlePower(501, 2), 15.0f);
    EXPECT_FLOAT_EQ(GameData::staticGrenadeData->GetBaseStats(501, 2)->Radius(), 2.0f);
    // No crit fields are given, so this is damage times attack rate: 30 * 0.5 = 15.
    EXPECT_FLOAT_EQ(GameData::staticMeleeWeaponData->GetBattlePower(601, 1), 15.0f);
    EXPECT_EQ(GameData::staticMeleeWeaponData->GetBattlePower(603, 1), 0.0f);
}

// Needs no fixture, because the grade functions are static and depend only on the value passed in.
TEST(WeaponGradeTest, EveryGradeFunctionAtItsBoundaries) {
    using Fn = WeaponStatsGrade (*)(float);
    using G = WeaponStatsGrade;
    struct Case {
        const char* name;
        Fn fn;
        float v;
        G grade;
    };
    // A limit normally belongs to the better grade: 3.49 is C and 3.5 is B. The top grade for crit
    // damage is the exception, as exactly 100 is still S. Cooldowns run the other way, with
    // shorter ones grading higher: 4.01 is C, 4 is B and 0.2 is SS.
    const Case cases[] = {
        {"gun damage", _StaticGunData::GetGradeDamage, 3.49f, G::Grade_C},
        {"gun damage", _StaticGunData::GetGradeDamage, 3.5f, G::Grade_B},
        {"gun damage", _StaticGunData::GetGradeDamage, 10, G::Grade_A},
        {"gun damage", _StaticGunData::GetGradeDamage, 25, G::Grade_S},
        {"gun damage", _StaticGunData::GetGradeDamage, 40, G::Grade_SS},
        {"gun fire rate", _StaticGunData::GetGradeFireRate, 0.99f, G::Grade_C},
        {"gun fire rate", _StaticGunData::GetGradeFireRate, 2.2f, G::Grade_A},
        {"gun fire rate", _StaticGunData::GetGradeFireRate, 6.5f, G::Grade_SS},
        {"gun crit rate", _StaticGunData::GetGradeCritRate, 15, G::Grade_S},
        {"gun crit rate", _StaticGunData::GetGradeCritRate, 20, G::Grade_SS},
        {"gun crit damage", _StaticGunData::GetGradeCritDamage, 49, G::Grade_C},
        {"gun crit damage", _StaticGunData::GetGradeCritDamage, 80, G::Grade_S},
        {"gun crit damage", _StaticGunData::GetGradeCritDamage, 100, G::Grade_S},  // strictly above
        {"gun crit damage", _StaticGunData::GetGradeCritDamage, 100.5f, G::Grade_SS},
        {"grenade damage", _StaticGrenadeData::GetGradeDamage, 14, G::Grade_C},
        {"grenade damage", _StaticGrenadeData::GetGradeDamage, 100, G::Grade_SS},
        {"grenade radius", _StaticGrenadeData::GetGradeRadius, 2.5f, G::Grade_S},
        {"grenade cooldown", _StaticGrenadeData::GetGradeCooldown, 4.01f, G::Grade_C},
        {"grenade cooldown", _StaticGrenadeData::GetGradeCooldown, 4, G::Grade_B},
        {"grenade cooldown", _StaticGrenadeData::GetGradeCooldown, 1.5f, G::Grade_S},
        {"grenade cooldown", _StaticGrenadeData::GetGradeCooldown, 0.2f, G::Grade_SS},
        {"melee damage", _StaticMeleeWeaponData::GetGradeDamage, 69, G::Grade_A},
        {"melee attack speed", _StaticMeleeWeaponData::GetGradeAttackSpeed, 0.25f, G::Grade_B},
        {"melee attack speed", _StaticMeleeWeaponData::GetGradeAttackSpeed, 2, G::Grade_SS},
        {"melee crit rate", _StaticMeleeWeaponData::GetGradeCritRate, 35, G::Grade_S},
        {"melee crit damage", _StaticMeleeWeaponData::GetGradeCritDamage, 100, G::Grade_S},
        {"melee crit damage", _StaticMeleeWeaponData::GetGradeCritDamage, 101, G::Grade_SS},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.v), c.grade) << c.name << " " << c.v;
}

}  // namespace
