#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

// A stretch of text in one colour; without a colour it is drawn in the text's own colour.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool operator==(const TextRun&) const = default;
};

// Splits text with colour tags into runs. Tags are <color=VALUE> … </color>, nested, in any
// letter case; VALUE is a colour name (red, yellow, green, …) or #rgb, #rgba, #rrggbb,
// #rrggbbaa, optionally quoted. A tag that is malformed, names no colour, or has no partner
// (an opening tag never closed, a closing tag never opened) is kept as literal text.
std::vector<TextRun> ParseRichText(std::string_view source);
// A colour value of a tag: a name or a hex form, in any letter case.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine::ui
