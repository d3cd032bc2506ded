/*
 * Works out how large canvas units are on the current screen and keeps the list of enabled
 * canvases. Frames are computed afresh from the module's screen on each request, so a resize needs
 * no notification. Enabling and disabling maintain the shared list, which is filtered and sorted
 * when asked for.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_module.h"

namespace engine::ui {

namespace {

UiScreen CurrentScreen() {
    const UiModule* module = UiModule::Find();
    return module ? module->Screen() : UiScreen{};
}

}  // namespace

// Each axis gives its own ratio. A 1920 × 1440 viewport over 1280 × 720 gives 1.5 and 2: Expand
// takes 1.5, Shrink takes 2.
float Canvas::ComputeScale(Vec2 viewportSize, Vec2 reference, ScreenMatchMode mode, float match) {
    // A minimised window reports 0 × 0; keep the scale finite and positive.
    const float sx = std::max(viewportSize.x, 1.0f) / std::max(reference.x, 1.0f);
    const float sy = std::max(viewportSize.y, 1.0f) / std::max(reference.y, 1.0f);
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give 1,
            // where a plain average would give 1.25.
            return std::exp2(mathf::Lerp(std::log2(sx), std::log2(sy), match));
    }
    return 1;
}

UiFrame Canvas::FrameFor(const UiScreen& screen, Vec2 reference, ScreenMatchMode mode,
                         float match) {
    const float s = ComputeScale(screen.viewport.Size(), reference, mode, match);
    // Dividing by the scale gives the size in canvas units: 1920 × 1440 at 1.5 becomes 1280 × 960.
    return {screen.viewport.Min(), {s, s}, {screen.viewport.w / s, screen.viewport.h / s}};
}

UiFrame Canvas::DefaultFrame() {
    return FrameFor(CurrentScreen(), kReferenceResolution, ScreenMatchMode::Expand, 0.5f);
}

UiFrame Canvas::RootFrame() const {
    return FrameFor(CurrentScreen(), reference_, mode_, match_);
}

float Canvas::ScaleFactor() const {
    return RootFrame().scale.x;
}

Vec2 Canvas::Size() const {
    return RootFrame().size;
}

UiRect Canvas::Viewport() const {
    return CurrentScreen().viewport;
}

void Canvas::Awake() {
    // Numbered here rather than in OnEnable, so re-enabling a canvas, which moves it to the end of
    // the list, doesn't change its draw order.
    sequence_ = nextSequence_++;
}

void Canvas::OnEnable() {
    live_.emplace_back(this);
}

void Canvas::OnDisable() {
    // Entries whose canvas is already gone are dropped along with this one.
    std::erase_if(live_, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : live_)
        if (Canvas* canvas = c.Get(); canvas && !canvas->gameObject().IsDestroyPending())
            out.push_back(canvas);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder_ != b->sortOrder_ ? a->sortOrder_ < b->sortOrder_
                                              : a->sequence_ < b->sequence_;
    });
    return out;
}

}  // namespace engine::ui
