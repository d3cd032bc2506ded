#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "framework/event_id.h"

namespace framework {

// Each event id declares the type of its payload exactly once, with FRAMEWORK_EVENT_PAYLOAD;
// `void` marks an event without one. Posting or listening uses the declared type, so a payload
// of the wrong type does not compile. The template is never defined for an undeclared id: such
// an id cannot be posted or listened to either.
template <EventID Id>
struct EventPayload;

template <EventID Id>
using EventPayloadType = typename EventPayload<Id>::type;

}  // namespace framework

// Use at global scope. An event whose payload is a game type is declared next to that type, so
// this folder never includes the folders above it.
#define FRAMEWORK_EVENT_PAYLOAD(ID, ...)                     \
    template <>                                              \
    struct framework::EventPayload<framework::EventID::ID> { \
        using type = __VA_ARGS__;                            \
    }

// Payloads of plain types. The game types are declared beside UnitDieData and AttackData
// (UnitDie, EnemyShootHitPlayer), ItemDropData (GetItemDrop), BoosterType
// (UseSupportItemBooster, BuyBooster), Difficulty (SelectDifficulty), StaticBoosterData
// (SelectBooster), TournamentRank (ClaimTournamentRankReward), the bosses' outcome records
// (enemies/boss_events.h) and the quest screen's row data (ClaimDailyQuestReward,
// ClaimAchievementReward).
FRAMEWORK_EVENT_PAYLOAD(ClickButtonJump, void);
FRAMEWORK_EVENT_PAYLOAD(ClickButtonShoot, bool);  // the shoot control is held
FRAMEWORK_EVENT_PAYLOAD(ClickButtonThrowGrenade, void);
FRAMEWORK_EVENT_PAYLOAD(ToggleAutoFire, void);
FRAMEWORK_EVENT_PAYLOAD(ToggleSwitchGun, void);
FRAMEWORK_EVENT_PAYLOAD(TimeOutComboKill, void);
FRAMEWORK_EVENT_PAYLOAD(GetGunDrop, int);  // the gun id
FRAMEWORK_EVENT_PAYLOAD(OutOfAmmo, void);
FRAMEWORK_EVENT_PAYLOAD(PlayerDie, void);
FRAMEWORK_EVENT_PAYLOAD(ReviveByGem, void);
FRAMEWORK_EVENT_PAYLOAD(ReviveByAds, void);
FRAMEWORK_EVENT_PAYLOAD(UseGrenade, void);
FRAMEWORK_EVENT_PAYLOAD(BulletMegatronOutScreen, void);
FRAMEWORK_EVENT_PAYLOAD(GameStart, void);
FRAMEWORK_EVENT_PAYLOAD(GameEnd, bool);       // the stage is won
FRAMEWORK_EVENT_PAYLOAD(FinishStage, float);  // seconds before the hero celebrates
FRAMEWORK_EVENT_PAYLOAD(TransportJetDone, void);
FRAMEWORK_EVENT_PAYLOAD(WarningBossDone, void);
FRAMEWORK_EVENT_PAYLOAD(SelectBoosterDone, void);
FRAMEWORK_EVENT_PAYLOAD(UseBoosterHP, void);
FRAMEWORK_EVENT_PAYLOAD(GetCoinCompleteQuest, void);
FRAMEWORK_EVENT_PAYLOAD(GetGemCompleteQuest, void);
FRAMEWORK_EVENT_PAYLOAD(GetExpCompleteQuest, void);
FRAMEWORK_EVENT_PAYLOAD(OutGamePlay, void);
FRAMEWORK_EVENT_PAYLOAD(BoatTriggerWater, engine::Vec2);  // where the boat splashed down
FRAMEWORK_EVENT_PAYLOAD(BoatTriggerObstacle, void);
FRAMEWORK_EVENT_PAYLOAD(BoatStop, void);
FRAMEWORK_EVENT_PAYLOAD(EnterHelicopterArena, void);
FRAMEWORK_EVENT_PAYLOAD(EnterZone, int);            // the zone id
FRAMEWORK_EVENT_PAYLOAD(ClearZone, int);            // the zone id
FRAMEWORK_EVENT_PAYLOAD(MoveCameraToNewZone, int);  // the zone id
FRAMEWORK_EVENT_PAYLOAD(GetComboKill, int);         // kills in the combo so far
FRAMEWORK_EVENT_PAYLOAD(GetComboKillBySpecialGun, int);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyByGrenade, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyByKnife, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyBySpecialGun, void);
FRAMEWORK_EVENT_PAYLOAD(KillTankByGrenade, void);
FRAMEWORK_EVENT_PAYLOAD(KillBossMonkeyByGrenade, void);
FRAMEWORK_EVENT_PAYLOAD(ShowInfoBossMegatron, void);
FRAMEWORK_EVENT_PAYLOAD(ShowInfoBossDone, void);
FRAMEWORK_EVENT_PAYLOAD(FinalBossStart, void);
FRAMEWORK_EVENT_PAYLOAD(FinalBossDie, int);  // the boss's unit id
FRAMEWORK_EVENT_PAYLOAD(BossSubmarineDie, void);
FRAMEWORK_EVENT_PAYLOAD(BossProfessorSatelliteDie, void);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeyDie, void);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeySpikeTrapStart, void);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeySpikeTrapEnd, void);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeySpikeHitPlayer, void);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeySpikeDeactive, void);
FRAMEWORK_EVENT_PAYLOAD(SwichTabUpgradeWeapon, int32_t);  // the tab
FRAMEWORK_EVENT_PAYLOAD(SelectWeaponCellView, int32_t);   // the weapon id
FRAMEWORK_EVENT_PAYLOAD(PreviewDummyTakeDamage, void);
FRAMEWORK_EVENT_PAYLOAD(ClickStageOnWorldMap, std::string);  // the stage id
FRAMEWORK_EVENT_PAYLOAD(AnimateWorldMapDone, void);
FRAMEWORK_EVENT_PAYLOAD(ClaimCampaignBox, int32_t);  // the box index within the map
FRAMEWORK_EVENT_PAYLOAD(CheckTimeNewDayDone, void);
FRAMEWORK_EVENT_PAYLOAD(ClaimDailyGift, void);
// The resource events carry the amount received or spent.
FRAMEWORK_EVENT_PAYLOAD(ReceiveCoin, int32_t);
FRAMEWORK_EVENT_PAYLOAD(ReceiveGem, int32_t);
FRAMEWORK_EVENT_PAYLOAD(ReceiveStamina, int32_t);
FRAMEWORK_EVENT_PAYLOAD(ReceiveMedal, int32_t);
FRAMEWORK_EVENT_PAYLOAD(ConsumeCoin, int32_t);
FRAMEWORK_EVENT_PAYLOAD(ConsumeGem, int32_t);
FRAMEWORK_EVENT_PAYLOAD(ConsumeStamina, int32_t);
FRAMEWORK_EVENT_PAYLOAD(ConsumeMedal, int32_t);
FRAMEWORK_EVENT_PAYLOAD(ReceiveExp, int32_t);
FRAMEWORK_EVENT_PAYLOAD(LevelUp, int32_t);  // the experience that reached the new rank
FRAMEWORK_EVENT_PAYLOAD(ViewAdsGetFreeCoin, void);
FRAMEWORK_EVENT_PAYLOAD(ViewAdsx2CoinEndGame, bool);  // the video was watched
FRAMEWORK_EVENT_PAYLOAD(ShareFacebookSuccess, void);
FRAMEWORK_EVENT_PAYLOAD(MaintainDailyQuest, void);
FRAMEWORK_EVENT_PAYLOAD(NewDay, void);
FRAMEWORK_EVENT_PAYLOAD(CompleteAllDailyQuests, void);
FRAMEWORK_EVENT_PAYLOAD(FinishStageWith3Stars, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyRifle, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyKnife, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyGeneral, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyGrenade, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyFire, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyTank, void);
FRAMEWORK_EVENT_PAYLOAD(UseBooster, void);
FRAMEWORK_EVENT_PAYLOAD(UseBoosterCritical, void);
FRAMEWORK_EVENT_PAYLOAD(UseBoosterDamage, void);
FRAMEWORK_EVENT_PAYLOAD(UseBoosterSpeed, void);
FRAMEWORK_EVENT_PAYLOAD(UseBoosterCoinMagnet, void);
FRAMEWORK_EVENT_PAYLOAD(GetCriticalHit, void);
FRAMEWORK_EVENT_PAYLOAD(BuyAmmo, void);
FRAMEWORK_EVENT_PAYLOAD(BuyGrenade, void);
FRAMEWORK_EVENT_PAYLOAD(CompleteSurvivalWave5, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemyFlying, void);
FRAMEWORK_EVENT_PAYLOAD(KillEnemySniperByGunAWP, void);
FRAMEWORK_EVENT_PAYLOAD(GrenadeKillEnemyAtOnce, int);  // enemies one grenade killed
FRAMEWORK_EVENT_PAYLOAD(KillEnemySniper, void);
FRAMEWORK_EVENT_PAYLOAD(CompleteStageWithoutReviving, void);
FRAMEWORK_EVENT_PAYLOAD(NewVersionAvailable, void);
FRAMEWORK_EVENT_PAYLOAD(StartFirstWave, void);
FRAMEWORK_EVENT_PAYLOAD(CompleteWave, void);
FRAMEWORK_EVENT_PAYLOAD(QuitSurvivalSession, void);
FRAMEWORK_EVENT_PAYLOAD(CompleteSurvivalSession, void);
FRAMEWORK_EVENT_PAYLOAD(LabelWaveAnimateComplete, void);
FRAMEWORK_EVENT_PAYLOAD(BossSurvivalDie, void);
FRAMEWORK_EVENT_PAYLOAD(GetFacebookAvatarDone, void);
FRAMEWORK_EVENT_PAYLOAD(GetFacebookNameDone, void);
FRAMEWORK_EVENT_PAYLOAD(UseSupportItemHP, void);
FRAMEWORK_EVENT_PAYLOAD(UseSupportItemGrenade, int);  // grenades given
FRAMEWORK_EVENT_PAYLOAD(UseSupportItemBomb, void);
FRAMEWORK_EVENT_PAYLOAD(BonusCoinCollected, float);  // share of the bonus coins taken
FRAMEWORK_EVENT_PAYLOAD(BonusExpWin, float);         // the bonus-experience skill value
FRAMEWORK_EVENT_PAYLOAD(RamboActiveSkill, void);
FRAMEWORK_EVENT_PAYLOAD(ActiveReflectShield, void);
FRAMEWORK_EVENT_PAYLOAD(ActiveBomb, void);
FRAMEWORK_EVENT_PAYLOAD(ActiveRage, void);
FRAMEWORK_EVENT_PAYLOAD(UpgradeSkillSuccess, int32_t);  // the skill id
FRAMEWORK_EVENT_PAYLOAD(ResetUISkillTree, void);
FRAMEWORK_EVENT_PAYLOAD(ClickNodeSkill, int32_t);        // the skill id
FRAMEWORK_EVENT_PAYLOAD(ClickStartTournament, int32_t);  // the entry price in gems
FRAMEWORK_EVENT_PAYLOAD(CompleteStep, void);
FRAMEWORK_EVENT_PAYLOAD(CompleteSubStep, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepSelectStage, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepSelectBooster, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepBuyBooster, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepSelectUzi, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepUpgradeUziTolevel2, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepUpgradeUziTolevel3, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepSwitchSpecialTab, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepSelectKame, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepUpgradeRamboToLevel2, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepEnterSkillTree, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepSelectSkillPhoenixDown, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepUnlockSkillPhoenixDown, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepGoUpgradeWeaponFromLose, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepGoUpgradeCharacterFromLose, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepClickButtonFreeGift, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepClickMission, void);
FRAMEWORK_EVENT_PAYLOAD(SubStepClickAchievement, void);
