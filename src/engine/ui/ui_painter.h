#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

struct TextExtent {
    float width = 0;
    float lineHeight = 0;  // distance between the tops of two lines
};

// One picture of an Image, in window pixels.
struct ImageDraw {
    std::string_view drawable;  // sprite or vector drawable name; empty: a plain rectangle
    UiRect rect;
    Color color;
    // Partial fills crop the picture (never squash it): Horizontal from the Left (or Right)
    // edge, Vertical from the Bottom (or Top) edge, Radial360 a clock sweep starting at the
    // origin's edge centre, clockwise unless told otherwise. Amount 0…1; 1 draws it whole.
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool clockwise = true;
    bool flipX = false, flipY = false;  // mirrored by a negative scale
};

// One line segment of a Text in one colour, in window pixels.
struct TextRunDraw {
    std::string_view text;  // UTF-8, no line breaks
    std::string_view font;  // empty: the default font
    Vec2 position;          // top-left of the line box
    float fontSize = 0;     // pixels
    Color color;
    Color outlineColor;
    float outlineWidth = 0;  // pixels; 0 draws no outline
};

// The drawing the interface needs from the renderer. All coordinates are window pixels
// (y down); the interface has already applied canvas scaling, layout and alignment, so an
// implementation only draws what it is told. One adapter in the renderer implements it.
class UiPainter {
  public:
    virtual ~UiPainter() = default;
    virtual void FillRect(const UiRect& rect, Color color) = 0;
    virtual void DrawImage(const ImageDraw& image) = 0;
    virtual void DrawText(const TextRunDraw& run) = 0;
    // Restricts drawing to rect until the matching PopClip. The rect is already intersected
    // with the enclosing clip, so an implementation sets it as it is and restores the previous
    // one on PopClip.
    virtual void PushClip(const UiRect& rect) = 0;
    virtual void PopClip() = 0;
    // Size of one line of text at fontSize pixels; used to wrap, align and place the caret.
    virtual TextExtent MeasureText(std::string_view text, float fontSize,
                                   std::string_view font) = 0;
    // The picture's own size in pixels (native size), or nothing when it is unknown.
    virtual std::optional<Vec2> DrawableSize(std::string_view drawable) = 0;
};

}  // namespace engine::ui
