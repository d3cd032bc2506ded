#pragma once

#include <initializer_list>
#include <string_view>

namespace framework {

// The one hook through which screens and modes name what happened ("N_GameResult" with its short
// values). The game collects no analytics: events reach the debug log only, never the network, so
// a developer can follow a flow without a player being tracked.
class AnalyticsHook {
  public:
    static void LogEvent(std::string_view eventName,
                         std::initializer_list<std::string_view> parameters = {});
    static void LogScreen(std::string_view screen);
};

}  // namespace framework
