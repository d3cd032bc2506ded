/*
 * Makes a coloured stderr logger spdlog's default; the static runs that setup once, because spdlog
 * throws when a name is registered twice.
 */
#include "engine/log/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::log {

void Configure(bool verbose) {
    static auto logger = [] {
        auto l = spdlog::stderr_color_mt("brindle");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        spdlog::set_default_logger(l);
        return l;
    }();
    logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

}  // namespace engine::log
