#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {

struct TextSegment {
    std::string text;
    std::optional<Color> color;
    float x = 0;  // from the line's left edge
    float width = 0;
    size_t begin = 0;  // offset in the runs' concatenated text
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0;
    size_t begin = 0;  // offset of the line's first character in the concatenated text
};

struct TextLayout {
    std::vector<TextLine> lines;  // at least one
    float lineHeight = 0;         // line advance, line spacing included
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Breaks coloured runs into lines: at '\n', and, when wrapWidth > 0, greedily at spaces so a
// line fits the width (spaces where a line wraps are dropped; a word wider than the line is
// split between characters). Widths come from the painter's measure at fontSize pixels.
TextLayout LayoutText(const std::vector<TextRun>& runs, float fontSize, std::string_view font,
                      float wrapWidth, float lineSpacing, UiPainter& measure);

}  // namespace engine::ui
