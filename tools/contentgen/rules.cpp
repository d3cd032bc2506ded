/*
 * Answers questions about raw integers by casting them to the game's enumerations and using the
 * game's own helpers and constants.
 */
#include "contentgen/rules.h"

#include <algorithm>

#include "data/player/reward_utils.h"
#include "engine/util/enum_names.h"
#include "framework/static_value.h"

namespace contentgen {
namespace {

template <class E>
bool IsMember(int value) {
    // The cast comes first, so EnumName also receives numbers outside the enumeration; one without
    // a name is no member.
    return engine::EnumName(static_cast<E>(value)).has_value();
}

}  // namespace

bool IsRewardType(int type) {
    return IsMember<RewardType>(type);
}

int GunOfReward(int type) {
    return RewardUtils::GunOf(static_cast<RewardType>(type)).value_or(-1);
}

bool IsWayToObtain(int way) {
    return IsMember<WayToObtain>(way);
}

bool IsRankBenefitType(int type) {
    return IsMember<RankBenefitType>(type);
}

int StageEnemyLevel(int baseLevel, int difficulty) {
    using namespace framework::StaticValue;
    const int bonus = difficulty == static_cast<int>(Difficulty::Hard) ? LEVEL_INCREASE_MODE_HARD
                      : difficulty == static_cast<int>(Difficulty::Crazy)
                          ? LEVEL_INCREASE_MODE_CRAZY
                          : 0;
    // Clamped after the bonus: base 0 without a bonus gives 1, and a bonus cannot lift a level
    // past the maximum.
    return std::clamp(baseLevel + bonus, 1, MAX_LEVEL_ENEMY);
}

}  // namespace contentgen
