/*
 * Boots the game data against the fixture resources and checks three places: the text in the
 * profile keys, the live records in GameData and the log of resource paths asked for. Most tests
 * boot once, change records or profile keys, then boot again. A plain Boot() stands for a second
 * login in the same process; RestartAndBoot() also drops whatever was not saved, so a raw profile
 * edit needs SaveAll() before it. The last test does without the fixture because it needs a
 * process with no profile.
 */
#include "data/boot/boot_data_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_test_fixture.h"
#include "support/log_capture.h"
#include "support/static_table_paths.h"

namespace {

using Brindle::Sdk::PrefsHelper::StringProfileData;
using data_test::DataTest;
using engine::Json;

// Bound by reference, not copied. Its order matters, since the first test compares the request log
// with it entry by entry.
constexpr const auto& kStaticTables = test_support::kStaticTablePaths;

// Pairs a pointer to a UserProfile member, applied with .* in Stored(), with the template's path.
// The path has no ".json" because the fixture loader appends it.
struct RecordTemplate {
    ProfileKey key;
    const char* templatePath;
};
// The old-format key playerCampaignProgessData is left out on purpose: a first start builds
// nothing from it, and playerCampaignProgress stays unset.
const RecordTemplate kRecords[] = {
    {&UserProfile::playerProfile, "JSON/New Player Data/new_player_profile"},
    {&UserProfile::playerResourcesData, "JSON/New Player Data/new_player_resources_data"},
    {&UserProfile::playerRamboData, "JSON/New Player Data/new_player_rambo_data"},
    {&UserProfile::playerRamboSkillData, "JSON/New Player Data/new_player_rambo_skill_data"},
    {&UserProfile::playerGunData, "JSON/New Player Data/new_player_gun_data"},
    {&UserProfile::playerGrenadeData, "JSON/New Player Data/new_player_grenades_data"},
    {&UserProfile::playerMeleeWeaponData, "JSON/New Player Data/new_player_melee_weapon_data"},
    {&UserProfile::playerCampaignStageProgessData,
     "JSON/New Player Data/new_player_campaign_stage_progress_data"},
    {&UserProfile::playerCampaignRewardProgessData,
     "JSON/New Player Data/new_player_campaign_reward_progress_data"},
    {&UserProfile::playerCampaignPerfectProgressData,
     "JSON/New Player Data/new_player_campaign_perfect_progress_data"},
    {&UserProfile::playerBoosterData, "JSON/New Player Data/new_player_booster_data"},
    {&UserProfile::playerSelectingBooster, "JSON/New Player Data/new_player_selecting_booster"},
    {&UserProfile::playerDailyQuestData, "JSON/New Player Data/new_player_daily_quest_data"},
    {&UserProfile::playerAchievementData, "JSON/New Player Data/new_player_achievement_data"},
    {&UserProfile::playerTutorialData, "JSON/New Player Data/new_player_tutorial_data"},
};

// Starts-with filter: rfind with position 0 can match only at the front. Order and duplicates are
// kept, so comparing the result with a one-entry list also proves a single request.
std::vector<std::string> Requested(const std::vector<std::string>& all, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& r : all)
        if (r.rfind(prefix, 0) == 0) out.push_back(r);
    return out;
}

TEST_F(DataTest, FirstStartLoadsEveryTableInOrderAndEveryRecordFromItsTemplate) {
    profile().ramboId.Set(3);  // selections that the templates reset
    profile().gunSpecialId.Set(104);
    profile().meleeWeaponId.Set(602);
    Boot();

    // With templates and scriptable objects filtered out, only table requests remain. A table that
    // is missing, requested twice or out of order breaks the comparison.
    std::vector<std::string> tables;
    for (const auto& r : resources.requests)
        if (r.rfind("JSON/New Player Data/", 0) != 0 && r.rfind("Scriptable Object/", 0) != 0)
            tables.push_back(r);
    EXPECT_EQ(tables, std::vector<std::string>(std::begin(kStaticTables), std::end(kStaticTables)));

    // Both sides are parsed JSON values, so the spacing of the stored text does not matter.
    for (const RecordTemplate& r : kRecords)
        EXPECT_EQ(Stored(r.key), Fixture(r.templatePath)) << r.templatePath;
    EXPECT_EQ(GameData::playerResources->coin, 1000);
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(0), 1);
    EXPECT_EQ(profile().ramboId, 0);
    EXPECT_EQ(profile().gunNormalId, 0);
    EXPECT_EQ(profile().gunSpecialId, -1);
    EXPECT_EQ(profile().grenadeId, 500);
    EXPECT_EQ(profile().meleeWeaponId, 600);
    EXPECT_FALSE(GameData::playerCampaignProgress);
    EXPECT_FALSE(store.HasUnsavedChanges());  // one flush at the end

    // Everything is on disk.
    RestartAndBoot();
    EXPECT_EQ(Stored(&UserProfile::playerResourcesData),
              Fixture("JSON/New Player Data/new_player_resources_data"));
    // The request log lives in the fixture and spans both boots. A count still at 1 means the
    // second boot read the record from disk instead of its template.
    EXPECT_EQ(resources.CountRequests("JSON/New Player Data/new_player_resources_data"), 1);
}

