/*
 * Turns the board entries that arrive lowest score first into display rows with the highest first,
 * and formats a single entry as text. Each row gets its rank from the score, then its name and
 * rewards from the rank table, and last the rewards of its position, so the later lookup wins.
 */
#include "meta/tournament/tournament_records.h"

#include "data/game_data.h"
#include "engine/text/format.h"

std::string TournamentData::ToString() const {
    return engine::Format("ID: {0} | Primary Gun: {1} | Score: {2} | Received reward: {3}", id,
                          primaryGunId, score, received ? "True" : "False");
}

namespace tournament_rows {

namespace {
constexpr const char* kPositionLabels[] = {"GRAND MASTER", "MASTER", "CHALLENGER"};
constexpr const char* kUnknownPlayer = "Player Unknown";
}  // namespace

TournamentRank CurrentRank(int32_t score) {
    // Without the table every score counts as the Ducky rank.
    if (!GameData::staticTournamentRankData) return TournamentRank::Ducky;
    return static_cast<TournamentRank>(GameData::staticTournamentRankData->GetCurrentRank(score));
}

std::vector<CellViewTournamentRankData> Build(const std::vector<TournamentData>& entries) {
    std::vector<CellViewTournamentRankData> rows;
    rows.reserve(entries.size());
    // Nothing is sorted here; reading backwards relies on ascending input. Scores 10, 50, 90
    // become rows 0, 1, 2 with 90, 50, 10.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        CellViewTournamentRankData row;
        row.indexRank = static_cast<int32_t>(rows.size());
        // The bound matches the three labels; lower positions keep an empty one.
        if (row.indexRank < 3) row.positionLabel = kPositionLabels[row.indexRank];
        row.score = it->score;
        row.playerName = it->name.empty() ? kUnknownPlayer : it->name;
        row.gunIcon = "Sprites/Gun/" + std::to_string(it->primaryGunId);
        const int32_t rank = static_cast<int32_t>(CurrentRank(it->score));
        row.rankIcon = "Sprites/Tournament Rank Icon/" + std::to_string(rank);
        if (GameData::staticTournamentRankData)
            if (const auto data = GameData::staticTournamentRankData->GetData(rank)) {
                row.rankName = data->rankName;
                row.rewards = data->rewards;
            }
        // Runs after the rank lookup, so a position found here replaces the rank's rewards and one
        // not found keeps them.
        if (GameData::tournamentTopRankRewards)
            if (const auto top = GameData::tournamentTopRankRewards->find(row.indexRank);
                top != GameData::tournamentTopRankRewards->end())
                row.rewards = top->second;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace tournament_rows
