/*
 * Checks that profile values survive quitting and restarting, by writing through the profile and
 * reading back either through it or straight from the store. The fixture opens a store in a
 * temporary directory and initialises the static ProfileManager on it; a restart drops both and
 * builds them again from disk. Values move in two steps, from a field into the store with Set and
 * from the store to disk with SaveAll, and the tests probe what is visible after each. A second
 * encryption object with the same password and salt lets them find and decrypt records without
 * going through the profile.
 */
#include "data/profile/user_profile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "build_settings.h"
#include "data/profile/profile_manager.h"
#include "support/scoped_temp_dir.h"

namespace {

using Brindle::Sdk::SecurityHelper::DataEncryption;
using std::chrono::local_days;
using std::chrono::year;

// One installation: a data directory and the store and profile of the running game, which a
// test can stop and start again as the player would.
class ProfileTest : public testing::Test {
  protected:
    void SetUp() override { Start(); }
    // ProfileManager is static and ignores Init while a profile exists, so without this the next
    // test would keep the profile of this one instead of getting its own.
    void TearDown() override { ProfileManager::Shutdown(); }

    // A failed ASSERT leaves only this function. Called from SetUp it makes gtest skip the test
    // body, but after Restart the test would carry on.
    void Start() {
        ASSERT_TRUE(store.Open(dir.path()).ok);
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        ASSERT_NE(ProfileManager::UserProfile(), nullptr);
    }
    // Quits without saving anything that was not flushed, then starts again.
    void Restart() {
        // Shutdown has to precede the Init inside Start, which otherwise leaves the old profile in
        // place and the values in memory would pass for values read from disk.
        ProfileManager::Shutdown();
        store.Close();
        Start();
    }
    // Valid only between Start and Shutdown. Call it afresh after a Restart rather than keeping
    // the reference, since Shutdown drops the profile.
    UserProfile& profile() { return *ProfileManager::UserProfile(); }
    // The same encryption as the profile's, to look at the stored texts.
    const DataEncryption reader{build_settings::kProfilePassword, build_settings::kProfileSalt};

    // Declared before the store so that it is destroyed after it: members go in reverse order, and
    // the directory must outlast the open store.
    test_support::ScopedTempDir dir;
    engine::PrefsStore store;
};

// One expected record: the plain key and the text its value should decrypt to, as a string
// whatever the type of the field.
struct KeyDefault {
    const char* key;
    const char* storedDefault;
};

// Takes just the key out of a row of the field table, so the array below follows the table in
// order and length.
#define BRINDLE_EXPECTED_KEY(kind, field, key, def) key,
constexpr const char* kKeysInOrder[] = {BRINDLE_USER_PROFILE_FIELDS(BRINDLE_EXPECTED_KEY)};
#undef BRINDLE_EXPECTED_KEY

TEST_F(ProfileTest, FirstStartStoresEveryKeyWithItsEncryptedDefault) {
    // Written out independently of the field table: a wrong default there fails here.
    const KeyDefault expected[] = {
        {"current_rambo_id", "0"},
        {"gun_normal_id", "0"},
        {"gun_special_id", "-1"},
        {"grenade_id", "500"},
        {"melee_weapon_id", "600"},
        {"player_profile", ""},
        {"player_rambo_data", ""},
        {"player_gun_data", ""},
        {"player_grenades_data", ""},
        {"player_melee_weapon_data", ""},
        {"player_campaign_progress_data", ""},
        {"player_campaign_stage_progress_data", ""},
        {"player_campaign_reward_progress_data", ""},
        {"player_resources_data", ""},
        {"player_booster_data", ""},
        {"player_selecting_booster", ""},
        {"player_daily_quest_data", ""},
        {"player_achievement_data", ""},
        {"player_rambo_skill_data", ""},
        {"player_tutorial_data", ""},
        {"data_last_login", "1991-11-09T00:00:00"},
        {"date_get_gift", "1991-11-09T00:00:00"},
        {"get_daily_gift_day", "1"},
        {"is_received_daily_gift_today", "False"},
        {"is_pass_first_week", "False"},
        {"count_view_ads_free_coin", "0"},
        {"count_share_facebook", "0"},
        {"count_reward_interstitial_ads", "0"},
        {"sound_volume", "1"},
        {"music_volume", "1"},
        {"week_last_login", ""},
        {"count_play_tournament", "0"},
        {"is_claimed_rank_1", "False"},
        {"is_claimed_rank_2", "False"},
        {"is_claimed_rank_3", "False"},
        {"is_claimed_rank_4", "False"},
        {"is_claimed_rank_5", "False"},
        {"is_claimed_rank_6", "False"},
        {"is_show_unlock_tournament", "False"},
        {"tournament_gun_profile", ""},
        {"is_no_longer_rate", "False"},
        {"is_show_rate_map_1", "False"},
        {"is_show_rate_map_2", "False"},
        {"is_show_rate_map_3", "False"},
        {"player_campaign_perfect_progress_data", ""},
    };
    // Must be fatal: the loop below indexes both arrays with one counter.
    ASSERT_EQ(std::size(kKeysInOrder), std::size(expected));
    ASSERT_TRUE(ProfileManager::SaveAll());
    Restart();  // what reached the disk, read by a fresh process
    std::set<std::string> tags;
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(kKeysInOrder[i], expected[i].key);
        // Looking a record up by its encrypted key works because encrypting the same text with the
        // same password and salt gives the same result again.
        const std::string tag = reader.Encrypt(expected[i].key);
        tags.insert(tag);
        // Presence is checked apart from the value, as many defaults are empty strings and an
        // empty text alone would not prove that a record was written.
        ASSERT_TRUE(store.HasKey(tag)) << expected[i].key;
        EXPECT_EQ(reader.Decrypt(store.GetString(tag)), expected[i].storedDefault)
            << expected[i].key;
    }
    // The set drops duplicates, so two of the 45 keys sharing a tag would leave 44.
    EXPECT_EQ(tags.size(), std::size(expected));  // no two keys share a stored name
    EXPECT_EQ(profile().gunSpecialId, -1);
    EXPECT_EQ(profile().dateLastLogin.data(), defaultDate);
}

