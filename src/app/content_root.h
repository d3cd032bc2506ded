#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where the game's content lies and where it was looked for.
struct ContentLookup {
    std::optional<std::filesystem::path> root;  // absent: no content anywhere
    std::vector<std::filesystem::path> searched;

    // One line for the player: what is missing and the folders tried.
    std::string Problem() const;
};

// The folder of the game's content. Given one (--resources), only that folder counts. Otherwise,
// in order: the installed data folder beside the program (PROGRAM/../share/brindle), a
// "resources" folder next to the program or above it (a build tree inside the checkout), the data
// folder the build was configured to install to, and "resources" in the working folder. A folder
// counts when it holds the game's content, not merely when it exists.
ContentLookup FindContentRoot(const std::filesystem::path& given,
                              const std::filesystem::path& program,
                              const std::filesystem::path& installedDataDir);

// This process's program file, for the lookup above; empty when the system does not say.
std::filesystem::path CurrentProgram();

}  // namespace app
