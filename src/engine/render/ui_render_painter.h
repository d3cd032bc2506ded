#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/ui/ui_painter.h"

namespace engine {

class ArtLibrary;

// The renderer's side of the interface: draws what the UI asks for into a DrawContext whose view
// is logical pixels. Pictures come from the ArtLibrary (vector drawables or PNGs), texts from
// the context's text cache. Partial fills crop the picture (the texture coordinates follow the
// cropped geometry), so a half-filled bar shows the left half of its art, never a squashed
// whole. Measuring uses the same font, size and density as drawing, so wrapped and aligned
// texts land where the UI computed them.
class UiRenderPainter : public ui::UiPainter {
  public:
    // `art` may be null (pictures then draw as their colour rectangles).
    UiRenderPainter(DrawContext& context, ArtLibrary* art);
    ~UiRenderPainter() override;

    void FillRect(const ui::UiRect& rect, Color color) override;
    void DrawImage(const ui::ImageDraw& image) override;
    void DrawText(const ui::TextRunDraw& run) override;
    void PushClip(const ui::UiRect& rect) override;
    void PopClip() override;
    ui::TextExtent MeasureText(std::string_view text, float fontSize,
                               std::string_view font) override;
    std::optional<Vec2> DrawableSize(std::string_view drawable) override;

    // The visible part of a fill as a polygon in the rect's unit square (0…1, y down), in
    // order around it: what DrawImage draws and the texture coordinates it samples.
    static std::vector<Vec2> FillPolygon(const ui::ImageDraw& image);

  private:
    DrawContext& ctx_;
    ArtLibrary* art_;
    std::vector<RectF> clips_;
};

}  // namespace engine
