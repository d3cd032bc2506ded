#pragma once

#include "engine/core/math.h"

namespace engine {

enum class FontFace { Regular, Bold };
enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text looks. The anchor point is where the aligned block sits: `align` picks which of
// its left edge, centre or right edge, `verticalAlign` its top, middle or bottom.
struct TextStyle {
    FontFace face = FontFace::Bold;
    Color color = Color::White();
    Color outlineColor = Color::Black();
    // Outline thickness as a fraction of the font size (0 = none; 0.1 is a bold outline).
    float outlineWidth = 0;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
};

}  // namespace engine
