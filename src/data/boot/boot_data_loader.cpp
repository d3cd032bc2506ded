/*
 * Fills the static tables and player records of GameData from JSON resources and profile keys.
 * Static tables come first because the clean-ups of the player records look things up in them.
 * LoadTable skips a field that is already filled, whereas LoadRecord parses the stored text again
 * on each call and falls back to a template. LoadPlayerData runs the records in a set order, with
 * each clean-up after the records it reads, and ends with one save inside a batch.
 */
#include "data/boot/boot_data_loader.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

#include "data/game_data.h"
#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "data/profile/profile_manager.h"
#include "framework/static_value.h"

namespace {

using Brindle::Sdk::PrefsHelper::StringProfileData;

// Raw is the shape parsed from the JSON and Field the type built from it, such as _StaticGunData
// from its Items. The resource is read before the field is filled, so if reading throws, the field
// stays empty and a later call tries again.
template <class Raw, class Field>
void LoadTable(std::optional<Field>& field, const char* path) {
    if (field) return;
    field.emplace(RequireJsonResource<Raw>(path));
}

// Keeps a record text that passed its integrity check but does not parse, under a key of its own,
// so that it can be recovered, and says so.
void KeepUnreadable(const UserProfile& profile, const StringProfileData& value,
                    const std::string& text, const std::string& error) {
    // The side key comes from the record's own tag: a tag "abc" gives "abc_unreadable".
    const std::string sideTag = value.tag() + "_unreadable";
    StringProfileData side(sideTag, "", profile.Context(), false);
    side.Save(text);
    spdlog::warn(
        "Player records: the stored '{}' does not read as its record ({}); it is rebuilt from its "
        "new-player template and the unreadable text is kept under '{}'",
        value.tag(), error, sideTag);
}

// Reads a record from its profile key, or from its template when the key is empty or does not
// parse (the template's text is then stored in the key). True when the template was used.
template <class Record>
bool LoadRecord(std::optional<Record>& field, UserProfile& profile) {
    // Each record type names its profile field through a member pointer and its template through
    // kTemplatePath, so this one function serves them all.
    StringProfileData& value = profile.*Record::kProfileKey;
    const std::string text = value.data();
    if (!text.empty()) {
        std::string error;
        if (auto record = engine::FromJsonText<Record>(text, &error)) {
            field = std::move(*record);
            // The stored text was good, so the profile is left untouched and the caller keeps the
            // player's equipped item.
            return false;
        }
        // Falls through to the template after this, so the caller gets the same true as for an
        // empty key.
        KeepUnreadable(profile, value, text, error);
    }
    // Returns the parsed record together with its text. If the template cannot be read, this
    // throws before the profile key or the field is changed.
    auto [record, json] =
        RequireRecordResource<Record>(Record::kTemplatePath, std::string("new-player template \"") +
                                                                 Record::kTemplatePath + "\"");
    value.Set(json);
    field = std::move(record);
    return true;
}

// The old per-difficulty progress, when present, becomes the stage progress record and its key
// is emptied; else the stage progress record loads as usual.
void LoadCampaignProgress(UserProfile& profile) {
    // Only the migration below fills this record, so without the reset a second load could leave
    // the previous one standing.
    GameData::playerCampaignProgress.reset();
    StringProfileData& old = profile.playerCampaignProgessData;
    const std::string text = old.data();
    if (!text.empty()) {
        std::string error;
        if (auto parsed = engine::FromJsonText<_PlayerCampaignProgressData>(text, &error)) {
            // The conversion has to read the parsed data before the move below empties it.
            GameData::playerCampaignStageProgress =
                _PlayerCampaignStageProgressData::FromOldFormat(*parsed);
            GameData::playerCampaignProgress = std::move(*parsed);
            profile.playerCampaignStageProgessData.Set(
                engine::ToJsonText(engine::Json(*GameData::playerCampaignStageProgress)));
            // Emptied last: if converting or storing the new record throws, the old progress is
            // still there for the next load. Once empty, the key no longer triggers the migration,
            // which would overwrite newer stage progress.
            old.Set("");
            spdlog::info("Player records: campaign progress moved to the per-stage format");
            return;
        }
        KeepUnreadable(profile, old, text, error);
        // Emptied here as well, or the same unreadable text would be tried and reported again at
        // every load. Progress then comes from the per-stage key.
        old.Set("");
    }
    LoadRecord(GameData::playerCampaignStageProgress, profile);
}

void CheckSelectedGrenade(UserProfile& profile) {
    using framework::StaticValue::GRENADE_ID_F1;
    const int32_t selected = profile.grenadeId;
    // Without the static table there is nothing to judge the id by, so the selection stays.
    // Otherwise an id the table lacks is taken out of the owned grenades and the F1 is selected in
    // its place. Needs playerGrenades to be loaded.
    if (!GameData::staticGrenadeData || GameData::staticGrenadeData->Contains(selected)) return;
    GameData::playerGrenades->RemoveGrenade(selected);
    profile.grenadeId.Set(GRENADE_ID_F1);
}

void RemoveUnknownAchievements() {
    // The lookup below dereferences the table, so an unloaded one has to end the function here.
    if (!GameData::staticAchievementData) return;
    const size_t removed = std::erase_if(GameData::playerAchievements->items, [](const auto& a) {
        return !GameData::staticAchievementData->GetData(a.first);
    });
    // The record is saved only when something was dropped, which spares a needless write on an
    // ordinary start.
    if (removed > 0) GameData::playerAchievements->Save();
}

// Tutorials the player's progress shows they no longer need.
void CompleteOutgrownTutorials(const UserProfile& profile) {
    // Reads the stage progress, character and gun records without checking them, so all three must
    // be loaded along with the tutorials.
    auto& tutorials = *GameData::playerTutorials;
    if (!GameData::playerCampaignStageProgress->items.empty()) {
        tutorials.SetComplete(TutorialType::WorldMap);
        tutorials.SetComplete(TutorialType::Booster);
        tutorials.SetComplete(TutorialType::ActionInGame);
    }
    if (GameData::playerRambos->GetRamboLevel(profile.ramboId) > 1)
        tutorials.SetComplete(TutorialType::Character);
    // Stays open only for a player whose Uzi is at exactly level 1 and who does not own the
    // KamePower. An Uzi at level 2 completes it, and so does owning the KamePower.
    if (GameData::playerGuns->GetGunLevel(GunId::Uzi) != 1 ||
        GameData::playerGuns->IsOwned(GunId::KamePower))
        tutorials.SetComplete(TutorialType::Weapon);
}

}  // namespace

