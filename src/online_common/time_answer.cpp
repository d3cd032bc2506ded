/*
 * Writes the server's time answer as JSON and reads back the code and dateTime, giving nothing as
 * soon as either is missing or malformed.
 */
#include "online_common/time_answer.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "online_common/strict_json.h"
#include "online_common/utc_time.h"
#include "online_common/week.h"

namespace online_common {

std::string WriteTimeAnswer(int code, std::chrono::sys_seconds now) {
    // Taken from the same moment as dateTime, so the week block and the time agree.
    const TournamentWeek week = WeekOf(now);
    // The ordered type keeps the keys as written here, where plain nlohmann::json would sort them.
    nlohmann::ordered_json answer = {{"code", code},
                                     {"data", {{"dateTime", FormatUtc(now)}}},
                                     {"week",
                                      {{"id", week.id},
                                       {"start", FormatUtc(week.start)},
                                       {"end", FormatUtc(week.end)},
                                       {"secondsLeft", week.SecondsLeft(now)}}}};
    return answer.dump();
}

std::optional<TimeAnswer> ParseTimeAnswer(std::string_view body) {
    const auto root = StrictJson::ParseObject(body);
    if (!root) return std::nullopt;
    const auto code = root->Integer("code");
    const auto data = root->Object("data");
    // The range is tested before the narrowing cast: 4294967296 would otherwise become 0, the code
    // of a current client.
    if (!code || *code < INT_MIN || *code > INT_MAX || !data) return std::nullopt;
    const auto text = data->String("dateTime");
    if (!text) return std::nullopt;
    const auto dateTime = ParseUtc(*text);
    if (!dateTime) return std::nullopt;
    return TimeAnswer{int(*code), *dateTime};
}

}  // namespace online_common
