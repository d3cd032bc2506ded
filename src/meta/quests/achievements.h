/*
 * Declares the achievement components in two families and the template that creates them. An
 * event-counted class is just a set of arguments to EventCounted: its Init subscribes to the
 * listed events, and each event that meets the condition raises progress while milestones are
 * still open. The Written argument then decides whether that step stays in the component, goes
 * into the record or is flushed to disk as well. A record-derived class has no subscriptions and
 * recomputes its progress whenever it is loaded. Several classes may listen to one event, so a
 * single kill can advance many achievements.
 */
#pragma once

#include <functional>
#include <vector>

#include "data/gun_ids.h"
#include "meta/quests/base_achievement.h"
#include "meta/quests/counting_rules.h"

// The achievement classes: each is its event, its condition and when it is written.
namespace achievements {
using framework::EventID;
using namespace counting_rules;
// Fixes the base so that the count goes to the achievement records. The condition needs a Holds
// overload that accepts the payload of each listed event, or none for an event without payload.
template <class Condition, Written W, EventID... Ids>
using On = EventCounted<BaseAchievement, Condition, W, Ids...>;
// The campaign conditions take an int because a negative value means any difficulty, so the
// enumerators are converted here and cast back when compared.
constexpr int kHard = static_cast<int>(Difficulty::Hard);
constexpr int kCrazy = static_cast<int>(Difficulty::Crazy);
}  // namespace achievements

// Variadic because the preprocessor splits the condition, the Written value and the events at
// their commas; __VA_ARGS__ joins them again. The classes land in the global namespace, hence the
// qualified names in each use. The semicolon comes from the use.
#define BRINDLE_ACHIEVEMENT(Name, ...) \
    class Name final : public achievements::On<__VA_ARGS__> {}

// With AtEnd a kill raises only the live count. It is lost if progress is reloaded from the record
// before Save runs.
BRINDLE_ACHIEVEMENT(AVM_KillEnemy, achievements::Always, Written::AtEnd,
                    achievements::EventID::UnitDie);
// Mode and difficulty are read when the event arrives. A campaign kill on Hard advances both this
// class and AVM_KillEnemy.
BRINDLE_ACHIEVEMENT(AVM_KillEnemyHardMode, achievements::InCampaign<achievements::kHard>,
                    Written::AtEnd, achievements::EventID::UnitDie);
// The difficulty must match exactly, so kills on Crazy do not advance the Hard achievement.
BRINDLE_ACHIEVEMENT(AVM_KillEnemyCrazyMode, achievements::InCampaign<achievements::kCrazy>,
                    Written::AtEnd, achievements::EventID::UnitDie);
// The unit is not examined here: what counts as a flying enemy is up to the sender of the event.
BRINDLE_ACHIEVEMENT(AVM_KillEnemyFlying, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyFlying);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyTank, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyTank);
// The hit must come from a normal or special gun before ids are compared, so another kind of
// weapon with the same id number does not count. The game mode plays no part.
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByGunM4, achievements::KilledByGun<GunId::M4>, Written::AtEnd,
                    achievements::EventID::UnitDie);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByGunScarH, achievements::KilledByGun<GunId::ScarH>,
                    Written::AtEnd, achievements::EventID::UnitDie);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByGunAWP, achievements::KilledByGun<GunId::AWP>, Written::AtEnd,
                    achievements::EventID::UnitDie);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByGunFamas, achievements::KilledByGun<GunId::Famas>,
                    Written::AtEnd, achievements::EventID::UnitDie);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByGunSpread, achievements::KilledByGun<GunId::Spread>,
                    Written::AtEnd, achievements::EventID::UnitDie);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByGunLaser, achievements::KilledByGun<GunId::Laser>,
                    Written::AtEnd, achievements::EventID::UnitDie);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByGunRocketChaser, achievements::KilledByGun<GunId::RocketChaser>,
                    Written::AtEnd, achievements::EventID::UnitDie);
// KilledByGun rejects hits that are not from guns, so grenade kills are counted through an event
// of their own.
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByGrenade, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyByGrenade);
// Easy to confuse with AVM_KillEnemyKnife: this one listens to KillEnemyByKnife, the other to
// KillEnemyKnife. Swapping them would still compile.
BRINDLE_ACHIEVEMENT(AVM_KillEnemyByMeleeWeapon, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyByKnife);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyRifle, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyRifle);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyGeneral, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyGeneral);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyKnife, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyKnife);
BRINDLE_ACHIEVEMENT(AVM_KillEnemyFire, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyFire);
// Listens to KillEnemyGrenade, not to the KillEnemyByGrenade event that AVM_KillEnemyByGrenade
// uses.
BRINDLE_ACHIEVEMENT(AVM_KillEnemyGrenade, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemyGrenade);
BRINDLE_ACHIEVEMENT(AVM_KillEnemySniper, achievements::Always, Written::AtEnd,
                    achievements::EventID::KillEnemySniper);
// Adds 1 per event, however large the payload: 5 kills at once add 1, 2 kills add nothing.
BRINDLE_ACHIEVEMENT(AVM_UseGrenadeKillEnemyAtOnce, achievements::SeveralKillsAtOnce, Written::AtEnd,
                    achievements::EventID::GrenadeKillEnemyAtOnce);
