/*
 * Turns experience or a tournament score into a rank and looks up rank rows and names. Both
 * conversions share RowReached, which relies on rows ascending by threshold; nothing here sorts
 * them.
 */
#include "data/static/static_rank_data.h"

#include <algorithm>

#include "data/game_data.h"
#include "engine/text/case.h"

namespace {

// Scanning from the last row, the first whose threshold is reached; else the first row (the
// lowest), so a value below every threshold still has a rank.
template <class Rows, class Threshold>
const auto* RowReached(const Rows& rows, int32_t value, Threshold threshold) {
    // With thresholds 0, 100 and 300, a value of 150 fails 300 and stops at 100. A value equal to
    // a threshold reaches it.
    const auto it = std::find_if(rows.rbegin(), rows.rend(),
                                 [&](const auto& row) { return threshold(row) <= value; });
    if (it != rows.rend()) return &*it;
    // Null means an empty table. Otherwise the pointer refers into rows and must not outlive them.
    return rows.begin() == rows.end() ? nullptr : &*rows.begin();
}

}  // namespace

std::optional<StaticRankData> _StaticRankData::GetData(int32_t level) const {
    return CopyOfFirst([&](const auto& r) { return r.level == level; });
}

int32_t _StaticRankData::GetExpOfLevel(int32_t level) const {
    const auto* row = FindFirst([&](const auto& r) { return r.level == level; });
    // An unknown level looks the same as one that starts at 0 experience; GetData tells them
    // apart.
    return row ? row->exp : 0;
}

int32_t _StaticRankData::GetLevelByExp(int32_t exp) const {
    const auto* row = RowReached(items_, exp, [](const StaticRankData& r) { return r.exp; });
    return row ? row->level : 1;
}

std::string _StaticRankData::GetRankName(int32_t level) {
    // Names live in GameData, not in this table, and an unset name map gives an empty string.
    if (!GameData::rankNames) return {};
    const auto it = GameData::rankNames->find(level);
    return it == GameData::rankNames->end() ? std::string() : engine::ToUpperInvariant(it->second);
}

std::optional<StaticTournamentRankData> _StaticTournamentRankData::GetData(
    int32_t rankIndex) const {
    return CopyOfFirst([&](const auto& r) { return r.rankIndex == rankIndex; });
}

int32_t _StaticTournamentRankData::GetCurrentRank(int32_t score) const {
    const auto* row =
        RowReached(items_, score, [](const StaticTournamentRankData& r) { return r.score; });
    return row ? row->rankIndex : static_cast<int32_t>(TournamentRank::Ducky);
}
