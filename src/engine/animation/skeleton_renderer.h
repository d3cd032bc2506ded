#pragma once

#include <unordered_map>
#include <vector>

#include "engine/animation/draw_command.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SkeletonAnimation;

// Draws the SkeletonAnimation on its object through the renderer: the skeleton's draw list back
// to front, shape attachments as coloured triangles, sprite-region attachments as sprites found
// by resource path in the ArtLibrary ("Art/…"). `color` (tint and alpha) multiplies the
// skeleton's own tint. Sorting layer and order work as for every renderer.
//
// Headless runs never call Draw: the animation component does the same work either way and this
// one adds nothing. Buffers are kept between frames, so steady drawing does not allocate.
class SkeletonRenderer : public Renderer {
  public:
    Color color = Color::White();

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    void Draw(DrawContext& context) override;
    // A box around every drawn attachment (each attachment's own box under its transform), so
    // culling never drops a visible limb.
    bool WorldBounds(RectF& bounds) const override;

  private:
    SkeletonAnimation* Animation() const;
    const Sprite* RegionSprite(const Attachment& attachment);
    const RectF& LocalBox(const Attachment& attachment) const;
    void FlushShapes(DrawContext& context);

    mutable std::vector<SkeletonDrawCommand> commands_;
    mutable std::unordered_map<const Attachment*, RectF> boxes_;
    std::unordered_map<const Attachment*, SpritePtr> sprites_;
    std::vector<ShapeVertex> triangles_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
