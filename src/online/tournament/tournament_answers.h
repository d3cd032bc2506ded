#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

// The services' tournament answers, read strictly: every field of the right type, ids as decimal
// text, counts never negative. Anything else is no answer.

struct TournamentEntry {
    std::string entryId;
    uint64_t seed = 0;
    std::string week;
    int32_t entriesToday = 0;
    int32_t dailyLimit = 0;
};

struct TournamentResult {
    std::string week;
    int64_t weeklyScore = 0;
    std::optional<int64_t> position;  // 0-based; none while the player has no score
};

struct TournamentStanding {
    std::string week;
    int64_t weeklyScore = 0;
    std::optional<int64_t> position;
    int32_t entriesToday = 0;
    int32_t dailyLimit = 0;
};

struct TournamentBoardRow {
    std::string id;
    std::string name;
    int32_t avatar = 0;
    int64_t score = 0;
    int32_t primaryGun = 0;
    int64_t position = 0;
};

struct TournamentBoard {
    std::string week;
    std::optional<int64_t> myScore, myPosition;
    std::vector<TournamentBoardRow> rows;  // highest score first
};

struct TournamentReward {
    int32_t type = 0;
    int32_t value = 0;
};

struct WeekClaim {
    std::string week;
    int64_t position = 0;
    int64_t score = 0;
    std::vector<TournamentReward> rewards;
};

struct RankClaim {
    std::string week;
    int32_t rank = 0;
    std::vector<TournamentReward> rewards;
};

// The services' error answer {"error","message"}.
struct ServiceError {
    std::string error;
    std::string message;
};

std::optional<TournamentEntry> ParseTournamentEntry(std::string_view body);
std::optional<TournamentResult> ParseTournamentResult(std::string_view body);
std::optional<TournamentStanding> ParseTournamentStanding(std::string_view body);
std::optional<TournamentBoard> ParseTournamentBoard(std::string_view body);
std::optional<WeekClaim> ParseWeekClaim(std::string_view body);
std::optional<RankClaim> ParseRankClaim(std::string_view body);
std::optional<ServiceError> ParseServiceError(std::string_view body);

}  // namespace online
