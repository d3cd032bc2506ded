#pragma once

#include <cstdint>
#include <vector>

#include "data/game_enums.h"
#include "engine/json/json.h"

// One reward: what is given and how much (coins, gems, experience, stamina, medals, tickets,
// boosters, grenades; ignored for weapons, which are given once).
struct RewardData {
    RewardType type = RewardType::Coin;
    int32_t value = 0;

    bool operator==(const RewardData&) const = default;
};
ENGINE_JSON_RECORD(RewardData, type, value)

using RewardList = std::vector<RewardData>;
