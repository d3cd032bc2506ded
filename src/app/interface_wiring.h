#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {
class Engine;
class Input;
class WindowModule;
namespace ui {
class UiModule;
}
}  // namespace engine

namespace app {

// The game input and the user interface as the application sets them up: `Input` and
// `UiModule` added (after the window module, so events pumped in a frame count in it), the
// remapping file "controls.json" of the data folder and the on-screen layout
// "Input/on_screen_controls" loaded, and a router that hands each SDL event to both.
struct InterfaceWiring {
    engine::Input& input;
    engine::ui::UiModule& ui;
    // Gives one SDL event to the interface and the game input. Pointer presses that land on the
    // interface stay there (a click on a menu button does not shoot); touch coordinates and
    // window sizes are turned into the logical 1280×720 space both modules work in.
    std::function<void(const SDL_Event&)> route;
};

// With a window, its events are routed, the painter draws the interface in the window's
// interface layer and system gamepads are enabled; without one (headless) nothing feeds events
// but `route`, unless `pumpHeadless`: then SDL's event queue is drained into `route` at the
// start of every frame, before the input samples (the keyboard bot pushes its keys there).
InterfaceWiring WireInputAndInterface(engine::Engine& engine, engine::WindowModule* window,
                                      const std::optional<std::filesystem::path>& dataDir,
                                      bool pumpHeadless = false);

}  // namespace app
