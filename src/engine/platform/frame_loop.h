#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class Engine;
class WindowModule;

struct RunLimits {
    int frames = 0;                    // stop after this many frames; 0: no limit
    std::optional<double> maxSeconds;  // stop once this much unscaled game time has passed
};

// Runs frames with measured real frame times until the engine quits or a limit is reached. The
// window's vsync paces it; without working vsync it sleeps to the display's refresh rate.
void RunWindowed(Engine& engine, WindowModule& window, const RunLimits& limits);

// Runs frames of exactly 1/60 s as fast as possible until quit or a limit (both limits unset:
// until the engine quits).
void RunHeadless(Engine& engine, const RunLimits& limits);

// Runs `frames` frames of exactly 1/60 s (at least one) so the picture is the same on every
// machine, writing the last one to a PNG. False when it could not be written or the engine quit
// first.
bool RunAndScreenshot(Engine& engine, WindowModule& window, int frames,
                      const std::filesystem::path& file);

}  // namespace engine
