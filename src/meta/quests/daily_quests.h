/*
 * Declares the daily quest components as combinations of events, a condition and a moment of
 * writing, plus the template that creates them. The counting itself is done by EventCounted: Init
 * subscribes, and a matching event raises progress until the quest is claimed. Quests written with
 * Now save and flush on each step, while AtEnd quests wait for DailyQuestTracker::Save. A new
 * quest needs a class here and a row in the pool, or the tracker cannot create it.
 */
#pragma once

#include <functional>
#include <vector>

#include "meta/quests/base_daily_quest.h"
#include "meta/quests/counting_rules.h"

// The daily quest classes: each is its event(s), its condition and when it is written.
namespace daily_quests {
using framework::EventID;
using namespace counting_rules;
// The daily counterpart of the alias for achievements: the base sends counts to the daily records,
// and all listed events share one condition.
template <class Condition, Written W, EventID... Ids>
using On = EventCounted<BaseDailyQuest, Condition, W, Ids...>;
}  // namespace daily_quests

// Takes variable arguments so that commas inside the template argument list survive the
// preprocessor.
#define BRINDLE_DAILY_QUEST(Name, ...) \
    class Name final : public daily_quests::On<__VA_ARGS__> {}

// Listens to two events, and either one adds 1, so a session counts whether it is quit or
// completed.
BRINDLE_DAILY_QUEST(DQ_PlayTournament, daily_quests::Always, Written::Now,
                    daily_quests::EventID::QuitSurvivalSession,
                    daily_quests::EventID::CompleteSurvivalSession);
// Does not inspect the other quests; it advances when the event says they are done.
BRINDLE_DAILY_QUEST(DQ_CompleteAllQuests, daily_quests::Always, Written::Now,
                    daily_quests::EventID::CompleteAllDailyQuests);
// Has no mode condition, so deaths count outside the campaign as well.
BRINDLE_DAILY_QUEST(DQ_KillEnemy, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::UnitDie);
BRINDLE_DAILY_QUEST(DQ_KillEnemyRifle, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::KillEnemyRifle);
BRINDLE_DAILY_QUEST(DQ_KillEnemyKnife, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::KillEnemyKnife);
BRINDLE_DAILY_QUEST(DQ_KillEnemyGrenade, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::KillEnemyGrenade);
BRINDLE_DAILY_QUEST(DQ_KillEnemyGeneral, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::KillEnemyGeneral);
// The event is KillEnemyByKnife; DQ_KillEnemyKnife above uses the similarly named KillEnemyKnife.
BRINDLE_DAILY_QUEST(DQ_KillEnemyByMeleeWeapon, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::KillEnemyByKnife);
BRINDLE_DAILY_QUEST(DQ_KillEnemyByGrenade, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::KillEnemyByGrenade);
BRINDLE_DAILY_QUEST(DQ_ShareFacebook, daily_quests::Always, Written::Now,
                    daily_quests::EventID::ShareFacebookSuccess);
BRINDLE_DAILY_QUEST(DQ_GetFreeCoin, daily_quests::Always, Written::Now,
                    daily_quests::EventID::ViewAdsGetFreeCoin);
BRINDLE_DAILY_QUEST(DQ_ViewAdsX2Reward, daily_quests::Always, Written::Now,
                    daily_quests::EventID::ViewAdsx2CoinEndGame);
// Unlike AVM_WinStage, which tests the GameEnd payload, this relies on FinishStage being sent only
// when a stage should count.
BRINDLE_DAILY_QUEST(DQ_CompleteStage, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::FinishStage);
// Only its own event counts here; DQ_CompleteStage advances separately through FinishStage.
BRINDLE_DAILY_QUEST(DQ_CompleteStageWith3Stars, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::FinishStageWith3Stars);
BRINDLE_DAILY_QUEST(DQ_KillEnemyTank, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::KillEnemyTank);
// Boss deaths outside the campaign do not count.
BRINDLE_DAILY_QUEST(DQ_KillFinalBoss, daily_quests::InCampaign<>, Written::AtEnd,
                    daily_quests::EventID::FinalBossDie);
BRINDLE_DAILY_QUEST(DQ_GetCriticalHit, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::GetCriticalHit);
BRINDLE_DAILY_QUEST(DQ_UseBoosterDamage, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::UseBoosterDamage);
BRINDLE_DAILY_QUEST(DQ_UseBoosterSpeed, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::UseBoosterSpeed);
BRINDLE_DAILY_QUEST(DQ_UseBoosterHP, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::UseBoosterHP);
BRINDLE_DAILY_QUEST(DQ_UseBoosterCritical, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::UseBoosterCritical);
BRINDLE_DAILY_QUEST(DQ_UseBoosterCoinMagnet, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::UseBoosterCoinMagnet);
// One BuyBooster event serves all the booster purchases, and its payload tells them apart: buying
// Speed leaves this quest alone and adds 1 to DQ_BuyBoosterSpeed. The payload is only the type, so
// each event is one step whatever the amount bought.
BRINDLE_DAILY_QUEST(DQ_BuyBoosterDamage, daily_quests::BoosterBought<BoosterType::Damage>,
                    Written::Now, daily_quests::EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterSpeed, daily_quests::BoosterBought<BoosterType::Speed>,
                    Written::Now, daily_quests::EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterHP, daily_quests::BoosterBought<BoosterType::Hp>, Written::Now,
                    daily_quests::EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterCritical, daily_quests::BoosterBought<BoosterType::Critical>,
                    Written::Now, daily_quests::EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterCoinMagnet, daily_quests::BoosterBought<BoosterType::CoinMagnet>,
                    Written::Now, daily_quests::EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyAmmo, daily_quests::Always, Written::Now, daily_quests::EventID::BuyAmmo);
BRINDLE_DAILY_QUEST(DQ_BuyGrenade, daily_quests::Always, Written::Now,
                    daily_quests::EventID::BuyGrenade);
// Flushed at once, so the step is kept even if the run's closing save does not happen.
BRINDLE_DAILY_QUEST(DQ_PassSurvivalWave5, daily_quests::Always, Written::Now,
                    daily_quests::EventID::CompleteSurvivalWave5);
// Listens to UseBooster alone; the events for single boosters, such as UseBoosterHP, do not
// advance it.
BRINDLE_DAILY_QUEST(DQ_UseBooster, daily_quests::Always, Written::AtEnd,
                    daily_quests::EventID::UseBooster);

// A template of the quest pool: the type it carries and how to add its class to an object.
struct DailyQuestTemplate {
    // The key that GetTemplate compares, and the same value the factory stamps on the quest.
    DailyQuestType type;
    // The quest comes back without subscriptions and with progress 0; the tracker fills in both.
    std::function<BaseDailyQuest&(engine::GameObject&)> create;
};

// The pool: one template per quest class.
const std::vector<DailyQuestTemplate>& DailyQuestPool();
