#pragma once

#include "engine/animation/animated_visual.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite (a texture region or rasterised vector art) at its object's transform, tinted by
// `color` (alpha included), optionally mirrored, with a scrolling texture offset and repeat for
// backgrounds. A negative x scale on the transform mirrors it as well. Clip and flip-book
// animators drive its colour and sprite (AnimatedVisual); animated sprite names are resource
// paths looked up in the ArtLibrary.
class SpriteRenderer : public Renderer, public AnimatedVisual {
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

    void SetAnimatedColor(Color c) override { color = c; }
    // An unknown name shows nothing (the library logs it once).
    void SetAnimatedSprite(std::string_view name) override;

    void Draw(DrawContext& context) override;
    bool WorldBounds(RectF& bounds) const override;
};

}  // namespace engine
