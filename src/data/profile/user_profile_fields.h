#pragma once

// Every persistent profile value, in the order the keys are created: kind, field, plain key name,
// default. Expanded by UserProfile (typed values) and RawUserProfile (plain fields).
#define BRINDLE_USER_PROFILE_FIELDS(X)                                                     \
    X(Int, ramboId, "current_rambo_id", 0)                                                 \
    X(Int, gunNormalId, "gun_normal_id", 0)                                                \
    X(Int, gunSpecialId, "gun_special_id", -1)                                             \
    X(Int, grenadeId, "grenade_id", 500)                                                   \
    X(Int, meleeWeaponId, "melee_weapon_id", 600)                                          \
    X(String, playerProfile, "player_profile", "")                                         \
    X(String, playerRamboData, "player_rambo_data", "")                                    \
    X(String, playerGunData, "player_gun_data", "")                                        \
    X(String, playerGrenadeData, "player_grenades_data", "")                               \
    X(String, playerMeleeWeaponData, "player_melee_weapon_data", "")                       \
    X(String, playerCampaignProgessData, "player_campaign_progress_data", "")              \
    X(String, playerCampaignStageProgessData, "player_campaign_stage_progress_data", "")   \
    X(String, playerCampaignRewardProgessData, "player_campaign_reward_progress_data", "") \
    X(String, playerResourcesData, "player_resources_data", "")                            \
    X(String, playerBoosterData, "player_booster_data", "")                                \
    X(String, playerSelectingBooster, "player_selecting_booster", "")                      \
    X(String, playerDailyQuestData, "player_daily_quest_data", "")                         \
    X(String, playerAchievementData, "player_achievement_data", "")                        \
    X(String, playerRamboSkillData, "player_rambo_skill_data", "")                         \
    X(String, playerTutorialData, "player_tutorial_data", "")                              \
    X(DateTime, dateLastLogin, "data_last_login", defaultDate)                             \
    X(DateTime, dateGetGift, "date_get_gift", defaultDate)                                 \
    X(Int, getDailyGiftDay, "get_daily_gift_day", 1)                                       \
    X(Bool, isReceivedDailyGiftToday, "is_received_daily_gift_today", false)               \
    X(Bool, isPassFirstWeek, "is_pass_first_week", false)                                  \
    X(Int, countViewAdsFreeCoin, "count_view_ads_free_coin", 0)                            \
    X(Int, countShareFacebook, "count_share_facebook", 0)                                  \
    X(Int, countRewardInterstitialAds, "count_reward_interstitial_ads", 0)                 \
    X(Float, soundVolume, "sound_volume", 1.0f)                                            \
    X(Float, musicVolume, "music_volume", 1.0f)                                            \
    X(String, weekLastLogin, "week_last_login", "")                                        \
    X(Int, countPlayTournament, "count_play_tournament", 0)                                \
    X(Bool, isClaimedRank1, "is_claimed_rank_1", false)                                    \
    X(Bool, isClaimedRank2, "is_claimed_rank_2", false)                                    \
    X(Bool, isClaimedRank3, "is_claimed_rank_3", false)                                    \
    X(Bool, isClaimedRank4, "is_claimed_rank_4", false)                                    \
    X(Bool, isClaimedRank5, "is_claimed_rank_5", false)                                    \
    X(Bool, isClaimedRank6, "is_claimed_rank_6", false)                                    \
    X(Bool, isShowUnlockTournament, "is_show_unlock_tournament", false)                    \
    X(String, tournamentGunProfile, "tournament_gun_profile", "")                          \
    X(Bool, isNoLongerRate, "is_no_longer_rate", false)                                    \
    X(Bool, isShowRateMap1, "is_show_rate_map_1", false)                                   \
    X(Bool, isShowRateMap2, "is_show_rate_map_2", false)                                   \
    X(Bool, isShowRateMap3, "is_show_rate_map_3", false)                                   \
    X(String, playerCampaignPerfectProgressData, "player_campaign_perfect_progress_data", "")
