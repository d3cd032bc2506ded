#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace online_common {

// A tournament week: Monday 00:00:00 to Sunday 23:59:59 UTC. Its id is the two-digit day and
// month of the Monday, then of the Sunday, then the Sunday's four-digit year: "281203012021" is
// Monday 28 December 2020 to Sunday 3 January 2021.
struct TournamentWeek {
    std::string id;
    std::chrono::sys_seconds start;  // Monday 00:00:00
    std::chrono::sys_seconds end;    // Sunday 23:59:59, the last second of the week

    // Seconds from `now` to the week's last second: 0 at Sunday 23:59:59, never negative.
    std::int64_t SecondsLeft(std::chrono::sys_seconds now) const;
    TournamentWeek Previous() const;
    bool operator==(const TournamentWeek&) const = default;
};

TournamentWeek WeekOf(std::chrono::sys_seconds time);

// The week an id names, if it names one (twelve digits of a real Monday and the Sunday after it).
std::optional<TournamentWeek> ParseWeekId(std::string_view id);

}  // namespace online_common
