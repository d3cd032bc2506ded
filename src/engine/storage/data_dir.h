#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The folder that holds the player's data: the --data-dir value when given, else the environment
// variable BRINDLE_DATA_DIR when set and not empty, else the platform's per-user preference folder
// for "Brindle"/"RunAndGun" under $XDG_DATA_HOME (when set, not empty and absolute) or else
// ~/.local/share, created if missing. Absent, with a log line, only when that folder cannot
// be determined or made.
std::optional<std::filesystem::path> ResolveDataDir(std::string_view commandLineValue);

}  // namespace engine
