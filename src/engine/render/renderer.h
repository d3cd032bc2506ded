#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/render/draw_context.h"
#include "engine/render/instance_list.h"
#include "engine/render/rect.h"

namespace engine {

// Where a renderer draws: in the world through every camera, on the screen in logical pixels
// (origin top-left, y down) above the world, or as an overlay above everything (fades).
enum class RenderSpace { World, Screen, Overlay };

// Base of everything that draws. Renderers draw while active and enabled, ordered by space, then
// sorting layer, then sorting order, then depth (larger world z further back), then creation:
// the order is total, so it never changes from frame to frame by itself.
class Renderer : public Component, public InstanceList<Renderer>::Member {
  public:
    explicit Renderer(RenderSpace space = RenderSpace::World);

    RenderSpace Space() const { return space_; }
    void SetSpace(RenderSpace space) { space_ = space; }

    int sortingLayer;  // value from SortingLayers
    int sortingOrder = 0;
    void SetSortingLayer(std::string_view name);

    // Draws into the context, whose view is the camera (world space) or logical pixels.
    virtual void Draw(DrawContext& context) = 0;
    // World-space bounds for culling against each camera's view; false means always drawn.
    virtual bool WorldBounds(RectF& /*bounds*/) const { return false; }

  private:
    RenderSpace space_;
};

}  // namespace engine
