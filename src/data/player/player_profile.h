#pragma once

#include <cstdint>

#include "data/player/player_record.h"

// The player's rank: "player_profile".
class _PlayerProfile : public PlayerRecord<_PlayerProfile, &UserProfile::playerProfile> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_profile";

    int32_t level = 0;  // rank level, 1-based
    int32_t exp = 0;    // total experience

    // n <= 0: nothing. Adds the experience; when the rank level rises, posts LevelUp (with n),
    // grants the rewards of every level passed, in level order, and shows them all in one reward
    // popup titled with the level reached. Saves, then posts ReceiveExp with n.
    void ReceiveExp(int32_t n);
};
ENGINE_JSON_RECORD(_PlayerProfile, level, exp)