// InCampaign ignores the GameEnd payload, so a lost stage counts as played too.
BRINDLE_ACHIEVEMENT(AVM_PlayStage, achievements::InCampaign<>, Written::IntoRecord,
                    achievements::EventID::GameEnd);
// A campaign win on Hard advances AVM_PlayStage, this class and AVM_WinStageHardMode by 1 each; a
// loss advances only the first.
BRINDLE_ACHIEVEMENT(AVM_WinStage, achievements::WonInCampaign<>, Written::IntoRecord,
                    achievements::EventID::GameEnd);
// Relies wholly on the event: neither the mode nor the use of a revive is checked here.
BRINDLE_ACHIEVEMENT(AVM_WinStageWithoutReviving, achievements::Always, Written::AtEnd,
                    achievements::EventID::CompleteStageWithoutReviving);
BRINDLE_ACHIEVEMENT(AVM_WinStageHardMode, achievements::WonInCampaign<achievements::kHard>,
                    Written::IntoRecord, achievements::EventID::GameEnd);
BRINDLE_ACHIEVEMENT(AVM_WinStageCrazyMode, achievements::WonInCampaign<achievements::kCrazy>,
                    Written::IntoRecord, achievements::EventID::GameEnd);
// DQ_CompleteAllQuests listens to the same event, so one dispatch can advance the achievement and
// the daily quest, each flushing its own records.
BRINDLE_ACHIEVEMENT(AVM_CompleteAllDailyQuests, achievements::Always, Written::Now,
                    achievements::EventID::CompleteAllDailyQuests);
// The campaign condition keeps boss deaths in other modes out of the count.
BRINDLE_ACHIEVEMENT(AVM_KillFinalBoss, achievements::InCampaign<>, Written::AtEnd,
                    achievements::EventID::FinalBossDie);
BRINDLE_ACHIEVEMENT(AVM_KillFinalBossHardMode, achievements::InCampaign<achievements::kHard>,
                    Written::AtEnd, achievements::EventID::FinalBossDie);
BRINDLE_ACHIEVEMENT(AVM_KillFinalBossCrazyMode, achievements::InCampaign<achievements::kCrazy>,
                    Written::AtEnd, achievements::EventID::FinalBossDie);
BRINDLE_ACHIEVEMENT(AVM_UseBoosterDamage, achievements::Always, Written::AtEnd,
                    achievements::EventID::UseBoosterDamage);
BRINDLE_ACHIEVEMENT(AVM_UseBoosterSpeed, achievements::Always, Written::AtEnd,
                    achievements::EventID::UseBoosterSpeed);
BRINDLE_ACHIEVEMENT(AVM_UseBoosterCritical, achievements::Always, Written::AtEnd,
                    achievements::EventID::UseBoosterCritical);
BRINDLE_ACHIEVEMENT(AVM_UseBoosterHP, achievements::Always, Written::AtEnd,
                    achievements::EventID::UseBoosterHP);
BRINDLE_ACHIEVEMENT(AVM_UseBoosterCoinMagnet, achievements::Always, Written::AtEnd,
                    achievements::EventID::UseBoosterCoinMagnet);
// Written at once, as no stage save need follow the event.
BRINDLE_ACHIEVEMENT(AVM_ViewAdsX2Reward, achievements::Always, Written::Now,
                    achievements::EventID::ViewAdsx2CoinEndGame);
BRINDLE_ACHIEVEMENT(AVM_GetFreeCoin, achievements::Always, Written::Now,
                    achievements::EventID::ViewAdsGetFreeCoin);

// Achievements whose progress is a fact of the player's records, not a count of events: set
// (and written into the record) whenever progress is loaded.
class RecordDerivedAchievement : public BaseAchievement {
  public:
    // Replaces the base version, which would read the old count back. Progress follows the source
    // and may also go down, and a change during a scene shows only after the next load.
    void SetProgressToDefault() override {
        progress = Current();
        Save();
    }

  protected:
    // Called on each load, so it should only read records and return the full value, not a step to
    // add.
    virtual int32_t Current() const = 0;
};

class AVM_OwnNormalGun final : public RecordDerivedAchievement {
    int32_t Current() const override;
};
class AVM_OwnSpecialGun final : public RecordDerivedAchievement {
    int32_t Current() const override;
};
class AVM_GetRankLevel final : public RecordDerivedAchievement {
    int32_t Current() const override;
};
// Stages of the map cleared at the difficulty; `Perfect` counts only clears without a revive.
template <MapType Map, Difficulty Level, bool Perfect = false>
class AVM_CompleteMap final : public RecordDerivedAchievement {
    int32_t Current() const override;
};

// The type is stored beside the factory so that a row can be found without creating a component.
struct AchievementTemplate {
    AchievementType type;
    // Each call adds another component. The caller still has to call Init and
    // SetProgressToDefault.
    std::function<BaseAchievement&(engine::GameObject&)> create;
};

// One template per achievement class.
const std::vector<AchievementTemplate>& AchievementTemplates();
