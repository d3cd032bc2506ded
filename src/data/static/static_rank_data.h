#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/static/static_records.h"
#include "data/static/static_tables_base.h"

// "JSON/Static Data/static_rank_data": player rank levels, ascending by level and experience.
class _StaticRankData : public StaticListTable<StaticRankData> {
  public:
    using StaticListTable::StaticListTable;

    std::optional<StaticRankData> GetData(int32_t level) const;
    // The level's starting experience, or 0 for an unknown level.
    int32_t GetExpOfLevel(int32_t level) const;
    // The highest level whose threshold exp reaches (scanning from the last row); the first
    // row's level when none is reached; 1 for an empty table.
    int32_t GetLevelByExp(int32_t exp) const;
    // The level's name from "JSON/Mix/rank_name", upper case; empty when it has none.
    static std::string GetRankName(int32_t level);
};

// "JSON/Tournament Data/tournament_rank_data": tournament ranks, ascending by score.
class _StaticTournamentRankData : public StaticListTable<StaticTournamentRankData> {
  public:
    using StaticListTable::StaticListTable;

    std::optional<StaticTournamentRankData> GetData(int32_t rankIndex) const;
    // The highest rank whose threshold score reaches (scanning from the last row); the first
    // row's rank when none is reached; Ducky (0) for an empty table.
    int32_t GetCurrentRank(int32_t score) const;
};