// If one table throws, those before it stay filled, and a repeated call skips them and resumes at
// the one that failed.
void BootDataLoader::LoadStaticData() {
    LoadTable<_StaticGunData::Items>(GameData::staticGunData, "JSON/Static Data/static_gun_data");
    LoadTable<_StaticGrenadeData::Items>(GameData::staticGrenadeData,
                                         "JSON/Static Data/static_grenade_data");
    LoadTable<_StaticMeleeWeaponData::Items>(GameData::staticMeleeWeaponData,
                                             "JSON/Static Data/static_melee_weapon_data");
    LoadTable<_StaticCampaignStageData::Items>(GameData::staticCampaignStageData,
                                               "JSON/Static Data/static_campaign_stage_data");
    LoadTable<_StaticCampaignBoxRewardData::Items>(
        GameData::staticCampaignBoxRewardData, "JSON/Static Data/static_campaign_box_reward_data");
    LoadTable<_StaticRecommendGunData::Items>(GameData::staticRecommendGunData,
                                              "JSON/Static Data/static_recommend_gun_data");
    LoadTable<_StaticRamboData::Items>(GameData::staticRamboData,
                                       "JSON/Static Data/static_rambo_data");
    LoadTable<_StaticRamboSkillData::Items>(GameData::staticRamboSkillData,
                                            "JSON/Static Data/static_rambo_skill_data");
    LoadTable<_StaticBoosterData::Items>(GameData::staticBoosterData,
                                         "JSON/Static Data/static_booster_data");
    LoadTable<_StaticDailyQuestData::Items>(GameData::staticDailyQuestData,
                                            "JSON/Static Data/static_daily_quest_data");
    LoadTable<_StaticAchievementData::Items>(GameData::staticAchievementData,
                                             "JSON/Static Data/static_achievement_data");
    LoadTable<_StaticRankData::Items>(GameData::staticRankData,
                                      "JSON/Static Data/static_rank_data");
    LoadTable<_StaticFreeGiftData::Items>(GameData::staticFreeGiftData,
                                          "JSON/Static Data/static_free_gift_data");
    LoadTable<_StaticTournamentRankData::Items>(GameData::staticTournamentRankData,
                                                "JSON/Tournament Data/tournament_rank_data");
    // From here on the tables are plain maps without a class of their own, so the parsed type and
    // the stored type are the same.
    LoadTable<std::map<int32_t, RewardList>>(
        GameData::tournamentTopRankRewards, "JSON/Tournament Data/tournament_top_rank_reward_data");
    LoadTable<std::map<int32_t, std::string>>(GameData::rankNames, "JSON/Mix/rank_name");
    LoadTable<std::map<int32_t, int32_t>>(GameData::gunValueGem, "JSON/Mix/weapon_exchange_to_gem");
    LoadTable<std::map<std::string, int32_t, std::less<>>>(GameData::campaignStageLevelData,
                                                           "JSON/Mix/campaign_stage_level_data");
}

