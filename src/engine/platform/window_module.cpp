/*
 * Ties one SDL window and its renderer to the engine's frame. BeginFrame drains the event queue,
 * letting the module react to each event before the listeners see it; Render then draws the scene,
 * takes a pending screenshot and presents. The constructor also sets the global Screen size, and
 * the destructor restores it. Drawing, capture and point conversion all rely on the logical size
 * set on the renderer, so code that lifts it must put it back.
 */
#include "engine/platform/window_module.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/text_cache.h"

namespace engine {

namespace {
constexpr uint64_t kGarbageInterval = 30;  // frames between sweeps of unused uploads
}

// A throwing constructor never reaches the destructor, so each failure branch undoes by hand what
// was made before it, including the counted SDL_InitSubSystem call.
WindowModule::WindowModule(WindowSettings settings) : settings_(std::move(settings)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings_.width, settings_.height, flags);
    if (!window_) {
        // Copied before the cleanup, since later SDL calls may replace the error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + why);
    }
    const Uint32 vsync = settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer_) {
        spdlog::warn("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create a renderer: " + why);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Read from the renderer that was actually made, not from the settings: the software fallback
    // is requested without vsync, and RunWindowed decides from this whether to sleep.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_RenderSetLogicalSize(renderer_, settings_.logicalWidth, settings_.logicalHeight);
    previousScreenWidth_ = Screen::Width();
    previousScreenHeight_ = Screen::Height();
    Screen::SetLogicalSize(settings_.logicalWidth, settings_.logicalHeight);
    backend_ = std::make_unique<SdlRenderBackend>(renderer_);
    text_ = std::make_unique<TextCache>(settings_.fontDirs);
    const auto [ow, oh] = OutputSize();
    spdlog::info("window: {}x{} ({}x{} pixels), renderer {}, vsync {}", settings_.width,
                 settings_.height, ow, oh, info.name, vsync_ ? "on" : "off");
}

// The backend was built on renderer_, so it is released while the renderer still exists; the
// renderer in turn goes before its window.
WindowModule::~WindowModule() {
    text_.reset();
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(0) == 0) SDL_Quit();  // the last SDL user also frees SDL's own state
    Screen::SetLogicalSize(previousScreenWidth_, previousScreenHeight_);
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener.
int WindowModule::AddEventListener(EventListener listener) {
    listeners_.emplace_back(nextListenerId_, std::make_shared<EventListener>(std::move(listener)));
    return nextListenerId_++;
}

// Only empties the slot, keeping the indexes BeginFrame is walking valid. An unknown id changes
// nothing.
void WindowModule::RemoveEventListener(int id) {
    for (auto& [lid, fn] : listeners_)
        if (lid == id) fn = nullptr;  // compacted after dispatch, so removal is safe in a callback
}

void WindowModule::BeginFrame(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Handle(engine, e);
        // Listeners added meanwhile start with the next event; removed ones are skipped.
        const size_t count = listeners_.size();
        // Goes by index because a listener that adds another may reallocate the vector, which
        // would break iterators.
        for (size_t i = 0; i < count; ++i)
            if (const std::shared_ptr<EventListener> fn = listeners_[i].second) (*fn)(e);
    }
    std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

void WindowModule::Handle(Engine& engine, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimising a focused window can send both events; the state is set rather than
                // toggled, so the second one does no harm.
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine.SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    engine.SetApplicationPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The device dropped its textures: upload them again from their pixels on next use.
            spdlog::info("window: render device reset, textures will be uploaded again");
            backend_->ReleaseTextures();
            text_->Clear();
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding the keys would flip the mode back and forth.
            // Listeners still receive this key press afterwards.
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_F11 ||
                 (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                SetFullscreen(!Fullscreen());
            break;
        default:
            break;
    }
}

void WindowModule::Render(Engine& /*engine*/) {
    stats_ = scene_.Render(*backend_, text_.get(), interface_);
    // The capture has to come before the present, after which SDL no longer guarantees the back
    // buffer's contents. The request is cleared even when writing fails, so it is not retried on
    // the next frame.
    if (screenshotFile_) {
        screenshotWritten_ = CaptureTo(*screenshotFile_);
        screenshotFile_.reset();
    }
    SDL_RenderPresent(renderer_);
    text_->EndFrame();
    // The count is raised first, so sweeps fall on frames 30, 60, 90 and so on.
    if (++framesDrawn_ % kGarbageInterval == 0) backend_->CollectGarbage();
}

// A second request before the next Render replaces the first. Resetting the result keeps an older
// screenshot's outcome from being taken for this one.
void WindowModule::RequestScreenshot(std::filesystem::path file) {
    screenshotFile_ = std::move(file);
    screenshotWritten_.reset();
}

bool WindowModule::CaptureTo(const std::filesystem::path& file) {
    // Read the whole output, letterbox bars included: lift the logical scaling for the read.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    const auto [w, h] = OutputSize();
    Image image(w, h);
    // The row pitch of w * 4 needs Rgba8 to be four tightly packed bytes; a 1280 pixel wide output
    // gives 5120 bytes a row.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                           image.Pixels().data(), w * 4) == 0;
    // Restored before the result is checked, so a failed read cannot leave later frames unscaled.
    SDL_RenderSetLogicalSize(renderer_, settings_.logicalWidth, settings_.logicalHeight);
    if (!read) {
        spdlog::error("screenshot: cannot read the frame: {}", SDL_GetError());
        return false;
    }
    // Alpha left in the frame by blending would make parts of the PNG see-through.
    for (Rgba8& p : image.Pixels()) p.a = 255;
    std::string error;
    if (!image.SavePng(file, &error)) {
        spdlog::error("screenshot: cannot write {}: {}", file.string(), error);
        return false;
    }
    spdlog::info("screenshot: wrote {} ({}x{})", file.string(), w, h);
    return true;
}

void WindowModule::SetIcon(const Image& icon) {
    if (icon.Empty()) return;
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it; it is freed before returning.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba8*>(icon.Pixels().data()), icon.Width(), icon.Height(), 32, icon.Width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        spdlog::warn("window: cannot make the icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

void WindowModule::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool WindowModule::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Falls back to 60 when the display is unknown or SDL reports a rate of 0, meaning unspecified.
int WindowModule::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

std::pair<int, int> WindowModule::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// Fractions are cut off before the conversion. Points on the bars land outside the logical area:
// with 1280x720 shown in a 1600x720 window at one pixel per unit, the bars are 160 wide and x =
// 100 gives -60.
Vec2 WindowModule::WindowToLogical(Vec2 p) const {
    float x = 0, y = 0;
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(p.x), static_cast<int>(p.y), &x, &y);
    return {x, y};
}

}  // namespace engine
