/*
 * Wraps an SDL game controller as a gamepad device and starts or stops the SDL subsystem behind
 * it. The subsystem has to be running before Open can succeed, and each SdlGamepad owns its
 * controller handle until destruction.
 */
#include "engine/input/sdl_gamepad.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {

std::unique_ptr<SdlGamepad> SdlGamepad::Open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        spdlog::warn("input: gamepad {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return nullptr;
    }
    // The device index is only good for opening; SDL's later events for this pad carry the
    // instance id instead.
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<SdlGamepad>(new SdlGamepad(c, id));
}

SdlGamepad::~SdlGamepad() {
    // After SDL_Quit the controller is already gone; closing it again would touch freed memory.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(controller_);
}

std::string SdlGamepad::Name() const {
    const char* name = SDL_GameControllerName(controller_);
    // SDL returns null when it knows no name, and a std::string cannot be built from that.
    return name ? name : "gamepad";
}

float SdlGamepad::Axis(SDL_GameControllerAxis axis) const {
    // SDL's range is lopsided: -32768 / 32767 falls slightly below -1, so the clamp is needed.
    return std::clamp(SDL_GameControllerGetAxis(controller_, axis) / 32767.0f, -1.0f, 1.0f);
}

bool SdlGamepad::Button(SDL_GameControllerButton button) const {
    return SDL_GameControllerGetButton(controller_, button) != 0;
}

bool StartGamepadSubsystem(const std::filesystem::path& dataDir) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        spdlog::warn("input: gamepads are unavailable: {}", SDL_GetError());
        return false;
    }
    std::vector<std::filesystem::path> candidates;
    // An empty variable counts as unset.
    if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); env && *env)
        candidates.emplace_back(env);
    if (!dataDir.empty()) candidates.push_back(dataDir / "gamecontrollerdb.txt");
    for (const char* p :
         {"/usr/local/share/sdl2/gamecontrollerdb.txt", "/usr/share/sdl2/gamecontrollerdb.txt",
          "/usr/share/gamecontrollerdb/gamecontrollerdb.txt"})
        candidates.emplace_back(p);
    for (const auto& path : candidates) {
        std::error_code ec;
        // The error_code overload makes an inaccessible path count as absent instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
        if (added < 0)
            spdlog::warn("input: gamepad mappings in {} cannot be read: {}", path.string(),
                         SDL_GetError());
        else
            spdlog::info("input: {} gamepad mappings from {}", added, path.string());
        // The first file that exists ends the search, even if its mappings failed to load;
        // gamepads still work with the mappings SDL has.
        return true;
    }
    spdlog::info("input: no gamepad mapping database found; SDL's built-in mappings apply");
    return true;
}

void StopGamepadSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace engine
