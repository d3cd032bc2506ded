#pragma once

#include <cstdint>
#include <string>

// The last finished survival run, as the tournament entry reports it to the services. The
// survival mode writes it before it posts CompleteSurvivalSession.
struct SurvivalRunRecord {
    int32_t score = 0;
    int32_t wave = 0;
    double durationSeconds = 0;
};

// The player's entry in this week's tournament. Lives in memory only, for the run of the
// program.
struct PlayerTournamentData {
    std::string id;
    int32_t score = 0;  // this week's score
    bool isReceivedTopRankReward = false;
    std::string fbName;
    // The services' entry for the survival run being played; empty when the run has none
    // (offline, or started from the command line).
    std::string entryId;
    uint64_t entrySeed = 0;
    SurvivalRunRecord lastRun;
};
