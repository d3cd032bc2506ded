#include "engine/storage/data_dir.h"

#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

// An environment variable that is set to something; set-but-empty means unset, as the desktop
// conventions say.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The per-user data folder of the desktop: $XDG_DATA_HOME when it is an absolute path (a
// relative one is to be ignored), else ~/.local/share.
std::optional<std::filesystem::path> UserDataHome() {
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg);
    const char* home = NonEmptyEnv("HOME");
    if (!home)
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir)
            home = user->pw_dir;
    if (!home || *home != '/') return std::nullopt;
    return std::filesystem::path(home) / ".local" / "share";
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataDir(std::string_view commandLineValue) {
    if (!commandLineValue.empty()) return std::filesystem::path(commandLineValue);
    if (const char* env = NonEmptyEnv("BRINDLE_DATA_DIR")) return std::filesystem::path(env);
    const std::optional<std::filesystem::path> base = UserDataHome();
    if (!base) {
        spdlog::error(
            "Cannot determine the data directory: neither XDG_DATA_HOME nor HOME names "
            "a folder (use --data-dir DIR)");
        return std::nullopt;
    }
    const std::filesystem::path dir = *base / "Brindle" / "RunAndGun";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        spdlog::error("Cannot create the data directory {}: {}", dir.string(), ec.message());
        return std::nullopt;
    }
    return dir;
}

}  // namespace engine
