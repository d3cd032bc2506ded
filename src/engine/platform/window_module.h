#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/scene_renderer.h"

namespace engine {

class Image;
class SdlRenderBackend;
class TextCache;

struct WindowSettings {
    std::string title = "Brindle Run & Gun";
    int width = 1280, height = 720;
    bool fullscreen = false;  // desktop full screen
    bool vsync = true;
    // The resolution the game draws in; the window shows it scaled and letterboxed.
    int logicalWidth = 1280, logicalHeight = 720;
    // Searched for DejaVu fonts before the system folders.
    std::vector<std::filesystem::path> fontDirs;
};

// The game window: a resizable, high-DPI aware SDL window whose renderer draws the logical
// resolution letterboxed. BeginFrame pumps the SDL events (quit, focus and minimise, device
// resets, F11 / Alt+Enter for full screen) and hands every event to the listeners; Render draws
// the live renderers and presents, paced by vsync when the display offers it.
class WindowModule : public EngineModule {
  public:
    // Throws std::runtime_error when no window or renderer can be made (no display).
    explicit WindowModule(WindowSettings settings);
    ~WindowModule() override;
    WindowModule(const WindowModule&) = delete;

    void BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;
    bool Draws() const override { return true; }

    using EventListener = std::function<void(const SDL_Event&)>;
    // Every event BeginFrame takes from SDL, in order; returns an id for removal.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    // Writes the next drawn frame (the whole window, bars included) to a PNG.
    void RequestScreenshot(std::filesystem::path file);
    // Whether the last requested screenshot was written; absent while one is pending or none
    // was asked for.
    std::optional<bool> ScreenshotWritten() const { return screenshotWritten_; }

    // Draws the user interface each frame between the screen-space renderers and the overlays
    // (fades), in logical pixels; empty: none.
    void SetInterfaceLayer(SceneRenderer::LayerHook hook) { interface_ = std::move(hook); }

    // The picture the desktop shows for the window (task bar, title bar, switcher).
    void SetIcon(const Image& icon);

    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    bool VsyncActive() const { return vsync_; }
    int RefreshRate() const;
    // Size of the drawable area in real pixels.
    std::pair<int, int> OutputSize() const;
    // A point in window coordinates (touch positions × window size) to logical pixels.
    Vec2 WindowToLogical(Vec2 windowPoint) const;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    SdlRenderBackend& Backend() { return *backend_; }
    TextCache& Text() { return *text_; }
    const RenderStats& LastStats() const { return stats_; }
    uint64_t FramesDrawn() const { return framesDrawn_; }

  private:
    void Handle(Engine& engine, const SDL_Event& event);
    bool CaptureTo(const std::filesystem::path& file);

    WindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    std::unique_ptr<TextCache> text_;
    SceneRenderer scene_;
    SceneRenderer::LayerHook interface_;
    RenderStats stats_;
    bool vsync_ = false;
    // The screen size before this window set its own, given back when the window goes, so a
    // later engine in the same process (tests) does not inherit this window's shape.
    int previousScreenWidth_ = 0, previousScreenHeight_ = 0;
    uint64_t framesDrawn_ = 0;
    // Shared so a listener being called survives the list changing under it.
    std::vector<std::pair<int, std::shared_ptr<EventListener>>> listeners_;
    int nextListenerId_ = 1;
    std::optional<std::filesystem::path> screenshotFile_;
    std::optional<bool> screenshotWritten_;
};

}  // namespace engine
