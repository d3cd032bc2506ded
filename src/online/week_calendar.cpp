/*
 * Places a UTC moment in its Monday-based week, with both the identifier and the last second
 * worked out from the day that WeekMonday finds.
 */
#include "online/week_calendar.h"

#include <fmt/format.h>

namespace online {

using namespace std::chrono;

sys_days WeekMonday(sys_seconds moment) {
    const sys_days day = floor<days>(moment);
    // Weekday subtraction wraps into 0 to 6 days, so a Sunday goes back six days and a Monday
    // stays put.
    return day - (weekday{day} - Monday);
}

std::string WeekId(sys_seconds moment) {
    const year_month_day monday{WeekMonday(moment)};
    const year_month_day sunday{WeekMonday(moment) + days{6}};
    return fmt::format("{:02}{:02}{:02}{:02}{:04}", static_cast<unsigned>(monday.day()),
                       static_cast<unsigned>(monday.month()), static_cast<unsigned>(sunday.day()),
                       static_cast<unsigned>(sunday.month()), static_cast<int>(sunday.year()));
}

sys_seconds WeekLastSecond(sys_seconds moment) {
    return WeekMonday(moment) + days{7} - seconds{1};
}

}  // namespace online