TEST_F(DataTest, ASecondLoginReloadsTheRecordsButNoTable) {
    Boot();
    // The template's 1000 coins plus 234 give the 1234 expected after the second login.
    GameData::playerResources->ReceiveCoin(234);
    profile().playerGunData.Set("");  // emptied, as a profile reset does
    // Without this the requests of the first boot would be counted below.
    resources.requests.clear();

    Boot();

    for (const char* table : kStaticTables) EXPECT_EQ(resources.CountRequests(table), 0) << table;
    EXPECT_EQ(GameData::playerResources->coin, 1234);  // read again from its key
    // Of all the player records, just the emptied one goes back to its template.
    EXPECT_EQ(Requested(resources.requests, "JSON/New Player Data/"),
              std::vector<std::string>{"JSON/New Player Data/new_player_gun_data"});
    EXPECT_EQ(GameData::staticGunData->size(), 10u);
}

// Being listed under a difficulty is what counts, not the old flags. "1.1" appears under "0" and
// "Hard", so flags 0 and 1 are set although the Hard entry holds only false; "1.2" has an empty
// list and still gets flag 0; "2.1" is listed under Hard alone and gets flag 1. Difficulties may
// be written as a number or a name.
TEST_F(DataTest, OldProgressFormatIsMigratedAndItsKeyEmptied) {
    profile().playerCampaignProgessData.Set(R"({
        "0": {"stageProgress": {"1.1": [true], "1.2": []}},
        "Hard": {"stageProgress": {"1.1": [false, false], "2.1": [true]}}
    })");
    // This new-format record is replaced, not merged: "3.1" is gone from the expected result.
    profile().playerCampaignStageProgessData.Set(R"({"3.1": [true, true, true]})");
    Boot();

    EXPECT_EQ(profile().playerCampaignProgessData.data(), "");
    const Json expected = Json::parse(
        R"({"1.1":[true,true,false],"1.2":[true,false,false],"2.1":[false,true,false]})");
    EXPECT_EQ(Stored(&UserProfile::playerCampaignStageProgessData), expected);
    EXPECT_EQ(MapUtils::GetNumberOfStar("1.1"), 2);
    ASSERT_TRUE(GameData::playerCampaignProgress);
    // One item for each difficulty of the old text, "0" and "Hard".
    EXPECT_EQ(GameData::playerCampaignProgress->items.size(), 2u);
    // Migrated stages count as progress for the tutorials.
    EXPECT_TRUE(GameData::playerTutorials->IsCompletedStep(TutorialType::WorldMap));

    RestartAndBoot();  // nothing left to migrate
    EXPECT_FALSE(GameData::playerCampaignProgress);
    EXPECT_EQ(Stored(&UserProfile::playerCampaignStageProgessData), expected);
}

// Here stageProgress is an array where an object keyed by stage is needed, so the migration cannot
// read it. The new-format record must then survive, unlike in a successful migration.
TEST_F(DataTest, UnreadableOldProgressIsKeptAsideAndTheNewRecordLoads) {
    const std::string bad = R"({"0": {"stageProgress": ["1.1"]}})";
    profile().playerCampaignProgessData.Set(bad);
    profile().playerCampaignStageProgessData.Set(R"({"1.3": [true, false, false]})");
    LogCapture log;
    Boot();
    EXPECT_EQ(profile().playerCampaignProgessData.data(), "");
    // "1.3" is finished on its first difficulty, so the next stage is the current one. This proves
    // the new record was loaded.
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(), "1.4");
    // The side copy is read through the profile's own context, as a normal profile key would be.
    StringProfileData side("player_campaign_progress_data_unreadable", "", profile().Context(),
                           false);
    EXPECT_EQ(side.LoadFromStore(""), bad);
    EXPECT_NE(log.Text().find("player_campaign_progress_data_unreadable"), std::string::npos);
}

TEST_F(DataTest, RecordThatPassesItsCheckButDoesNotParseIsRebuiltAndKept) {
    Boot();
    // Gun 1 and its selection below are missing from the template, so their disappearance shows
    // that the record was rebuilt.
    GameData::playerGuns->ReceiveNewGun(1);
    // Written through the profile, so the integrity hash matches: only the JSON is wrong.
    const std::string bad = R"({"0": {"id": 0, "level": "ten"}})";
    profile().playerGunData.Set(bad);
    profile().gunNormalId.Set(1);
    // Set() alone does not reach the disk, and the restart would drop it.
    ASSERT_TRUE(ProfileManager::SaveAll());
    LogCapture log;
    RestartAndBoot();

    EXPECT_EQ(Stored(&UserProfile::playerGunData),
              Fixture("JSON/New Player Data/new_player_gun_data"));
    EXPECT_FALSE(GameData::playerGuns->IsOwned(1));
    EXPECT_EQ(profile().gunNormalId, 0);  // the template's selection
    StringProfileData side("player_gun_data_unreadable", "", profile().Context(), false);
    EXPECT_EQ(side.LoadFromStore(""), bad);
    EXPECT_NE(log.Text().find("player_gun_data_unreadable"), std::string::npos);
    // The other records are unaffected.
    EXPECT_EQ(GameData::playerResources->coin, 1000);
}

