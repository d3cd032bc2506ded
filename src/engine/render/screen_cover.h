#pragma once

#include "engine/render/renderer.h"

namespace engine {

// A full-screen colour drawn above everything else (scene fades). Its colour's alpha is the
// cover's opacity: 0 shows the scene, 1 hides it.
class ScreenCover : public Renderer {
  public:
    explicit ScreenCover(Color c = Color::Clear()) : Renderer(RenderSpace::Overlay), color(c) {}

    Color color;
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = mathf::Clamp01(a); }

    void Draw(DrawContext& context) override;
};

}  // namespace engine
