#pragma once

#include <functional>
#include <vector>

#include "meta/quests/base_daily_quest.h"
#include "meta/quests/counting_rules.h"

// The daily quest classes: each is its event(s), its condition and when it is written.
namespace daily_quests {
using framework::EventID;
using namespace counting_rules;
template <class Condition, Written W, EventID... Ids>
using On = EventCounted<BaseDailyQuest, Condition, W, Ids...>;
}  // namespace daily_quests

#define BRINDLE_DAILY_QUEST(Name, ...) \
    class Name final : public daily_quests::On<__VA_ARGS__> {}

using daily_quests::Always;
using daily_quests::BoosterBought;
using daily_quests::EventID;
using daily_quests::InCampaign;

BRINDLE_DAILY_QUEST(DQ_PlayTournament, Always, Written::Now, EventID::QuitSurvivalSession,
                    EventID::CompleteSurvivalSession);
BRINDLE_DAILY_QUEST(DQ_CompleteAllQuests, Always, Written::Now, EventID::CompleteAllDailyQuests);
BRINDLE_DAILY_QUEST(DQ_KillEnemy, Always, Written::AtEnd, EventID::UnitDie);
BRINDLE_DAILY_QUEST(DQ_KillEnemyRifle, Always, Written::AtEnd, EventID::KillEnemyRifle);
BRINDLE_DAILY_QUEST(DQ_KillEnemyKnife, Always, Written::AtEnd, EventID::KillEnemyKnife);
BRINDLE_DAILY_QUEST(DQ_KillEnemyGrenade, Always, Written::AtEnd, EventID::KillEnemyGrenade);
BRINDLE_DAILY_QUEST(DQ_KillEnemyGeneral, Always, Written::AtEnd, EventID::KillEnemyGeneral);
BRINDLE_DAILY_QUEST(DQ_KillEnemyByMeleeWeapon, Always, Written::AtEnd, EventID::KillEnemyByKnife);
BRINDLE_DAILY_QUEST(DQ_KillEnemyByGrenade, Always, Written::AtEnd, EventID::KillEnemyByGrenade);
BRINDLE_DAILY_QUEST(DQ_ShareFacebook, Always, Written::Now, EventID::ShareFacebookSuccess);
BRINDLE_DAILY_QUEST(DQ_GetFreeCoin, Always, Written::Now, EventID::ViewAdsGetFreeCoin);
BRINDLE_DAILY_QUEST(DQ_ViewAdsX2Reward, Always, Written::Now, EventID::ViewAdsx2CoinEndGame);
BRINDLE_DAILY_QUEST(DQ_CompleteStage, Always, Written::AtEnd, EventID::FinishStage);
BRINDLE_DAILY_QUEST(DQ_CompleteStageWith3Stars, Always, Written::AtEnd,
                    EventID::FinishStageWith3Stars);
BRINDLE_DAILY_QUEST(DQ_KillEnemyTank, Always, Written::AtEnd, EventID::KillEnemyTank);
BRINDLE_DAILY_QUEST(DQ_KillFinalBoss, InCampaign<>, Written::AtEnd, EventID::FinalBossDie);
BRINDLE_DAILY_QUEST(DQ_GetCriticalHit, Always, Written::AtEnd, EventID::GetCriticalHit);
BRINDLE_DAILY_QUEST(DQ_UseBoosterDamage, Always, Written::AtEnd, EventID::UseBoosterDamage);
BRINDLE_DAILY_QUEST(DQ_UseBoosterSpeed, Always, Written::AtEnd, EventID::UseBoosterSpeed);
BRINDLE_DAILY_QUEST(DQ_UseBoosterHP, Always, Written::AtEnd, EventID::UseBoosterHP);
BRINDLE_DAILY_QUEST(DQ_UseBoosterCritical, Always, Written::AtEnd, EventID::UseBoosterCritical);
BRINDLE_DAILY_QUEST(DQ_UseBoosterCoinMagnet, Always, Written::AtEnd, EventID::UseBoosterCoinMagnet);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterDamage, BoosterBought<BoosterType::Damage>, Written::Now,
                    EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterSpeed, BoosterBought<BoosterType::Speed>, Written::Now,
                    EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterHP, BoosterBought<BoosterType::Hp>, Written::Now,
                    EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterCritical, BoosterBought<BoosterType::Critical>, Written::Now,
                    EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyBoosterCoinMagnet, BoosterBought<BoosterType::CoinMagnet>, Written::Now,
                    EventID::BuyBooster);
BRINDLE_DAILY_QUEST(DQ_BuyAmmo, Always, Written::Now, EventID::BuyAmmo);
BRINDLE_DAILY_QUEST(DQ_BuyGrenade, Always, Written::Now, EventID::BuyGrenade);
BRINDLE_DAILY_QUEST(DQ_PassSurvivalWave5, Always, Written::Now, EventID::CompleteSurvivalWave5);
BRINDLE_DAILY_QUEST(DQ_UseBooster, Always, Written::AtEnd, EventID::UseBooster);

// A template of the quest pool: the type it carries and how to add its class to an object.
struct DailyQuestTemplate {
    DailyQuestType type;
    std::function<BaseDailyQuest&(engine::GameObject&)> create;
};

// The pool: one template per quest class.
const std::vector<DailyQuestTemplate>& DailyQuestPool();