TEST_F(ProfileTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    // A local time without a zone, 2026-12-24 08:00, so the round trip does not depend on the zone
    // of the machine.
    const auto gift = local_days{year{2026} / 12 / 24} + std::chrono::hours{8};
    profile().ramboId.Set(2);
    profile().playerResourcesData.Set("{\"coin\":1500,\"gem\":20}");
    profile().isClaimedRank3.Set(true);
    profile().musicVolume.Set(0.5f);
    profile().dateGetGift.Set(gift);
    ASSERT_TRUE(ProfileManager::SaveAll());
    profile().ramboId.Set(3);  // never flushed
    Restart();

    EXPECT_EQ(profile().ramboId, 2);
    EXPECT_EQ(profile().playerResourcesData.data(), "{\"coin\":1500,\"gem\":20}");
    EXPECT_TRUE(profile().isClaimedRank3);
    EXPECT_FALSE(profile().isClaimedRank2);
    // Exact comparison is fine here because 0.5 has an exact binary form.
    EXPECT_EQ(profile().musicVolume, 0.5f);
    EXPECT_EQ(profile().dateGetGift.data(), gift);
}

TEST_F(ProfileTest, ValueEditedOutsideTheGameReadsAsDefaultAtTheNextStart) {
    profile().countPlayTournament.Set(4);
    profile().playerGunData.Set("{\"guns\":[0,1,2]}");
    ASSERT_TRUE(ProfileManager::SaveAll());

    // The player puts a genuine cipher text without its hash under one key, and edits the hash
    // of a record under another.
    const std::string countTag = profile().countPlayTournament.encryptedTag();
    store.SetString(countTag, reader.aesEncryption.Encrypt("0"));
    const std::string gunsTag = profile().playerGunData.encryptedTag();
    std::string edited = store.GetString(gunsTag);
    // Swaps one character for a different one, even if it already was 'f', so the text is sure to
    // change while its length stays the same.
    edited[3] = edited[3] == 'f' ? 'e' : 'f';
    store.SetString(gunsTag, edited);
    // Saves through the store itself, so the edits are on disk when Restart discards the 4 and the
    // gun list still held in memory.
    ASSERT_TRUE(store.Save());
    Restart();

    EXPECT_EQ(profile().countPlayTournament, 0);
    EXPECT_EQ(profile().playerGunData.data(), "");
    // The edited texts stay until the game writes a new value.
    EXPECT_EQ(store.GetString(gunsTag), edited);
    profile().playerGunData.Set("{\"guns\":[0]}");
    // There is no SaveAll in between: Set alone already replaces the record in the store, and only
    // the disk waits for the flush.
    EXPECT_EQ(reader.Decrypt(store.GetString(gunsTag)), "{\"guns\":[0]}");
}

