#pragma once

#include <cstdint>
#include <string>

// The player's entry in this week's tournament. Lives in memory only, for the run of the
// program.
struct PlayerTournamentData {
    std::string id;
    int32_t score = 0;  // this week's score
    bool isReceivedTopRankReward = false;
    std::string fbName;
};
