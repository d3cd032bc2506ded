#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Stored dates use one invariant form, ISO 8601 in UTC: "2026-12-23T04:07:32Z" (whole seconds,
// fractions truncated).
std::string FormatIso8601(std::chrono::system_clock::time_point time);

// Reads "YYYY-MM-DDTHH:MM:SS", optionally followed by a fraction of a second (".5", ".1234567"),
// then "Z" or an offset "+HH:MM" / "-HH:MM". A time without a zone, an impossible date or time,
// and a time the clock cannot represent are rejected.
std::optional<std::chrono::system_clock::time_point> ParseIso8601(std::string_view text);

}  // namespace engine
