#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace online_common {

using std::chrono::sys_seconds;

// "2018-04-08T15:29:32Z": the one date-time form on the wire, always UTC.
std::string FormatUtc(sys_seconds time);

// Reads exactly the form above (fractions of a second are allowed and dropped). Anything else,
// including offsets other than "Z", impossible dates and years before 2000 (the default date of an
// unset value would otherwise pass), is no time.
std::optional<sys_seconds> ParseUtc(std::string_view text);

}  // namespace online_common
