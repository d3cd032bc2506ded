#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// How a canvas scales its reference resolution to the viewport.
enum class ScreenMatchMode {
    // Blend of matching the width (0) and the height (1), in log space.
    MatchWidthOrHeight,
    // The whole reference area stays visible; the canvas grows in the other direction.
    Expand,
    // The reference area fills the viewport; the canvas shrinks in the other direction.
    Shrink,
};

// Root of a screen-space interface. It fills the viewport of the screen the UI module was
// given, and its size in canvas units follows the reference resolution (1280 × 720) scaled to
// fit. Children are laid out by their RectTransforms; drawn in hierarchy order, canvases by
// sort order (then creation order).
class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceResolution{1280, 720};

    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { reference_ = r; }
    ScreenMatchMode MatchMode() const { return mode_; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchMode(ScreenMatchMode mode, float matchWidthOrHeight = 0.5f) {
        mode_ = mode, match_ = mathf::Clamp01(matchWidthOrHeight);
    }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Window pixels per canvas unit.
    float ScaleFactor() const;
    // Canvas units.
    Vec2 Size() const;
    // Window pixels.
    UiRect Viewport() const;
    UiFrame RootFrame() const;
    Vec2 ScreenToCanvas(Vec2 pixels) const { return RootFrame().ToLocal(pixels); }
    Vec2 CanvasToScreen(Vec2 units) const { return RootFrame().ToPixels(units); }

    static float ComputeScale(Vec2 viewportSize, Vec2 reference, ScreenMatchMode mode, float match);
    // The frame of interface objects outside any canvas: the reference resolution, expanded.
    static UiFrame DefaultFrame();
    // The live canvases in draw order.
    static std::vector<Canvas*> InDrawOrder();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static UiFrame FrameFor(const UiScreen& screen, Vec2 reference, ScreenMatchMode mode,
                            float match);

    Vec2 reference_ = kReferenceResolution;
    ScreenMatchMode mode_ = ScreenMatchMode::Expand;
    float match_ = 0.5f;
    int sortOrder_ = 0;
    uint64_t sequence_ = 0;
    static inline std::vector<Ref<Canvas>> live_;
    static inline uint64_t nextSequence_ = 0;
};

}  // namespace engine::ui
