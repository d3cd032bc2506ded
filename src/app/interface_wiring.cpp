#include "app/interface_wiring.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/window_module.h"
#include "engine/render/art_library.h"
#include "engine/render/screen.h"
#include "engine/render/ui_render_painter.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_module.h"

namespace app {

namespace {

engine::Vec2 LogicalSize() {
    return {static_cast<float>(engine::Screen::Width()),
            static_cast<float>(engine::Screen::Height())};
}

// Both modules work in logical pixels (SDL already delivers mouse positions so). Touches come
// normalised to the whole window, letterbox bars included, and size events in window pixels:
// bring them into the same space.
SDL_Event ToLogical(SDL_Event e, const engine::WindowModule* window) {
    // Without a window there is nothing to convert from, so events fed to the router must already
    // be in logical terms.
    if (!window) return e;
    const engine::Vec2 logical = LogicalSize();
    if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->Window(), &w, &h);
        // Goes from a share of the window to window pixels, to logical pixels, and back to a share
        // of the logical screen. In a window 1600 pixels wide, 0.5 becomes 800 before the mapping;
        // a logical 640 of 1280 is again 0.5.
        const engine::Vec2 p = window->WindowToLogical(
            {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)});
        e.tfinger.x = p.x / logical.x;
        e.tfinger.y = p.y / logical.y;
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        e.window.data1 = static_cast<int>(logical.x);
        e.window.data2 = static_cast<int>(logical.y);
    }
    return e;
}

// Whether a press lands on the interface, which then keeps it from the game.
bool PressOnInterface(const SDL_Event& e, const engine::ui::UiModule& ui) {
    // SDL also makes mouse events out of touches. Those are left out here, because the finger
    // event itself is tested below.
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID)
        return ui.IsOverUi({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    if (e.type == SDL_FINGERDOWN) {
        // Finger positions are shares of the screen, so they are scaled to pixels for the test:
        // 0.25 of 1280 is 320.
        const engine::Vec2 s = ui.Screen().windowSize;
        return ui.IsOverUi({e.tfinger.x * s.x, e.tfinger.y * s.y});
    }
    // Moves and releases are not held back, so a control pressed in the game can still be let go
    // over a button.
    return false;
}

// SDL's event queue drained at the start of a frame, for runs without a window.
class HeadlessEventPump : public engine::EngineModule {
  public:
    HeadlessEventPump() {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            spdlog::error("input: no SDL event queue: {}", SDL_GetError());
    }
    ~HeadlessEventPump() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    void BeginFrame(engine::Engine& /*engine*/) override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (route) route(e);
    }
    std::function<void(const SDL_Event&)> route;
};

}  // namespace

InterfaceWiring WireInputAndInterface(engine::Engine& engine, engine::WindowModule* window,
                                      const std::optional<std::filesystem::path>& dataDir,
                                      bool pumpHeadless) {
    // Before the input module, so what it pumps counts in the same frame.
    HeadlessEventPump* pump =
        !window && pumpHeadless ? &engine.AddModule<HeadlessEventPump>() : nullptr;
    auto& input = engine.AddModule<engine::Input>();
    auto& ui = engine.AddModule<engine::ui::UiModule>();
    const engine::Vec2 logical = LogicalSize();
    input.SetScreenSize(static_cast<int>(logical.x), static_cast<int>(logical.y));
    ui.SetScreen(engine::ui::UiScreen::Window(logical));

    if (dataDir) input.LoadBindings(*dataDir / "controls.json");  // errors are logged
    if (const auto layout =
            engine::resources().Resolve("Input/on_screen_controls", engine::ResourceKind::Text)) {
        if (const auto error = input.OnScreen().LoadLayout(*layout))
            spdlog::error("on-screen controls: {}", *error);
    } else {
        spdlog::warn("on-screen controls: Input/on_screen_controls is absent");
    }

    InterfaceWiring wiring{input, ui, {}};
    wiring.route = [&input, &ui, window](const SDL_Event& raw) {
        const SDL_Event e = ToLogical(raw, window);
        // A press being caught for rebinding goes nowhere else.
        if (input.CaptureEvent(e)) return;
        // The canvases fill the logical screen; the window scales and letterboxes it.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            ui.SetScreen(engine::ui::UiScreen::Window(LogicalSize()));
        ui.HandleEvent(e);
        if (!PressOnInterface(e, ui)) input.HandleEvent(e);
    };
    if (pump) pump->route = wiring.route;
    if (window) {
        window->AddEventListener(wiring.route);
        window->SetInterfaceLayer([&ui](engine::DrawContext& context) {
            engine::UiRenderPainter painter(context, engine::ArtLibrary::Find());
            ui.Draw(painter);
        });
        input.EnableSystemGamepads(dataDir.value_or(std::filesystem::path{}));
    }
    return wiring;
}

}  // namespace app
