#pragma once

#include <chrono>
#include <string>

namespace online {

// The tournament week of a UTC moment runs from Monday 00:00:00 to Sunday 23:59:59.
// Its identifier: "DDMMddmmYYYY" of Monday and Sunday, with the Sunday's year.
std::string WeekId(std::chrono::sys_seconds moment);
// The week's Monday.
std::chrono::sys_days WeekMonday(std::chrono::sys_seconds moment);
// The week's last second, Sunday 23:59:59.
std::chrono::sys_seconds WeekLastSecond(std::chrono::sys_seconds moment);

}  // namespace online
