#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Brindle::Sdk::PrefsHelper {

// A wall-clock date and time without a zone, to the second (the game compares local days).
using DateTime = std::chrono::local_seconds;

// ISO 8601, "1991-11-09T00:00:00": the same text whatever the machine's locale.
std::string FormatDateTime(DateTime value);
// Only the form FormatDateTime writes, with a valid calendar date and time of day.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace Brindle::Sdk::PrefsHelper
