/*
 * Tries the sources from most to least specific and returns at the first one present. A path from
 * the command line or the environment is passed on without checking that it exists.
 */
#include "engine/storage/data_dir.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::optional<std::filesystem::path> ResolveDataDir(std::string_view commandLineValue) {
    if (!commandLineValue.empty()) return std::filesystem::path(commandLineValue);
    if (const char* env = std::getenv("BRINDLE_DATA_DIR"); env != nullptr && *env != '\0') {
        return std::filesystem::path(env);
    }
    // Works without SDL_Init.
    const std::unique_ptr<char, decltype(&SDL_free)> prefPath(
        SDL_GetPrefPath("Brindle", "RunAndGun"), &SDL_free);
    // SDL keeps the reason for the null result until a later SDL error replaces it.
    if (!prefPath) {
        spdlog::error("Cannot determine the data directory: {}", SDL_GetError());
        return std::nullopt;
    }
    return std::filesystem::path(prefPath.get());
}

}  // namespace engine
