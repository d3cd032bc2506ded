/*
 * Builds the table from which daily quest components are made. DailyQuestTracker looks up a row by
 * type, for a new day's set or for a saved record, and calls its create on a fresh object. The
 * table holds more types than a new day uses, so saved records of the others can still be
 * restored.
 */
#include "meta/quests/daily_quests.h"

#include "engine/core/game_object.h"

namespace {

template <class Quest>
DailyQuestTemplate Template(DailyQuestType type) {
    // Captured by value, since the factory outlives this call.
    return {type, [type](engine::GameObject& object) -> BaseDailyQuest& {
                auto& quest = object.AddComponent<Quest>();
                // Records are found by type, so it has to replace the default COMPLETE_ALL_QUEST
                // before progress is loaded or saved.
                quest.type = type;
                return quest;
            }};
}

}  // namespace

const std::vector<DailyQuestTemplate>& DailyQuestPool() {
    using T = DailyQuestType;
    // Never changed after the first call, which keeps the row pointers returned by GetTemplate
    // valid. That lookup stops at the first match, so a second row with the same type would never
    // be used.
    static const std::vector<DailyQuestTemplate> pool{
        Template<DQ_PlayTournament>(T::PLAY_TOURNAMENT),
        Template<DQ_CompleteAllQuests>(T::COMPLETE_ALL_QUEST),
        Template<DQ_KillEnemy>(T::KILL_ENEMY),
        Template<DQ_KillEnemyRifle>(T::KILL_ENEMY_RIFLE),
        Template<DQ_KillEnemyKnife>(T::KILL_ENEMY_KNIFE),
        Template<DQ_KillEnemyGrenade>(T::KILL_ENEMY_GRENADE),
        Template<DQ_KillEnemyGeneral>(T::KILL_ENEMY_GENERAL),
        Template<DQ_KillEnemyByMeleeWeapon>(T::KILL_ENEMY_BY_MELEE_WEAPON),
        Template<DQ_KillEnemyByGrenade>(T::KILL_ENEMY_BY_GRENADE),
        Template<DQ_ShareFacebook>(T::SHARE_FACEBOOK),
        Template<DQ_GetFreeCoin>(T::GET_FREE_COIN),
        Template<DQ_ViewAdsX2Reward>(T::VIEW_ADS_X2_REWARD),
        Template<DQ_CompleteStage>(T::COMPLETE_STAGE),
        Template<DQ_CompleteStageWith3Stars>(T::COMPLETE_STAGE_WITH_3_STARS),
        Template<DQ_KillEnemyTank>(T::KILL_ENEMY_TANK),
        Template<DQ_KillFinalBoss>(T::KILL_FINAL_BOSS),
        Template<DQ_GetCriticalHit>(T::GET_CRITICAL_HIT),
        Template<DQ_UseBoosterDamage>(T::USE_BOOSTER_DAMAGE),
        Template<DQ_UseBoosterSpeed>(T::USE_BOOSTER_SPEED),
        Template<DQ_UseBoosterHP>(T::USE_BOOSTER_HP),
        Template<DQ_UseBoosterCritical>(T::USE_BOOSTER_CRITICAL),
        Template<DQ_UseBoosterCoinMagnet>(T::USE_BOOSTER_COIN_MAGNET),
        Template<DQ_BuyBoosterDamage>(T::BUY_BOOSTER_DAMAGE),
        Template<DQ_BuyBoosterSpeed>(T::BUY_BOOSTER_SPEED),
        Template<DQ_BuyBoosterHP>(T::BUY_BOOSTER_HP),
        Template<DQ_BuyBoosterCritical>(T::BUY_BOOSTER_CRITICAL),
        Template<DQ_BuyBoosterCoinMagnet>(T::BUY_BOOSTER_COIN_MAGNET),
        Template<DQ_BuyAmmo>(T::BUY_AMMO),
        Template<DQ_BuyGrenade>(T::BUY_GRENADE),
        Template<DQ_PassSurvivalWave5>(T::PASS_SURVIVAL_WAVE_5),
        Template<DQ_UseBooster>(T::USE_BOOSTER),
    };
    return pool;
}
