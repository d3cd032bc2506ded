/*
 * Checks tournament weeks, which run from Monday 00:00:00 to Sunday 23:59:59 UTC, and the time
 * format they rest on. Times enter through At, which parses the wire form, so a fault in ParseUtc
 * shows up in the week tests too. Week ids are checked both ways: made from a time and parsed back
 * to the same week.
 */
#include <gtest/gtest.h>

#include "online_common/utc_time.h"
#include "online_common/week.h"

namespace {

using namespace std::chrono;
using online_common::ParseUtc;
using online_common::ParseWeekId;
using online_common::WeekOf;

// On a failed parse the test is marked failed but goes on with the epoch, a time ParseUtc itself
// refuses, so it cannot pass for a parsed one.
sys_seconds At(const char* text) {
    const auto time = ParseUtc(text);
    EXPECT_TRUE(time) << text;
    return time.value_or(sys_seconds{});
}

TEST(TournamentWeek, IdsAndBoundsAtTheEdges) {
    struct Case {
        const char* now;
        // Day and month of the Monday, day and month of the Sunday, then the Sunday's year: 28 12,
        // 03 01, 2021.
        const char* id;
        const char* start;
        std::int64_t secondsLeft;
    };
    const Case cases[] = {
        // A Monday's first second opens its week.
        {"2018-04-02T00:00:00Z", "020408042018", "2018-04-02T00:00:00Z", 7 * 86400 - 1},
        // A Sunday belongs to the week that began the Monday before; its last second leaves 0.
        {"2018-04-08T15:29:32Z", "020408042018", "2018-04-02T00:00:00Z", 8 * 3600 + 30 * 60 + 27},
        {"2018-04-08T23:59:59Z", "020408042018", "2018-04-02T00:00:00Z", 0},
        {"2018-04-09T00:00:00Z", "090415042018", "2018-04-09T00:00:00Z", 7 * 86400 - 1},
        // Across a year end: the Sunday's year, days 28 and 03, months 12 and 01.
        {"2020-12-31T12:00:00Z", "281203012021", "2020-12-28T00:00:00Z", 3 * 86400 + 43199},
        {"2021-01-03T23:59:59Z", "281203012021", "2020-12-28T00:00:00Z", 0},
        // A leap day inside a week.
        {"2024-02-29T08:00:00Z", "260203032024", "2024-02-26T00:00:00Z", 3 * 86400 + 57599},
    };
    for (const Case& c : cases) {
        const auto week = WeekOf(At(c.now));
        EXPECT_EQ(week.id, c.id) << c.now;
        EXPECT_EQ(week.start, At(c.start)) << c.now;
        // The end is the week's last second, not the next Monday, hence the one second less.
        EXPECT_EQ(week.end, week.start + days{7} - seconds{1}) << c.now;
        EXPECT_EQ(week.SecondsLeft(At(c.now)), c.secondsLeft) << c.now;
        EXPECT_EQ(ParseWeekId(c.id), week) << c.id;
    }
    EXPECT_EQ(WeekOf(At("2021-01-04T00:00:00Z")).Previous().id, "281203012021");
}

TEST(TournamentWeek, IdsThatNameNoWeekAreRefused) {
    // Besides wrong lengths and characters, this covers ids with twelve digits whose dates do not
    // form a Monday and its Sunday.
    for (const char* id : {"", "28120301202", "2812030120211", "29120401202a",
                           "291204012021",  // 29 December 2020 is a Tuesday
                           "281204012021",  // the Sunday does not follow the Monday
                           "310203022021",  // 31 February
                           "-81203012021"})
        EXPECT_FALSE(ParseWeekId(id)) << id;
}

TEST(UtcTime, ReadsOnlyTheWireForm) {
    EXPECT_EQ(online_common::FormatUtc(At("2018-04-08T15:29:32Z")), "2018-04-08T15:29:32Z");
    // A fraction of a second is accepted and dropped, not rounded up.
    EXPECT_EQ(At("2018-04-08T15:29:32.750Z"), At("2018-04-08T15:29:32Z"));
    for (const char* text :
         {"", "2018-04-08", "2018-04-08T15:29:32", "2018-04-08T15:29:32+02:00",
          "2018-04-08 15:29:32Z", "2018-02-30T00:00:00Z", "2018-04-08T24:00:00Z",
          "0001-01-01T00:00:00Z", "1970-01-01T00:00:00Z", "2018-04-08T15:29:32.Z",
          "2018-04-08T15:29:32ZZ", "+018-04-08T15:29:32Z"})
        EXPECT_FALSE(ParseUtc(text)) << text;
}

}  // namespace
