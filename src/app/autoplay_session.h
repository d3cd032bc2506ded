#pragma once

#include <optional>

#include "app/command_line.h"
#include "app/run_report.h"
#include "engine/core/engine.h"

namespace app {

// A stage entered from the command line (--stage), optionally played by the bot (--autoplay)
// and summed up (--report). The game's scenes must be registered on the engine first.
class AutoplaySession {
  public:
    // Enters the stage of the options (the first scene boots the data, then "GamePlay"), and
    // gives every "GamePlay" scene the bot and the report's counters when asked for. False,
    // with a message on stderr, for a difficulty that is not one.
    static bool Start(engine::Engine& engine, const LaunchOptions& options);
    // The report of the stage as it stands; none before the stage scene exists.
    static std::optional<RunReport> Report(engine::Engine& engine, const LaunchOptions& options);
    // True when the entry refused the stage or its data.
    static bool Failed();
    // The exit status of a failed run: 3 when the stage cannot be built, else 2.
    static int FailureExitCode();
};

}  // namespace app
