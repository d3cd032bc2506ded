#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace online_common {

// The answer of GET /v1/time: {"code":0,"data":{"dateTime":"…Z"},"week":{"id","start","end",
// "secondsLeft"}}. `code` 0 = this client is current, 2 = too old for the tournament.
struct TimeAnswer {
    int code = 0;
    std::chrono::sys_seconds dateTime{};
};

// The server's side: the whole answer for `now`.
std::string WriteTimeAnswer(int code, std::chrono::sys_seconds now);

// The game's side. Bad JSON, a missing or non-integer code, a missing or invalid dateTime: no
// answer (a default date is never taken for the service's time). The week block is the server's
// courtesy; the game computes its weeks from dateTime.
std::optional<TimeAnswer> ParseTimeAnswer(std::string_view body);

}  // namespace online_common
