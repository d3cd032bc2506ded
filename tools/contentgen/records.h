/*
 * Holds the rows of the static tables as plain structs, each followed by an ENGINE_JSON_RECORD
 * line that lists its members in declaration order. Reward lists are shared building blocks,
 * nested in the stage and rank records. Numbers start at zero and strings and lists start empty,
 * so a field the generator leaves alone still has a defined value.
 */
#pragma once

// The static-table records the generator writes, keyed exactly as the game reads them.
// Enumerations are plain integers here: the tables store enumerations as their values.

#include <map>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace contentgen {

struct RewardData {
    int type = 0;
    int value = 0;
};
// The members are listed by hand, so a field added to the struct stays unknown to the macro until
// it is named here too. The member names serve as table keys, which makes renaming one a change of
// format.
ENGINE_JSON_RECORD(RewardData, type, value)

using RewardList = std::vector<RewardData>;
// Difficulty (or box index, or leaderboard position) -> rewards; written with decimal keys.
using RewardsByIndex = std::map<int, RewardList>;

struct StaticGunData {
    int id = 0;
    int index = 0;
    bool isSpecialGun = false;
    std::string gunName;
    std::string statsPath;
    int coinUnlock = 0;
    int gemUnlock = 0;
    int medalUnlock = 0;
    int ammoPrice = 0;
    std::vector<int> upgradeInfo;
    std::vector<int> otherWayObtain;
};
ENGINE_JSON_RECORD(StaticGunData, id, index, isSpecialGun, gunName, statsPath, coinUnlock,
                   gemUnlock, medalUnlock, ammoPrice, upgradeInfo, otherWayObtain)

struct StaticGrenadeData {
    int id = 0;
    std::string grenadeName;
    std::string statsPath;
    int coinUnlock = 0;
    int gemUnlock = 0;
    int medalUnlock = 0;
    // Takes the place that ammoPrice has in the gun record; the melee record has no such price.
    int pricePerUnit = 0;
    std::vector<int> upgradeInfo;
    std::vector<int> otherWayObtain;
};
ENGINE_JSON_RECORD(StaticGrenadeData, id, grenadeName, statsPath, coinUnlock, gemUnlock,
                   medalUnlock, pricePerUnit, upgradeInfo, otherWayObtain)

struct StaticMeleeWeaponData {
    int id = 0;
    std::string weaponName;
    std::string statsPath;
    int coinUnlock = 0;
    int gemUnlock = 0;
    int medalUnlock = 0;
    std::vector<int> upgradeInfo;
    std::vector<int> otherWayObtain;
};
ENGINE_JSON_RECORD(StaticMeleeWeaponData, id, weaponName, statsPath, coinUnlock, gemUnlock,
                   medalUnlock, upgradeInfo, otherWayObtain)

struct StaticRamboData {
    int id = 0;
    std::string ramboName;
    std::string country;
    std::string description;
    std::vector<int> upgradeInfo;
};
ENGINE_JSON_RECORD(StaticRamboData, id, ramboName, country, description, upgradeInfo)

struct StaticCampaignStageData {
    std::string stageNameId;
    int map = 0;
    std::vector<int> stamina;
    std::vector<int> coinCompleteStage;
    // A map, so an index may be absent: rewards for 0 and 2 give the keys "0" and "2" and nothing
    // for 1. Iteration follows numeric order, with 2 before 10.
    RewardsByIndex firstTimeRewards;
    RewardsByIndex rewards;
};
ENGINE_JSON_RECORD(StaticCampaignStageData, stageNameId, map, stamina, coinCompleteStage,
                   firstTimeRewards, rewards)

struct SimpleGunData {
    int id = 0;
    int level = 0;
};
ENGINE_JSON_RECORD(SimpleGunData, id, level)

struct RankBenefitData {
    // Same shape as RewardData, but the number belongs to another enumeration and is checked by
    // IsRankBenefitType, not IsRewardType. The separate struct keeps benefits out of a RewardList.
    int type = 0;
    int value = 0;
};
ENGINE_JSON_RECORD(RankBenefitData, type, value)

struct StaticRankData {
    int level = 0;
    int exp = 0;
    RewardList rewards;
    std::vector<RankBenefitData> benefits;
};
ENGINE_JSON_RECORD(StaticRankData, level, exp, rewards, benefits)

}  // namespace contentgen
