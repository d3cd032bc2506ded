/*
 * Works out the achievements whose progress can be read from the player's records, and builds the
 * table that pairs an achievement type with a factory for its component. Calling a row's create on
 * a game object adds the component and stamps its type, but neither subscribes it nor loads its
 * count. Record-derived classes then get their progress when SetProgressToDefault calls Current(),
 * whereas the event-counted ones need Init before they hear anything. The Current() methods only
 * read GameData and treat a store that is not there as 0.
 */
#include "meta/quests/achievements.h"

#include <string>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "engine/core/game_object.h"

// A player without guns and a gun store that is not loaded both give 0, and SetProgressToDefault
// saves whatever comes back. Load the guns before loading progress.
int32_t AVM_OwnNormalGun::Current() const {
    return GameData::playerGuns ? GameData::playerGuns->GetNumberOfNormalGun() : 0;
}

int32_t AVM_OwnSpecialGun::Current() const {
    return GameData::playerGuns ? GameData::playerGuns->GetNumberOfSpecialGun() : 0;
}

// Progress here is the level itself, not a count of level-ups.
int32_t AVM_GetRankLevel::Current() const {
    return GameData::playerProfile ? GameData::playerProfile->level : 0;
}

// Recounts from scratch on each call, so replaying a stage adds nothing. The body sits in this
// source file, so a new combination of Map, Level and Perfect links only if it is instantiated
// here, as the rows below do.
template <MapType Map, Difficulty Level, bool Perfect>
int32_t AVM_CompleteMap<Map, Level, Perfect>::Current() const {
    const auto& perfect = GameData::playerCampaignPerfectProgress;
    // Each variant requires just the store that its own lookup in the loop is about.
    if (Perfect ? !perfect : !GameData::playerCampaignStageProgress) return 0;
    int32_t cleared = 0;
    const int32_t stages = MapUtils::GetNumberOfStage(Map);
    // Stage numbers start at 1 and include the last one: 8 stages give ids ending in .1 to .8.
    for (int32_t stage = 1; stage <= stages; ++stage) {
        // The enum's number, a dot and the stage: a Map with value 2 gives "2.5" for stage 5.
        // Renumbering MapType would therefore change which stages are looked up.
        const std::string id = std::to_string(static_cast<int>(Map)) + "." + std::to_string(stage);
        if (Perfect ? perfect->IsPerfect(id, Level) : MapUtils::IsStagePassed(id, Level)) ++cleared;
    }
    return cleared;
}

namespace {

template <class Achievement>
AchievementTemplate Template(AchievementType type) {
    // The lambda holds its own copy of type because it runs after this call has returned.
    return {type, [type](engine::GameObject& object) -> BaseAchievement& {
                auto& achievement = object.AddComponent<Achievement>();
                // Until this assignment the component carries the default KILL_ENEMY. Loading and
                // saving use the type as the record's key, so it must be set before either
                // happens.
                achievement.type = type;
                return achievement;
            }};
}

}  // namespace

