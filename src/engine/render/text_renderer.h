#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_style.h"

namespace engine {

// A text at its object's position, in the world (floating damage numbers, labels) or on the
// screen. `fontSize` is the line height: in world space 10 = one world unit (so a size of 3.5
// reads 0.35 units tall), in screen space logical pixels. The object's y scale multiplies it,
// which lets tweens make a text pop. Lines break at '\n'.
class TextRenderer : public Renderer {
  public:
    explicit TextRenderer(std::string t = {}, RenderSpace space = RenderSpace::World)
        : Renderer(space), text(std::move(t)) {}

    std::string text;
    float fontSize = 10;
    TextStyle style;

    Color& color() { return style.color; }
    // Line height in logical pixels for the given view density (pixels per world unit).
    float PixelSize(float pixelsPerUnit) const;

    void Draw(DrawContext& context) override;
};

}  // namespace engine
