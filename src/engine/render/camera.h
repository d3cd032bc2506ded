#pragma once

#include "engine/core/component.h"
#include "engine/render/instance_list.h"
#include "engine/render/rect.h"

namespace engine {

// An orthographic view of the world. `orthographicSize` is half the visible height in world
// units; the width follows the viewport's aspect ratio. The viewport is a normalised rectangle
// of the screen with (0, 0) at the bottom-left. Screen points are logical pixels (Screen) with the
// origin at the top-left and y growing downwards. The camera looks along its transform's position;
// its rotation is not used.
class Camera : public Component, public InstanceList<Camera>::Member {
  public:
    Camera() : Member(this) {}

    float orthographicSize = 5;
    Color backgroundColor = Color::FromRgba8(30, 36, 48);
    bool clearBackground = true;
    RectF viewport{0, 0, 1, 1};
    // Cameras draw in increasing depth order.
    float depth = 0;
    // Draws its view after the interface instead of before it: a small live picture inside a
    // screen (a preview beside a list) that the screen's panels must not cover.
    bool drawOverInterface = false;
    // Bit i set: objects on layer i are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Added to the position for drawing only: a follower that keeps its own smoother picture of
    // where it looks (see CameraFollow) sets it; queries and game code never see it.
    Vec2 drawOffset;

    // The live camera tagged "MainCamera" with the lowest depth, else the live camera with the
    // lowest depth; null when none is live.
    static Camera* Main();
    // Live cameras, lowest depth first (ties in creation order).
    static std::vector<Camera*> AllLive();

    float Aspect() const;
    // Half width and half height of the view in world units.
    Vec2 HalfExtents() const;
    // The world rectangle in view.
    RectF ViewRect() const;
    // The viewport in logical pixels, top-left origin.
    RectF PixelRect() const;
    float PixelsPerUnit() const;

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    // Viewport points are 0…1 across the camera's viewport, y up.
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewportPoint) const;
    Affine2 WorldToScreenMatrix() const;
    // The world → logical pixel mapping and the world rectangle of the drawn picture: the view
    // moved by drawOffset.
    Affine2 DrawMatrix() const;
    RectF DrawnViewRect() const;
};

}  // namespace engine