const std::vector<AchievementTemplate>& AchievementTemplates() {
    using T = AchievementType;
    using D = Difficulty;
    // Built on the first call and shared afterwards. Nothing checks that class and type belong
    // together, and two rows with one type would write to the same record.
    static const std::vector<AchievementTemplate> templates{
        Template<AVM_KillEnemy>(T::KILL_ENEMY),
        Template<AVM_KillEnemyHardMode>(T::KILL_ENEMY_HARD_MODE),
        Template<AVM_KillEnemyCrazyMode>(T::KILL_ENEMY_CRAZY_MODE),
        Template<AVM_KillEnemyFlying>(T::KILL_ENEMY_AIR),
        Template<AVM_KillEnemyTank>(T::KILL_ENEMY_TANK),
        Template<AVM_KillEnemyByGunM4>(T::KILL_ENEMY_BY_GUN_M4),
        Template<AVM_KillEnemyByGunScarH>(T::KILL_ENEMY_BY_GUN_SCAR_H),
        Template<AVM_KillEnemyByGunAWP>(T::KILL_ENEMY_BY_GUN_AWP),
        Template<AVM_KillEnemyByGunFamas>(T::KILL_ENEMY_BY_GUN_FAMAS),
        Template<AVM_KillEnemyByGunSpread>(T::KILL_ENEMY_BY_GUN_SPREAD),
        Template<AVM_KillEnemyByGunLaser>(T::KILL_ENEMY_BY_GUN_LASER),
        Template<AVM_KillEnemyByGunRocketChaser>(T::KILL_ENEMY_BY_GUN_ROCKET_CHASER),
        Template<AVM_KillEnemyByGrenade>(T::KILL_ENEMY_BY_GRENADE),
        Template<AVM_KillEnemyByMeleeWeapon>(T::KILL_ENEMY_BY_MELEE_WEAPON),
        Template<AVM_KillEnemyRifle>(T::KILL_ENEMY_RIFLE),
        Template<AVM_KillEnemyGeneral>(T::KILL_ENEMY_GENERAL),
        Template<AVM_KillEnemyKnife>(T::KILL_ENEMY_KNIFE),
        Template<AVM_KillEnemyFire>(T::KILL_ENEMY_FIRE),
        Template<AVM_KillEnemyGrenade>(T::KILL_ENEMY_GRENADE),
        Template<AVM_KillEnemySniper>(T::KILL_ENEMY_SNIPER),
        Template<AVM_UseGrenadeKillEnemyAtOnce>(T::KILL_3_ENEMIES_BY_GRENADE_AT_ONCE),
        Template<AVM_PlayStage>(T::PLAY_STAGE),
        Template<AVM_WinStage>(T::WIN_STAGE),
        Template<AVM_WinStageWithoutReviving>(T::WIN_STAGE_WITHOUT_REVIVING),
        Template<AVM_WinStageHardMode>(T::WIN_STAGE_HARD_MODE),
        Template<AVM_WinStageCrazyMode>(T::WIN_STAGE_CRAZY_MODE),
        Template<AVM_CompleteAllDailyQuests>(T::COMPLETE_ALL_DAILY_QUESTS),
        Template<AVM_CompleteMap<MapType::Map_1_Desert, D::Normal>>(T::COMPLETE_MAP_1_NORMAL),
        Template<AVM_CompleteMap<MapType::Map_1_Desert, D::Hard>>(T::COMPLETE_MAP_1_HARD),
        Template<AVM_CompleteMap<MapType::Map_1_Desert, D::Crazy>>(T::COMPLETE_MAP_1_CRAZY),
        Template<AVM_CompleteMap<MapType::Map_1_Desert, D::Normal, true>>(
            T::COMPLETE_MAP_1_NORMAL_PERFECT),
        Template<AVM_CompleteMap<MapType::Map_1_Desert, D::Hard, true>>(
            T::COMPLETE_MAP_1_HARD_PERFECT),
        Template<AVM_CompleteMap<MapType::Map_1_Desert, D::Crazy, true>>(
            T::COMPLETE_MAP_1_CRAZY_PERFECT),
        Template<AVM_CompleteMap<MapType::Map_2_Lab, D::Normal>>(T::COMPLETE_MAP_2_NORMAL),
        Template<AVM_CompleteMap<MapType::Map_2_Lab, D::Hard>>(T::COMPLETE_MAP_2_HARD),
        Template<AVM_CompleteMap<MapType::Map_2_Lab, D::Crazy>>(T::COMPLETE_MAP_2_CRAZY),
        Template<AVM_CompleteMap<MapType::Map_2_Lab, D::Normal, true>>(
            T::COMPLETE_MAP_2_NORMAL_PERFECT),
        Template<AVM_CompleteMap<MapType::Map_2_Lab, D::Hard, true>>(
            T::COMPLETE_MAP_2_HARD_PERFECT),
        Template<AVM_CompleteMap<MapType::Map_2_Lab, D::Crazy, true>>(
            T::COMPLETE_MAP_2_CRAZY_PERFECT),
        Template<AVM_KillFinalBoss>(T::KILL_FINAL_BOSS),
        Template<AVM_KillFinalBossHardMode>(T::KILL_FINAL_BOSS_HARD_MODE),
        Template<AVM_KillFinalBossCrazyMode>(T::KILL_FINAL_BOSS_CRAZY_MODE),
        Template<AVM_OwnNormalGun>(T::OWN_NORMAL_GUN),
        Template<AVM_OwnSpecialGun>(T::OWN_SPECIAL_GUN),
        Template<AVM_GetRankLevel>(T::RANK_REACH_LEVEL),
        Template<AVM_UseBoosterDamage>(T::USE_BOOSTER_DAMAGE),
        Template<AVM_UseBoosterSpeed>(T::USE_BOOSTER_SPEED),
        Template<AVM_UseBoosterCritical>(T::USE_BOOSTER_CRITICAL),
        Template<AVM_UseBoosterHP>(T::USE_BOOSTER_HP),
        Template<AVM_UseBoosterCoinMagnet>(T::USE_BOOSTER_COIN_MAGNET),
        Template<AVM_ViewAdsX2Reward>(T::VIEW_ADS_X2_REWARD),
        Template<AVM_GetFreeCoin>(T::GET_FREE_COIN),
    };
    return templates;
}
