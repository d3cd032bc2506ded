/*
 * Gathers the enabled cameras in drawing order and converts between world, viewport and screen
 * coordinates. PixelRect turns the viewport into logical pixels; the aspect, world extents and
 * scale follow from it, and ViewMatrix joins them with a centre. Nothing is cached, so a changed
 * field or screen size counts from the next call. drawOffset enters only DrawMatrix and
 * DrawnViewRect, so point conversions ignore it.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"

namespace engine {

std::vector<Camera*> Camera::AllLive() {
    std::vector<Camera*> live;
    for (Camera* c : InstanceList<Camera>::All())
        if (c->IsActiveAndEnabled()) live.push_back(c);
    // InstanceList moves its last entry into a removed one's slot, so its order is not creation
    // order; the id settles equal depths.
    std::sort(live.begin(), live.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->InstanceId() < b->InstanceId();
    });
    return live;
}

Camera* Camera::Main() {
    const std::vector<Camera*> live = AllLive();
    for (Camera* c : live)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return live.empty() ? nullptr : live.front();
}

RectF Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Edges are clamped one by one, so a viewport reaching past the screen is cut, not shifted.
    const float x0 = mathf::Clamp01(viewport.x), x1 = mathf::Clamp01(viewport.x + viewport.w);
    const float y0 = mathf::Clamp01(viewport.y), y1 = mathf::Clamp01(viewport.y + viewport.h);
    // The top edge y1 gives the pixel y: on 800 by 600, viewport {0.5, 0.5, 0.5, 0.5} becomes
    // {400, 0, 400, 300}.
    return {x0 * w, (1 - y1) * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::Aspect() const {
    const RectF px = PixelRect();
    return px.h > 0 ? px.w / px.h : 1;
}

Vec2 Camera::HalfExtents() const {
    return {orthographicSize * Aspect(), orthographicSize};
}

RectF Camera::ViewRect() const {
    const Vec2 c = transform().Position(), e = HalfExtents();
    return {c.x - e.x, c.y - e.y, 2 * e.x, 2 * e.y};
}

float Camera::PixelsPerUnit() const {
    return orthographicSize > 0 ? PixelRect().h / (2 * orthographicSize) : 0;
}

namespace {

// With an 800 by 600 rectangle, ppu 60 and c (2, 1), the offsets are 280 and 360, so (2, 1) lands
// on (400, 300).
Affine2 ViewMatrix(const RectF& px, float ppu, Vec2 c) {
    // x' = (x - cx) * ppu + centreX; y' = centreY - (y - cy) * ppu
    return {ppu, 0, 0, -ppu, px.x + px.w / 2 - c.x * ppu, px.y + px.h / 2 + c.y * ppu};
}

}  // namespace

Affine2 Camera::WorldToScreenMatrix() const {
    return ViewMatrix(PixelRect(), PixelsPerUnit(), transform().Position());
}

Affine2 Camera::DrawMatrix() const {
    return ViewMatrix(PixelRect(), PixelsPerUnit(), transform().Position() + drawOffset);
}

RectF Camera::DrawnViewRect() const {
    RectF view = ViewRect();
    view.x += drawOffset.x;
    view.y += drawOffset.y;
    return view;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreenMatrix().Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return WorldToScreenMatrix().Inverse().Apply(screen);
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    const RectF v = ViewRect();
    return {(world.x - v.x) / v.w, (world.y - v.y) / v.h};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 p) const {
    const RectF v = ViewRect();
    return {v.x + p.x * v.w, v.y + p.y * v.h};
}

}  // namespace engine
