#include "contentgen/rules.h"

#include <algorithm>
#include <utility>

namespace contentgen {
namespace {

constexpr std::pair<int, int> kGunRewards[] = {{100, 1}, {101, 100}, {102, 2},
                                               {103, 6}, {104, 107}, {105, 7},
                                               {106, 8}, {107, 103}, {108, 108}};

}  // namespace

bool IsRewardType(int type) {
    return (type >= 0 && type <= 5) || (type >= 50 && type <= 54) || GunOfReward(type) >= 0 ||
           type == 200 || type == 201 || type == 250 || type == 251;
}

int GunOfReward(int type) {
    for (const auto& [reward, gun] : kGunRewards)
        if (reward == type) return gun;
    return -1;
}

bool IsWayToObtain(int way) {
    return way == 0 || way == 1 || way == 2 || way == 4;
}

bool IsRankBenefitType(int type) {
    return type >= 0 && type <= 2;
}

int StageEnemyLevel(int baseLevel, int difficulty) {
    static constexpr int kBonus[] = {0, 2, 7};
    const int bonus = difficulty >= 0 && difficulty < 3 ? kBonus[difficulty] : 0;
    return std::clamp(baseLevel + bonus, 1, kHighestEnemyLevel);
}

}  // namespace contentgen
