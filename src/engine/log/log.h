#pragma once

#include <spdlog/spdlog.h>

namespace engine::log {

// Configures the process-wide logger: coloured lines on stderr, info level unless verbose.
void Configure(bool verbose);

}  // namespace engine::log
