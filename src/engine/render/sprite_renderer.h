#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite (a texture region or rasterised vector art) at its object's transform, tinted by
// `color` (alpha included), optionally mirrored, with a scrolling texture offset and repeat for
// backgrounds. A negative x scale on the transform mirrors it as well.
class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    Vec2 uvOffset;
    Vec2 tiling{1, 1};
    BlendMode blend = BlendMode::Alpha;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Size of the drawn sprite in world units, transform scale included.
    Vec2 WorldSize() const;

    void Draw(DrawContext& context) override;
    bool WorldBounds(RectF& bounds) const override;
};

}  // namespace engine