TEST_F(DataTest, RecordThatFailsItsCheckStartsFromItsTemplate) {
    Boot();
    GameData::playerResources->ReceiveCoin(500);
    // The store knows the record by its encrypted key name, which the profile supplies. Both the
    // key and the text are used before the restart shuts this profile down.
    const std::string& key = profile().playerResourcesData.encryptedTag();
    std::string stored = store.GetString(key);
    // The replacement differs whatever the first character was: 'a' becomes 'b', anything else
    // becomes 'a'.
    stored[0] = stored[0] == 'a' ? 'b' : 'a';  // the hash no longer matches
    store.SetString(key, stored);
    ASSERT_TRUE(store.Save());
    RestartAndBoot();
    // 1000 and not 1500: the 500 coins received go with the rejected record.
    EXPECT_EQ(GameData::playerResources->coin, 1000);
    EXPECT_EQ(Stored(&UserProfile::playerResourcesData),
              Fixture("JSON/New Player Data/new_player_resources_data"));
}

TEST_F(DataTest, StartUpCleansUpGrenadeSelectionAndUnknownAchievements) {
    Boot();
    profile().grenadeId.Set(777);
    // Level 2 for grenade 500 differs from a fresh record, so finding it after the boot shows that
    // only the 777 entry was removed.
    profile().playerGrenadeData.Set(
        R"({"500": {"id": 500, "level": 2, "quantity": 1}, "777": {"id": 777, "level": 1}})");
    profile().playerAchievementData.Set(
        R"({"0": {"type": 0, "progress": 4}, "21": {"type": 21, "progress": 9}})");
    ASSERT_TRUE(ProfileManager::SaveAll());
    RestartAndBoot();
    EXPECT_EQ(profile().grenadeId, 500);
    EXPECT_FALSE(GameData::playerGrenades->IsOwned(777));
    EXPECT_EQ(GameData::playerGrenades->GetGrenadeLevel(500), 2);
    // Type 21 is dropped, while the kept entry is written back with its absent fields filled in:
    // claimTimes 0 and isReady false.
    EXPECT_EQ(Stored(&UserProfile::playerAchievementData),
              Json::parse(R"({"0":{"type":0,"claimTimes":0,"progress":4,"isReady":false}})"));
}

TEST_F(DataTest, StartUpMarksTutorialsTheProgressHasOutgrown) {
    Boot();
    // Looks the record up on each call, because a restart clears GameData and a reference taken
    // here would dangle.
    const auto done = [](TutorialType t) { return GameData::playerTutorials->IsCompletedStep(t); };
    EXPECT_FALSE(done(TutorialType::WorldMap) || done(TutorialType::Character) ||
                 done(TutorialType::Weapon));

    // These two calls save by themselves, so no SaveAll() is needed before the restart.
    MapUtils::UnlockCampaignProgress({"1.1", Difficulty::Normal});
    GameData::playerRambos->IncreaseRamboLevel(0);
    RestartAndBoot();
    for (TutorialType t : {TutorialType::WorldMap, TutorialType::Booster,
                           TutorialType::ActionInGame, TutorialType::Character})
        EXPECT_TRUE(done(t)) << static_cast<int>(t);
    EXPECT_FALSE(done(TutorialType::Weapon));

    GameData::playerGuns->ReceiveNewGun(107);  // owning the Kame Power also counts
    RestartAndBoot();
    EXPECT_TRUE(done(TutorialType::Weapon));
    EXPECT_EQ(Stored(&UserProfile::playerTutorialData)["3"], true);
}

TEST_F(DataTest, MissingTemplateStopsTheBootNamingIt) {
    // The resource exists but is an array instead of an object, which must count as unreadable.
    resources.overrides["JSON/New Player Data/new_player_booster_data"] = Json::parse("[1, 2]");
    // Caught by hand instead of with EXPECT_THROW because the message has to name the template.
    try {
        Boot();
        FAIL() << "an unreadable template was accepted";
    } catch (const GameDataError& e) {
        EXPECT_NE(std::string(e.what()).find("new_player_booster_data"), std::string::npos);
    }
}

// Uses plain TEST, so no profile is opened; DataTest's destructor shuts down the one of any
// earlier test.
TEST(BootDataLoaderTest, PlayerDataNeedsTheProfile) {
    EXPECT_THROW(BootDataLoader::LoadPlayerData(), GameDataError);
}

}  // namespace
