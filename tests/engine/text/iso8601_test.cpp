/*
 * Checks that time points are written as UTC text in whole seconds and that a strict parser reads
 * such text back, with zone offsets and fractions. Expected times are built from calendar dates,
 * so neither direction is tested against the other except in the one round trip.
 */
#include "engine/text/iso8601.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono;

system_clock::time_point At(year_month_day date, system_clock::duration sinceMidnight = {}) {
    return sys_days(date) + sinceMidnight;
}

const auto kSample = At(2026y / 12 / 23, 4h + 7min + 32s);

// Fractions are rounded down, not toward zero: half a second before 1970 gives 23:59:59 of the day
// before, where cutting -0.5 s to 0 would give 1970-01-01T00:00:00Z.
TEST(Iso8601, FormatsWholeSecondsInUtc) {
    const struct {
        system_clock::time_point time;
        const char* want;
    } cases[] = {
        {kSample + 999ms, "2026-12-23T04:07:32Z"},
        {At(1970y / 1 / 1), "1970-01-01T00:00:00Z"},
        {At(1969y / 12 / 31, 23h + 59min + 59s + 500ms), "1969-12-31T23:59:59Z"},
        {At(2024y / 2 / 29, 12h), "2024-02-29T12:00:00Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatIso8601(c.time), c.want);
}

// The offset is subtracted: 11:07:32+07:00 is 04:07:32 UTC, and 23:37:32-04:30 lands on the next
// day. Fraction digits after the ninth are dropped. The table compiles only where the system clock
// ticks in nanoseconds.
TEST(Iso8601, ParsesZonesAndFractions) {
    const struct {
        const char* text;
        system_clock::time_point want;
    } cases[] = {
        {"2026-12-23T04:07:32Z", kSample},
        {"2026-12-23T04:07:32.5Z", kSample + 500ms},
        {"2026-12-23T04:07:32.1234567Z", kSample + 123456700ns},
        {"2026-12-23T04:07:32.123456789123Z", kSample + 123456789ns},
        {"2026-12-23T11:07:32+07:00", kSample},
        {"2026-12-22T23:37:32-04:30", kSample},
        {"2024-02-29T00:00:00Z", At(2024y / 2 / 29)},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIso8601(c.text), c.want) << c.text;
    // Formatting drops the 250 ms, so the round trip returns the whole second.
    EXPECT_EQ(ParseIso8601(FormatIso8601(kSample + 250ms)), kSample);
}

// The last two texts are well formed, but a 64-bit nanosecond count from 1970 only covers about
// 1677 to 2262. 2026-02-29 fails because 2026 is not a leap year.
TEST(Iso8601, RejectsAnythingElse) {
    for (const char* text : {"",
                             "garbage",
                             "2026-12-23",
                             "2026-12-23T04:07:32",
                             "2026-12-23 04:07:32Z",
                             "2026-12-23T04:07:32z",
                             "2026-12-23T04:07:32Zjunk",
                             "2026-13-01T00:00:00Z",
                             "2026-02-29T00:00:00Z",
                             "2026-12-32T00:00:00Z",
                             "2026-12-23T24:00:00Z",
                             "2026-12-23T04:60:00Z",
                             "2026-12-23T04:07:60Z",
                             "2026-12-23T04:07:32.Z",
                             "2026-12-23T04:07:32+7:00",
                             "2026-12-23T04:07:32+07:60",
                             "2026-12-23T04:07:32+0700",
                             "+026-12-23T04:07:32Z",
                             "2026-1a-23T04:07:32Z",
                             "9999-12-31T23:59:59Z",
                             "0001-01-01T00:00:00Z"}) {
        EXPECT_FALSE(ParseIso8601(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace engine
