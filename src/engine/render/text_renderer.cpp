/*
 * Turns a font size into logical pixels and hands the text to the draw context, skipping empty or
 * fully transparent ones. Size 10 at 100 pixels per unit and y scale 1 gives 100 pixels in the
 * world, 10 on the screen.
 */
#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

float TextRenderer::PixelSize(float pixelsPerUnit) const {
    const float scale = std::fabs(transform().LossyScale().y);
    return Space() == RenderSpace::World ? fontSize * 0.1f * pixelsPerUnit * scale
                                         : fontSize * scale;
}

void TextRenderer::Draw(DrawContext& context) {
    if (text.empty() || style.color.a <= 0) return;
    context.DrawText(text, transform().Position(), PixelSize(context.PixelsPerUnit()), style);
}

}  // namespace engine
