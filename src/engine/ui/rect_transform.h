#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

class Canvas;

// Maps a node's local layout space (0…size in canvas units, y down, before its scale) to window
// pixels: pixel = origin + scale × local.
struct UiFrame {
    Vec2 origin;
    Vec2 scale{1, 1};  // pixels per local unit; negative when mirrored
    Vec2 size;

    Vec2 ToPixels(Vec2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
    Vec2 ToLocal(Vec2 pixels) const {
        return {scale.x != 0 ? (pixels.x - origin.x) / scale.x : 0,
                scale.y != 0 ? (pixels.y - origin.y) / scale.y : 0};
    }
    UiRect PixelRect() const { return UiRect::FromCorners(origin, ToPixels(size)); }
};

// Layout of an interface node inside its parent's rect, y down: anchors 0…1 of the parent
// ((0, 0) its top-left corner, (1, 1) its bottom-right), a pivot 0…1 of the node's own rect, a
// size added to the anchors' span and the pivot's offset from the anchor point. The object's
// Transform local scale scales the node and its subtree about the pivot (scale tweens work on
// interface nodes); its position and rotation are not used.
class RectTransform : public Component {
  public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
    void SetPivot(Vec2 v) { pivot_ = v; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }

    // A fixed-size node whose anchors and pivot both sit at `anchor`, offset by `position`.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {});
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // This node's rect in its parent's local units (origin at the parent's top-left).
    UiRect LocalRect(Vec2 parentSize) const;
    // Resolved through the parents up to the canvas, as of now.
    UiFrame Frame() const;
    UiRect ScreenRect() const { return Frame().PixelRect(); }
    UiRect CanvasRect() const;
    Canvas* GetCanvas() const;

    // The frame of `object` inside a parent frame: a canvas object gets its canvas's root
    // frame; an object without a RectTransform fills its parent.
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject& object);
    static UiFrame FrameOf(const GameObject& object);

  private:
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100}, anchoredPosition_;
};

}  // namespace engine::ui