TEST_F(ProfileTest, RawProfileCopiesEveryValueAndWritesOnlyChanges) {
    profile().grenadeId.Set(502);
    profile().soundVolume.Set(0.3f);
    RawUserProfile raw = profile().GetRawUserProfile();
    EXPECT_EQ(raw.grenadeId, 502);
    EXPECT_EQ(raw.gunSpecialId, -1);

    // The ordered variant keeps the keys as they were written; the plain json type would sort them
    // and the first and last key checks would mean nothing.
    const nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(profile().GetRawUserProfileJsonString());
    ASSERT_EQ(json.size(), std::size(kKeysInOrder));
    EXPECT_EQ(json.begin().key(), "ramboId");
    EXPECT_EQ((--json.end()).key(), "playerCampaignPerfectProgressData");
    EXPECT_EQ(json["grenadeId"], 502);
    // Compares text, since 0.3f widened to double would print as 0.30000001192092896. The trailing
    // comma makes sure the number ends after the 3.
    EXPECT_NE(json.dump().find("\"soundVolume\":0.3,"), std::string::npos) << json.dump();
    EXPECT_EQ(json["dateLastLogin"], "1991-11-09T00:00:00");
    EXPECT_EQ(json["playerProfile"], "");
    EXPECT_EQ(json["isPassFirstWeek"], false);

    // Clears the pending changes first, so that any found after the next call could come only from
    // Load.
    ASSERT_TRUE(ProfileManager::SaveAll());
    ProfileManager::Load(&raw);  // every value equal to the one in memory
    EXPECT_FALSE(store.HasUnsavedChanges());
    raw.meleeWeaponId = 601;
    raw.weekLastLogin = "2026-51";
    ProfileManager::Load(&raw);
    // A null pointer leaves the loaded values alone, as the checks that follow show.
    ProfileManager::Load(nullptr);
    EXPECT_EQ(profile().meleeWeaponId, 601);
    EXPECT_EQ(profile().weekLastLogin.data(), "2026-51");
    EXPECT_EQ(profile().grenadeId, 502);
    ASSERT_TRUE(ProfileManager::SaveAll());
    Restart();
    EXPECT_EQ(profile().meleeWeaponId, 601);
    EXPECT_EQ(profile().weekLastLogin.data(), "2026-51");
}

TEST_F(ProfileTest, AfterDeleteAllTheNextStartRebuildsFromDefaults) {
    profile().playerProfile.Set("{\"rank\":7}");
    profile().getDailyGiftDay.Set(5);
    ASSERT_TRUE(ProfileManager::SaveAll());

    ProfileManager::DeleteAll();
    EXPECT_EQ(profile().getDailyGiftDay, 5);  // memory keeps its values
    EXPECT_FALSE(store.HasKey(profile().playerProfile.encryptedTag()));
    // Flushes the emptied store, not the values in memory: had the 5 been written back, the
    // restart would not find 1.
    ASSERT_TRUE(ProfileManager::SaveAll());
    Restart();

    EXPECT_EQ(profile().playerProfile.data(), "");
    EXPECT_EQ(profile().getDailyGiftDay, 1);
    EXPECT_TRUE(store.HasKey(profile().playerProfile.encryptedTag()));
}

TEST_F(ProfileTest, ProfileManagerKeepsItsFirstProfile) {
    UserProfile* first = ProfileManager::UserProfile();
    profile().ramboId.Set(1);
    ProfileManager::Init(store, "zzz", "00000000");  // already initialised: nothing changes
    // Without an argument and with a profile present, Load keeps both the object and its unsaved
    // ramboId of 1.
    ProfileManager::Load();
    EXPECT_EQ(ProfileManager::UserProfile(), first);
    EXPECT_EQ(profile().ramboId, 1);

    ProfileManager::Shutdown();
    EXPECT_EQ(ProfileManager::UserProfile(), nullptr);
    ProfileManager::Load();  // no encryption yet: still nothing
    ProfileManager::Load(nullptr);
    EXPECT_EQ(ProfileManager::UserProfile(), nullptr);
    EXPECT_FALSE(ProfileManager::SaveAll());

    // A store that cannot write: SaveAll says so instead of reporting success.
    store.Close();
    // Init still yields a usable profile on a closed store, and Set works in memory, so the
    // failure surfaces only in the result of SaveAll.
    ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
    profile().ramboId.Set(2);
    EXPECT_FALSE(ProfileManager::SaveAll());
}

}  // namespace
