#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/game_enums.h"
#include "data/reward_data.h"

// One row of the week's board as the services send it.
struct TournamentData {
    std::string id;
    std::string name;  // the player's display name; shown as text, never as markup
    int32_t score = 0;
    int32_t primaryGunId = 0;
    bool received = false;

    // "ID: {0} | Primary Gun: {1} | Score: {2} | Received reward: {3}"
    std::string ToString() const;
};

// One row of the leaderboard list.
struct CellViewTournamentRankData {
    int32_t indexRank = 0;      // 0-based position
    std::string positionLabel;  // "GRAND MASTER", "MASTER", "CHALLENGER" or empty
    std::string rankIcon;       // drawable of the rank reached by the score
    std::string rankName;
    std::string playerName;
    std::string gunIcon;
    int32_t score = 0;
    RewardList rewards;
};

namespace tournament_rows {
// The board rows of `entries` (ascending by score): highest first, each with its rank, label
// and the rewards of its rank or, for the top three, of its position.
std::vector<CellViewTournamentRankData> Build(const std::vector<TournamentData>& entries);
// The rank reached by a weekly score (Ducky when no table).
TournamentRank CurrentRank(int32_t score);
}  // namespace tournament_rows
