/*
 * Turns event names, their values and screen names into debug-level spdlog lines, keeping nothing
 * between calls.
 */
#include "framework/analytics_hook.h"

#include <spdlog/spdlog.h>

#include <string>

namespace framework {

void AnalyticsHook::LogEvent(std::string_view eventName,
                             std::initializer_list<std::string_view> parameters) {
    std::string values;
    for (std::string_view parameter : parameters) {
        // The space goes in only once something is written: "a", "b" gives "a b".
        if (!values.empty()) values += ' ';
        values += parameter;
    }
    spdlog::debug("analytics: {} {}", eventName, values);
}

void AnalyticsHook::LogScreen(std::string_view screen) {
    spdlog::debug("analytics: screen {}", screen);
}

}  // namespace framework
