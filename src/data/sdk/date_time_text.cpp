/*
 * Writes a local date and time as a fixed 19-character text and reads the same form back. Reading
 * checks the separators and digits at their fixed positions first, and the calendar and clock
 * ranges after that.
 */
#include "data/sdk/date_time_text.h"

#include <charconv>
#include <cstdio>

namespace Brindle::Sdk::PrefsHelper {

namespace {

// Checks the digits itself because from_chars alone would accept "-1" and would stop quietly after
// the 1 in "1x".
bool ReadNumber(std::string_view text, size_t at, size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    std::from_chars(text.data() + at, text.data() + at + digits, out);
    return true;
}

}  // namespace

std::string FormatDateTime(DateTime value) {
    using namespace std::chrono;
    // floor goes to the earlier day, so the rest is not negative even before 1970: one second
    // before the epoch is day -1 and 23:59:59.
    const local_days day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{value - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The size test must come first, since it keeps the fixed indexes after it in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || !ReadNumber(text, 0, 4, y) ||
        !ReadNumber(text, 5, 2, mo) || !ReadNumber(text, 8, 2, d) || !ReadNumber(text, 11, 2, h) ||
        !ReadNumber(text, 14, 2, mi) || !ReadNumber(text, 17, 2, s)) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    // ok() refuses dates such as 30 February; an hour of 24 and a leap second of 60 are refused as
    // well.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return local_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace Brindle::Sdk::PrefsHelper
