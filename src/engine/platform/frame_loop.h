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

// What a windowed frame tells the game about time.
enum class FrameClock {
    Measured,  // the real time the frame took (capped by Time::maximumDeltaTime)
    // Exactly 1/60 s, as headless, paced to the wall clock: a repeatable run (a seed and scripted
    // input) plays the same game in a window as without one. A machine that cannot keep up plays
    // slower rather than differently.
    Fixed,
};

// Runs frames until the engine quits or a limit is reached. The window's vsync paces it; without
// working vsync it sleeps to the display's refresh rate (to 60 frames a second with a fixed clock).
void RunWindowed(Engine& engine, WindowModule& window, const RunLimits& limits,
                 FrameClock clock = FrameClock::Measured);

// Runs frames of exactly 1/60 s as fast as possible until quit or a limit (both limits unset:
// until the engine quits).
void RunHeadless(Engine& engine, const RunLimits& limits);

// Runs `frames` frames of exactly 1/60 s (at least one) so the picture is the same on every
// machine, writing the last one to a PNG. False when it could not be written or the engine quit
// first.
bool RunAndScreenshot(Engine& engine, WindowModule& window, int frames,
                      const std::filesystem::path& file);

}  // namespace engine
