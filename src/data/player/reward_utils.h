#pragma once

#include <cstdint>
#include <optional>

#include "data/reward_data.h"

// Grants rewards to the player records.
class RewardUtils {
  public:
    // In list order: currencies, experience and tickets through their receive operations;
    // boosters and grenades by count; a melee weapon or a gun not owned is given (its value
    // ignored). A gun already owned is paid in gems instead, and its entry in `rewards` is
    // rewritten to that Gem reward, so a list shown afterwards shows what was really given;
    // an owned gun without a gem value rises 2 levels instead. Types without a grant are
    // skipped. Only this list is rewritten: lookups hand out copies, so tables never change.
    static void Receive(RewardList& rewards);
    // The gun a reward type gives, if it gives one.
    static std::optional<int32_t> GunOf(RewardType type);
};
