#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/game_enums.h"
#include "data/ordered_map.h"
#include "data/reward_data.h"
#include "engine/json/json.h"

// The records of the static design tables. JSON keys are the field names; missing keys keep the
// defaults below.

// One gun; ids 0-8 are normal guns, 100-108 special guns.
struct StaticGunData {
    int32_t id = 0;
    int32_t index = 0;  // display order within its group
    bool isSpecialGun = false;
    std::string gunName;
    std::string statsPath;  // stats asset path pattern, "{0}" = level
    int32_t coinUnlock = 0;
    int32_t gemUnlock = 0;
    int32_t medalUnlock = 0;
    int32_t ammoPrice = 0;  // coins per bullet of a refill
    // Element L is the coin price of going from level L to L + 1; a level at least the length
    // is the maximum. Element 0 is unused.
    std::vector<int32_t> upgradeInfo;
    std::vector<WayToObtain> otherWayObtain;
};
ENGINE_JSON_RECORD(StaticGunData, id, index, isSpecialGun, gunName, statsPath, coinUnlock,
                   gemUnlock, medalUnlock, ammoPrice, upgradeInfo, otherWayObtain)

// Ids 500 and up.
struct StaticGrenadeData {
    int32_t id = 0;
    std::string grenadeName;
    std::string statsPath;
    int32_t coinUnlock = 0;
    int32_t gemUnlock = 0;
    int32_t medalUnlock = 0;
    int32_t pricePerUnit = 0;
    std::vector<int32_t> upgradeInfo;
    std::vector<WayToObtain> otherWayObtain;
};
ENGINE_JSON_RECORD(StaticGrenadeData, id, grenadeName, statsPath, coinUnlock, gemUnlock,
                   medalUnlock, pricePerUnit, upgradeInfo, otherWayObtain)

// Ids 600 and up.
struct StaticMeleeWeaponData {
    int32_t id = 0;
    std::string weaponName;
    std::string statsPath;
    int32_t coinUnlock = 0;
    int32_t gemUnlock = 0;
    int32_t medalUnlock = 0;
    std::vector<int32_t> upgradeInfo;
    std::vector<WayToObtain> otherWayObtain;
};
ENGINE_JSON_RECORD(StaticMeleeWeaponData, id, weaponName, statsPath, coinUnlock, gemUnlock,
                   medalUnlock, upgradeInfo, otherWayObtain)

struct StaticCampaignStageData {
    std::string stageNameId;  // "1.1": map number, a point, stage number
    MapType map = MapType::Map_1_Desert;
    std::vector<int32_t> stamina;            // by Difficulty
    std::vector<int32_t> coinCompleteStage;  // by Difficulty
    std::map<Difficulty, RewardList> firstTimeRewards;
    std::map<Difficulty, RewardList> rewards;  // its Coin entries are the stage's coin drop
};
ENGINE_JSON_RECORD(StaticCampaignStageData, stageNameId, map, stamina, coinCompleteStage,
                   firstTimeRewards, rewards)

// The star boxes of one map.
struct StaticCampaignBoxRewardData {
    MapType map = MapType::Map_1_Desert;
    std::map<int32_t, RewardList> rewards;  // box index -> rewards
};
ENGINE_JSON_RECORD(StaticCampaignBoxRewardData, map, rewards)

struct SimpleGunData {
    int32_t id = 0;
    int32_t level = 0;
};
ENGINE_JSON_RECORD(SimpleGunData, id, level)

// Recommended gun per stage id, for one difficulty.
using StaticRecommendGunData = OrderedMap<std::string, SimpleGunData>;

// One playable character; id 0 is the first.
struct StaticRamboData {
    int32_t id = 0;
    std::string ramboName;
    std::string country;
    std::string description;
    std::vector<int32_t> upgradeInfo;  // as for guns
};
ENGINE_JSON_RECORD(StaticRamboData, id, ramboName, country, description, upgradeInfo)

// One node of a character's skill tree.
struct StaticRamboSkillData {
    int32_t id = 0;
    SkillType type = SkillType::Passive;
    SkillCatergory catergory = SkillCatergory::Offense;
    int32_t ramboId = 0;
    std::string skillName;
    std::string descriptionMain;
    std::string descriptionSub;
    int32_t maxLevel = 0;
    bool isRequirePreviousSkill = false;
    int32_t requireSkillId = 0;
    std::vector<int32_t> upgradePrice;  // per level
    std::vector<float> values;          // effect value per level
};
ENGINE_JSON_RECORD(StaticRamboSkillData, id, type, catergory, ramboId, skillName, descriptionMain,
                   descriptionSub, maxLevel, isRequirePreviousSkill, requireSkillId, upgradePrice,
                   values)

struct StaticBoosterData {
    BoosterType type = BoosterType::None;
    std::string boosterName;
    std::string description;
    int32_t price = 0;  // coins per booster
    float value = 0;    // effect size
};
ENGINE_JSON_RECORD(StaticBoosterData, type, boosterName, description, price, value)
// The booster button chosen on the pre-stage sheet, whose name and description it shows.
FRAMEWORK_EVENT_PAYLOAD(SelectBooster, StaticBoosterData);

struct StaticDailyQuestData {
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    int32_t value = 0;  // target count
    std::string title;
    std::string description;
    int32_t skipPrice = 0;  // gems
    RewardList rewards;
};
ENGINE_JSON_RECORD(StaticDailyQuestData, type, value, title, description, skipPrice, rewards)

struct AchievementMilestone {
    int32_t requirement = 0;  // progress needed
    RewardList rewards;
};
ENGINE_JSON_RECORD(AchievementMilestone, requirement, rewards)

struct StaticAchievementData {
    AchievementType type = AchievementType::KILL_ENEMY;
    std::string title;
    std::string description;
    std::vector<AchievementMilestone> milestones;
    // Set by the achievements screen's ordering, never read from the file.
    bool isReady = false;
    bool isCompleted = false;
};
ENGINE_JSON_RECORD(StaticAchievementData, type, title, description, milestones)

struct RankBenefitData {
    RankBenefitType type = RankBenefitType::MaxHpPackIngame;
    int32_t value = 0;
};
ENGINE_JSON_RECORD(RankBenefitData, type, value)

// One player rank level.
struct StaticRankData {
    int32_t level = 0;
    int32_t exp = 0;     // total experience at which the level starts
    RewardList rewards;  // given on reaching the level
    std::vector<RankBenefitData> benefits;
};
ENGINE_JSON_RECORD(StaticRankData, level, exp, rewards, benefits)

struct StaticTournamentRankData {
    int32_t rankIndex = 0;  // a TournamentRank value
    std::string rankName;
    int32_t score = 0;  // weekly score at which the rank starts
    RewardList rewards;
};
ENGINE_JSON_RECORD(StaticTournamentRankData, rankIndex, rankName, score, rewards)
