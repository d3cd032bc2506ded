#pragma once

namespace app {

// Parses the command line, builds the engine and runs the game until it ends. Returns the
// process exit code.
int RunApplication(int argc, char** argv);

}  // namespace app