void BootDataLoader::LoadPlayerData() {
    using namespace framework::StaticValue;
    UserProfile* profile = ProfileManager::UserProfile();
    // Checked before the first record is touched, so a failure here leaves the records as they
    // were.
    if (!profile) throw GameDataError("the player records need the profile, which is not open");
    UserProfile& p = *profile;
    ProfileBatch batch;  // the records and their clean-ups reach the disk together

    LoadRecord(GameData::playerProfile, p);
    LoadRecord(GameData::playerResources, p);
    // The equipped ids live in profile keys of their own, outside the records. When a record is
    // rebuilt from its template, the old id could name something the new record does not contain,
    // so it goes back to a default. Guns, grenades and melee weapons below follow the same rule.
    if (LoadRecord(GameData::playerRambos, p)) p.ramboId.Set(FIRST_RAMBO_ID);
    LoadRecord(GameData::playerRamboSkills, p);
    if (LoadRecord(GameData::playerGuns, p)) {
        p.gunNormalId.Set(GunId::Uzi);
        p.gunSpecialId.Set(-1);
    }
    if (LoadRecord(GameData::playerGrenades, p)) p.grenadeId.Set(GRENADE_ID_F1);
    // Has to follow the line above: it reads the selected id, which that line may just have reset,
    // and edits the loaded grenade record.
    CheckSelectedGrenade(p);
    if (LoadRecord(GameData::playerMeleeWeapons, p)) p.meleeWeaponId.Set(MELEE_WEAPON_ID_KNIFE);
    LoadCampaignProgress(p);
    LoadRecord(GameData::playerCampaignRewardProgress, p);
    LoadRecord(GameData::playerCampaignPerfectProgress, p);
    LoadRecord(GameData::playerBoosters, p);
    LoadRecord(GameData::selectingBoosters, p);
    LoadRecord(GameData::playerDailyQuests, p);
    LoadRecord(GameData::playerAchievements, p);
    RemoveUnknownAchievements();
    LoadRecord(GameData::playerTutorials, p);
    CompleteOutgrownTutorials(p);

    ProfileManager::SaveAll();
    // A failed write is only logged. The records in memory are complete, so start-up carries on.
    if (!batch.Commit())
        spdlog::warn("Player records: the loaded records could not be written to disk");
}

// An exception from the static tables stops the load before any player record is read.
void BootDataLoader::Load() {
    LoadStaticData();
    LoadPlayerData();
}
