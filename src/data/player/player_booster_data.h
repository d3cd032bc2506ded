#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/game_enums.h"
#include "data/player/player_record.h"

// Boosters owned: "player_booster_data", booster type -> count.
class _PlayerBoosterData
    : public ContainerRecord<_PlayerBoosterData, &UserProfile::playerBoosterData,
                             std::map<BoosterType, int32_t>> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_booster_data";

    // The count, or 0.
    int32_t GetQuantityHave(BoosterType type) const;
    // Adds the type with n, or n more; saves.
    void Receive(BoosterType type, int32_t n);
    // Present: n fewer, stopping at 0. Saves in every case.
    void Consume(BoosterType type, int32_t n);
};

// The boosters chosen for the next campaign stage: "player_selecting_booster".
class _PlayerSelectingBooster
    : public ContainerRecord<_PlayerSelectingBooster, &UserProfile::playerSelectingBooster,
                             std::vector<BoosterType>> {
  public:
    static constexpr const char* kTemplatePath =
        "JSON/New Player Data/new_player_selecting_booster";
};
