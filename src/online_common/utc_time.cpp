/*
 * Converts between UTC seconds and their fixed-width text. Parsing checks the layout by position
 * first, then the ranges, and only then builds a time.
 */
#include "online_common/utc_time.h"

#include <cstdio>

namespace online_common {

using namespace std::chrono;

std::string FormatUtc(sys_seconds time) {
    // floor rounds down even before 1970, so the time of day left over is never negative.
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss hms{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(hms.hours().count()),
                  int(hms.minutes().count()), int(hms.seconds().count()));
    return text;
}

namespace {

// Reads `count` decimal digits at `at`, or fails.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<sys_seconds> ParseUtc(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The length check comes before any single character is read: the shortest form has 20
    // characters, so indexes up to 19 exist from here on.
    if (!Digits(text, 0, 4, y) || text.size() < 20 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) ||
        text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    size_t at = 19;
    if (text[at] == '.') {
        const size_t first = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        // A dot needs at least one digit after it: "32.Z" fails, "32.5Z" gives second 32.
        if (at == first) return std::nullopt;
    }
    // The "Z" must be the last character. The length is compared first because the fraction loop
    // can stop at the end of the text.
    if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
    if (y < 2000 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // Rejects month 13 or 30 February, which two digits alone let through.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace online_common
