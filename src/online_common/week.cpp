/*
 * Maps times and week ids to whole UTC weeks. WeekOf, Previous and ParseWeekId each find a Monday
 * and pass it to WeekStartingOn, so the id, start and end of their results always agree.
 */
#include "online_common/week.h"

#include <cstdio>

namespace online_common {

using namespace std::chrono;

namespace {

std::string IdOf(sys_days monday) {
    const year_month_day first{monday};
    const year_month_day last{monday + days{6}};
    char text[32];
    // The year is the Sunday's, so a week across New Year carries the new year.
    std::snprintf(text, sizeof text, "%02u%02u%02u%02u%04d", unsigned(first.day()),
                  unsigned(first.month()), unsigned(last.day()), unsigned(last.month()),
                  int(last.year()));
    return text;
}

TournamentWeek WeekStartingOn(sys_days monday) {
    // The end is one second before the next Monday, so it still belongs to this week.
    return {IdOf(monday), sys_seconds{monday}, sys_seconds{monday + days{7}} - seconds{1}};
}

}  // namespace

std::int64_t TournamentWeek::SecondsLeft(sys_seconds now) const {
    return now >= end ? 0 : (end - now).count();
}

TournamentWeek TournamentWeek::Previous() const {
    return WeekStartingOn(floor<days>(start) - days{7});
}

TournamentWeek WeekOf(sys_seconds time) {
    const sys_days day = floor<days>(time);
    // Monday is 0 and Sunday 6: a Sunday belongs to the week that began the Monday before.
    const unsigned sinceMonday = (weekday{day}.c_encoding() + 6) % 7;
    // Wednesday encodes as 3, so (3 + 6) % 7 = 2 days are taken off; Sunday encodes as 0 and gives
    // 6.
    return WeekStartingOn(day - days{sinceMonday});
}

std::optional<TournamentWeek> ParseWeekId(std::string_view id) {
    // The length and digit checks come first because number() indexes the id and subtracts '0'
    // unchecked.
    if (id.size() != 12) return std::nullopt;
    for (char c : id)
        if (c < '0' || c > '9') return std::nullopt;
    auto number = [&](size_t at, size_t count) {
        unsigned value = 0;
        for (size_t i = at; i < at + count; ++i) value = value * 10 + unsigned(id[i] - '0');
        return value;
    };
    const unsigned mondayMonth = number(2, 2), sundayMonth = number(6, 2);
    const int sundayYear = int(number(8, 4));
    // Only a week across a year end has its Monday in the year before its Sunday.
    const int mondayYear = mondayMonth == 12 && sundayMonth == 1 ? sundayYear - 1 : sundayYear;
    const year_month_day monday{year{mondayYear}, month{mondayMonth}, day{number(0, 2)}};
    // ok() is tested before the conversion to sys_days, which gives no specified result for an
    // impossible date.
    if (!monday.ok() || weekday{sys_days{monday}} != Monday) return std::nullopt;
    TournamentWeek week = WeekStartingOn(sys_days{monday});
    // So far only the Monday and the Sunday's month and year were used. Rebuilding the id and
    // comparing it also catches a wrong Sunday, such as "281204012021".
    if (week.id != id) return std::nullopt;
    return week;
}

}  // namespace online_common
