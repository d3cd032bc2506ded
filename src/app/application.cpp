#include "app/application.h"

#include <cstdio>

#include "app/command_line.h"
#include "engine/log/log.h"

namespace app {

int RunApplication(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    engine::log::Configure(parsed.options->verbose);
    return 0;
}

}  // namespace app
