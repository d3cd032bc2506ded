/*
 * Resolves anchors, pivot, size and offset into rects, and rects into pixel frames. Nothing is
 * cached: Frame() climbs to the nearest canvas and applies ChildFrame from there down, so a change
 * to any node on the way shows at the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = position;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // In a parent 200 wide, margins left 10 and right 30 give a size delta of -40 and an offset of
    // -10. LocalRect then finds width 160, pivot at 90 and left edge at 90 - 80 = 10.
    sizeDelta_ = {-(left + right), -(top + bottom)};
    anchoredPosition_ = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

UiRect RectTransform::LocalRect(Vec2 parentSize) const {
    const Vec2 a0{parentSize.x * anchorMin_.x, parentSize.y * anchorMin_.y};
    const Vec2 a1{parentSize.x * anchorMax_.x, parentSize.y * anchorMax_.y};
    const Vec2 size{a1.x - a0.x + sizeDelta_.x, a1.y - a0.y + sizeDelta_.y};
    // The pivot also picks the point within the anchors' span that the offset starts from, so with
    // coinciding anchors it affects only the node's own side.
    const Vec2 pivotAt{a0.x + (a1.x - a0.x) * pivot_.x + anchoredPosition_.x,
                       a0.y + (a1.y - a0.y) * pivot_.y + anchoredPosition_.y};
    return {pivotAt.x - size.x * pivot_.x, pivotAt.y - size.y * pivot_.y, size.x, size.y};
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return parent;
    const UiRect r = rt->LocalRect(parent.size);
    const Vec2 s = object.transform().LocalScale();
    UiFrame f;
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    f.size = r.Size();
    // The pivot's pixel position comes from the parent's scale alone, and the origin is set back
    // from it by the scaled size. A rect at x 10, 100 wide, pivot 0.5, local scale 2 in an
    // unscaled parent at 0 keeps its pivot at 60 and spans -40 to 160.
    const Vec2 pivotPixels = parent.ToPixels({r.x + r.w * rt->pivot_.x, r.y + r.h * rt->pivot_.y});
    f.origin = {pivotPixels.x - f.scale.x * r.w * rt->pivot_.x,
                pivotPixels.y - f.scale.y * r.h * rt->pivot_.y};
    return f;
}

UiFrame RectTransform::FrameOf(const GameObject& object) {
    // Resolve from the nearest canvas (or the root) down to the object.
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        chain.push_back(&t->gameObject());
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    // Matters only when the chain has no canvas; otherwise the first ChildFrame call replaces it
    // with the canvas's root frame.
    UiFrame frame = Canvas::DefaultFrame();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
    return frame;
}

UiFrame RectTransform::Frame() const {
    return FrameOf(gameObject());
}

UiRect RectTransform::CanvasRect() const {
    const UiRect px = ScreenRect();
    const Canvas* canvas = GetCanvas();
    const UiFrame root = canvas ? canvas->RootFrame() : Canvas::DefaultFrame();
    return UiRect::FromCorners(root.ToLocal(px.Min()), root.ToLocal(px.Max()));
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine::ui
