#pragma once

namespace services {

// The whole `brindle-services` program: options, the config file and the commands. Returns the
// exit status (2 for a bad option).
int RunCommandLine(int argc, char** argv);

}  // namespace services
