#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "data/game_enums.h"
#include "data/player/player_booster_data.h"
#include "data/player/player_campaign_data.h"
#include "data/player/player_profile.h"
#include "data/player/player_quest_data.h"
#include "data/player/player_rambo_data.h"
#include "data/player/player_resources_data.h"
#include "data/player/player_weapon_data.h"
#include "data/player_tournament_data.h"
#include "data/reward_data.h"
#include "data/stage_data.h"
#include "data/static/static_campaign_data.h"
#include "data/static/static_grenade_data.h"
#include "data/static/static_gun_data.h"
#include "data/static/static_melee_weapon_data.h"
#include "data/static/static_meta_data.h"
#include "data/static/static_rank_data.h"

// The process-wide holder of the game's data: the static tables (loaded once at boot, read-only
// afterwards), the player records (loaded at boot, changed in place, each change saved) and the
// hand-over fields of the stage being started or played. Never instantiated; lives until the
// process ends. An empty table or record means "not loaded yet". Main thread only.
class GameData {
  public:
    GameData() = delete;

    // Hand-over and per-stage state.
    inline static GameMode mode = GameMode::Campaign;
    inline static StageData currentStage;
    inline static bool isAutoFire = false;
    inline static bool isAutoCollectCoin = false;
    inline static bool isUseRevive = false;
    inline static bool isShowingTutorial = false;
    inline static PlayerTournamentData playerTournamentData;
    inline static BoosterType survivalUsingBooster = BoosterType::None;
    inline static int32_t durationNextGift = 0;  // seconds until the next free gift
    inline static float timeCloseFreeGift = 0;   // when the free-gift screen was closed

    // Static tables.
    inline static std::optional<std::map<int32_t, std::string>> rankNames;
    inline static std::optional<std::map<int32_t, int32_t>> gunValueGem;
    inline static std::optional<std::map<std::string, int32_t, std::less<>>> campaignStageLevelData;
    inline static std::optional<std::map<int32_t, RewardList>> tournamentTopRankRewards;
    inline static std::optional<_StaticGunData> staticGunData;
    inline static std::optional<_StaticGrenadeData> staticGrenadeData;
    inline static std::optional<_StaticMeleeWeaponData> staticMeleeWeaponData;
    inline static std::optional<_StaticCampaignStageData> staticCampaignStageData;
    inline static std::optional<_StaticCampaignBoxRewardData> staticCampaignBoxRewardData;
    inline static std::optional<_StaticRecommendGunData> staticRecommendGunData;
    inline static std::optional<_StaticRamboData> staticRamboData;
    inline static std::optional<_StaticRamboSkillData> staticRamboSkillData;
    inline static std::optional<_StaticBoosterData> staticBoosterData;
    inline static std::optional<_StaticDailyQuestData> staticDailyQuestData;
    inline static std::optional<_StaticAchievementData> staticAchievementData;
    inline static std::optional<_StaticRankData> staticRankData;
    inline static std::optional<_StaticFreeGiftData> staticFreeGiftData;
    inline static std::optional<_StaticTournamentRankData> staticTournamentRankData;

    // Player records.
    inline static std::optional<_PlayerProfile> playerProfile;
    inline static std::optional<_PlayerResourcesData> playerResources;
    inline static std::optional<_PlayerRamboData> playerRambos;
    inline static std::optional<_PlayerRamboSkillData> playerRamboSkills;
    inline static std::optional<_PlayerGunData> playerGuns;
    inline static std::optional<_PlayerGrenadeData> playerGrenades;
    inline static std::optional<_PlayerMeleeWeaponData> playerMeleeWeapons;
    inline static std::optional<_PlayerCampaignProgressData> playerCampaignProgress;
    inline static std::optional<_PlayerCampaignStageProgressData> playerCampaignStageProgress;
    inline static std::optional<_PlayerCampaignPerfectProgressData> playerCampaignPerfectProgress;
    inline static std::optional<_PlayerCampaignRewardProgressData> playerCampaignRewardProgress;
    inline static std::optional<_PlayerBoosterData> playerBoosters;
    inline static std::optional<_PlayerSelectingBooster> selectingBoosters;
    inline static std::optional<_PlayerDailyQuestData> playerDailyQuests;
    inline static std::optional<_PlayerAchievementData> playerAchievements;
    inline static std::optional<_PlayerTutorialData> playerTutorials;

    // The gem value of a gun from "JSON/Mix/weapon_exchange_to_gem", or nothing.
    static std::optional<int32_t> GetGunValueGem(int32_t gunId);

    // Back to the state of a fresh process: no tables, no records, initial hand-over fields.
    static void Clear();
};
