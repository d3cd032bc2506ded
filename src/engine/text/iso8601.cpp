/*
 * Converts clock times to ISO 8601 text and back. Writing splits the time into a calendar day and
 * a time of day. Reading takes date and time from fixed positions, then walks an optional fraction
 * and a required zone, and gives an empty optional on a mismatch.
 */
#include "engine/text/iso8601.h"

#include <fmt/format.h>

namespace engine {

using namespace std::chrono;

namespace {

// Refuses a field that would run past the end, so the caller can ask for all fields before
// checking the length.
std::optional<int> Digits(std::string_view text, size_t pos, size_t count) {
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (const char c : text.substr(pos, count)) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string FormatIso8601(system_clock::time_point time) {
    // floor also takes times before 1970 downwards: half a second before the epoch becomes
    // 23:59:59 of the previous day, and the clock part stays non-negative.
    const auto whole = floor<seconds>(time);
    const auto day = floor<days>(whole);
    const year_month_day date{day};
    const hh_mm_ss clock{whole - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<system_clock::time_point> ParseIso8601(std::string_view text) {
    const auto is = [text](size_t pos, char c) { return pos < text.size() && text[pos] == c; };
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || !is(4, '-') || !is(7, '-') || !is(10, 'T') ||
        !is(13, ':') || !is(16, ':'))
        return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                              day{static_cast<unsigned>(*d)}};
    // A second of 60 is refused, so leap seconds do not parse.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;

    size_t pos = 19;
    nanoseconds fraction{0};
    if (is(pos, '.')) {
        const size_t start = ++pos;
        // Digits past nanoseconds are accepted and dropped.
        for (std::int64_t unit = 100'000'000;
             pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, unit /= 10)
            fraction += nanoseconds(unit * (text[pos] - '0'));
        // A point needs at least one digit after it.
        if (pos == start) return std::nullopt;
    }

    minutes offset{0};
    if (is(pos, 'Z')) {
        ++pos;
    } else if (is(pos, '+') || is(pos, '-')) {
        const auto oh = Digits(text, pos + 1, 2), om = Digits(text, pos + 4, 2);
        if (!oh || !om || !is(pos + 3, ':') || *oh > 23 || *om > 59) return std::nullopt;
        offset = hours(*oh) + minutes(*om);
        if (text[pos] == '-') offset = -offset;
        pos += 6;
    } else {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;

    // The offset is local time minus UTC, so it is subtracted: 04:00+02:00 is 02:00 UTC.
    const seconds utc =
        sys_days(date).time_since_epoch() + hours(*h) + minutes(*mi) + seconds(*s) - offset;
    // The clock's span is about 1678 to 2262; anything outside it cannot be held.
    if (utc < ceil<seconds>(system_clock::duration::min()) ||
        utc >= floor<seconds>(system_clock::duration::max()))
        return std::nullopt;
    // The upper bound above is exclusive, which leaves room for a fraction of up to 999'999'999
    // ns.
    return system_clock::time_point(duration_cast<system_clock::duration>(utc + fraction));
}

}  // namespace engine
