#include "engine/platform/frame_loop.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/platform/window_module.h"
#include "engine/time/time.h"

namespace engine {

namespace {

bool Reached(const RunLimits& limits, int framesRun) {
    if (limits.frames > 0 && framesRun >= limits.frames) return true;
    // The tolerance absorbs rounding in the summed steps: sixty additions of 1/60 can land just
    // under 1.0 and would otherwise cost an extra frame.
    return limits.maxSeconds && Time::unscaledTime() + 1e-9 >= *limits.maxSeconds;
}

}  // namespace

void RunWindowed(Engine& engine, WindowModule& window, const RunLimits& limits, FrameClock clock) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = clock == FrameClock::Fixed ? Engine::kHeadlessFrameSeconds
                                                     : 1.0 / std::max(window.RefreshRate(), 1);
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    double frameTime = Engine::kHeadlessFrameSeconds;
    int frames = 0;
    while (!engine.QuitRequested() && !Reached(limits, frames)) {
        engine.Frame(clock == FrameClock::Fixed ? Engine::kHeadlessFrameSeconds : frameTime);
        ++frames;
        // Vsync paces the loop when present waits for the display. Some drivers report vsync
        // and return at once (virtual displays): a frame far shorter than the period shows it,
        // and the loop then sleeps out the period itself. A display faster than a fixed clock's
        // 60 frames a second is slowed down the same way.
        const double spent = (SDL_GetPerformanceCounter() - last) / frequency;
        const bool paced = window.VsyncActive() && spent >= 0.75 * period;
        if (!paced && spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
        const Uint64 now = SDL_GetPerformanceCounter();
        frameTime = (now - last) / frequency;
        last = now;
    }
    const double seconds = (last - start) / frequency;
    spdlog::debug("window loop: {} frames in {:.2f} s ({:.1f} per second)", frames, seconds,
                  seconds > 0 ? frames / seconds : 0.0);
}

void RunHeadless(Engine& engine, const RunLimits& limits) {
    int frames = 0;
    while (!engine.QuitRequested() && !Reached(limits, frames)) {
        engine.Frame(Engine::kHeadlessFrameSeconds);
        ++frames;
    }
}

bool RunAndScreenshot(Engine& engine, WindowModule& window, int frames,
                      const std::filesystem::path& file) {
    if (frames < 1) frames = 1;
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) {
        // The request has to precede the frame, because the window captures while rendering it.
        if (i == frames - 1) window.RequestScreenshot(file);
        engine.Frame(Engine::kHeadlessFrameSeconds);
    }
    return window.ScreenshotWritten().value_or(false);
}

}  // namespace engine
