/*
 * Translates the UI's rectangles, pictures, texts and clips into DrawContext calls. A picture is
 * first reduced by FillPolygon to its visible shape in the unit square; DrawImage then uses that
 * one shape for both screen positions and texture coordinates. Clips form a stack whose top is the
 * active one, so pushes and pops must pair up. Measuring goes through the context's text cache and
 * converts its pixels back to logical units.
 */
#include "engine/render/ui_render_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/art_library.h"
#include "engine/render/text_cache.h"

namespace engine {

namespace {

RectF ToRect(const ui::UiRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// "Regular" picks the regular face; anything else (empty included) the bold one games use.
FontFace FaceOf(std::string_view font) {
    return font == "Regular" ? FontFace::Regular : FontFace::Bold;
}

// Where a ray from the square's centre at a clock angle (degrees, clockwise from 12 o'clock,
// y down) leaves the unit square.
Vec2 RadialEdgePoint(float degrees) {
    const float a = degrees * kDeg2Rad;
    const float dx = std::sin(a), dy = -std::cos(a);
    // Stretches the direction until its longer component is half a side. At 45 degrees dx is 0.707
    // and dy is -0.707, so t is 0.707 and the point is the top right corner (1, 0). Sine and
    // cosine are never zero together, so the divisor is not zero.
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

float RadialStart(ui::FillOrigin origin) {
    switch (origin) {
        case ui::FillOrigin::Top:
            return 0;
        case ui::FillOrigin::Right:
            return 90;
        case ui::FillOrigin::Bottom:
            return 180;
        case ui::FillOrigin::Left:
            return 270;
    }
    return 0;
}

}  // namespace

UiRenderPainter::UiRenderPainter(DrawContext& context, ArtLibrary* art)
    : ctx_(context), art_(art) {}

UiRenderPainter::~UiRenderPainter() {
    // Clips still pushed at the end are cleared, so the context does not keep clipping to a rect
    // owned by this painter.
    if (!clips_.empty()) ctx_.SetClip(nullptr);
}

std::vector<Vec2> UiRenderPainter::FillPolygon(const ui::ImageDraw& image) {
    const float a = mathf::Clamp01(image.fillAmount);
    if (image.fillMethod == ui::FillMethod::None || a >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (a <= 0) return {};
    switch (image.fillMethod) {
        case ui::FillMethod::Horizontal: {
            // An amount of 0.25 from the right covers x 0.75 to 1; other origins grow from the
            // left edge.
            const float x0 = image.fillOrigin == ui::FillOrigin::Right ? 1 - a : 0;
            return {{x0, 0}, {x0 + a, 0}, {x0 + a, 1}, {x0, 1}};
        }
        case ui::FillMethod::Vertical: {
            // With y down, origins other than Top grow upwards from the bottom: 0.25 covers y 0.75
            // to 1.
            const float y0 = image.fillOrigin == ui::FillOrigin::Top ? 0 : 1 - a;
            return {{0, y0}, {1, y0}, {1, y0 + a}, {0, y0 + a}};
        }
        case ui::FillMethod::Radial360: {
            // A fan from the centre: the sweep's ends plus every corner it passes, so the
            // straight edges between consecutive points lie on the square's sides.
            const float start = RadialStart(image.fillOrigin);
            const float sweep = a * 360 * (image.clockwise ? 1.0f : -1.0f);
            std::vector<Vec2> points{{0.5f, 0.5f}, RadialEdgePoint(start)};
            // Seen from the centre the corners lie at 45, 135, 225 and 315 degrees, hence steps of
            // 90. Half a clockwise fill from the top sweeps 180 degrees: corner starts at 45, the
            // loop adds 45 and 135, and the end point at 180 completes the five points.
            const float step = image.clockwise ? 90.0f : -90.0f;
            // The first corner strictly past the start in the sweep's direction.
            float corner = image.clockwise ? std::floor((start - 45) / 90 + 1) * 90 + 45
                                           : std::ceil((start - 45) / 90 - 1) * 90 + 45;
            // The strict comparison leaves a corner exactly at the sweep's end to the push after
            // the loop, so it is not added twice.
            for (; std::fabs(corner - start) < std::fabs(sweep); corner += step)
                points.push_back(RadialEdgePoint(corner));
            points.push_back(RadialEdgePoint(start + sweep));
            return points;
        }
        case ui::FillMethod::None:
            break;
    }
    return {};
}

void UiRenderPainter::FillRect(const ui::UiRect& rect, Color color) {
    if (rect.Empty()) return;
    ctx_.FillScreenRect(ToRect(rect), color);
}

void UiRenderPainter::DrawImage(const ui::ImageDraw& image) {
    if (image.rect.Empty() || image.color.a <= 0) return;
    SpritePtr sprite = art_ && !image.drawable.empty() ? art_->Load(image.drawable) : nullptr;
    const std::vector<Vec2> polygon = FillPolygon(image);
    if (polygon.size() < 3) return;

    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    // Without a texture these stay zero, and the mesh shows the plain colour.
    float u0 = 0, v0 = 0, du = 0, dv = 0;
    if (texture) {
        const float tw = static_cast<float>(texture->Width());
        const float th = static_cast<float>(texture->Height());
        // Converts texels to fractions of the texture: a sprite 32 wide at x 64 in a texture 256
        // wide gets u0 0.25 and du 0.125.
        u0 = sprite->rect.x / tw, du = sprite->rect.w / tw;
        v0 = sprite->rect.y / th, dv = sprite->rect.h / th;
    } else if (!image.drawable.empty()) {
        return;  // an absent picture draws nothing (the library logged it)
    }
    const Rgba8 c = ToRgba8(image.color);
    std::vector<Vertex> vertices;
    vertices.reserve(polygon.size());
    for (const Vec2 p : polygon) {
        // The picture is mirrored inside the rect; the fill is measured on screen.
        const float s = image.flipX ? 1 - p.x : p.x, t = image.flipY ? 1 - p.y : p.y;
        vertices.push_back({image.rect.x + p.x * image.rect.w, image.rect.y + p.y * image.rect.h, c,
                            u0 + s * du, v0 + t * dv});
    }
    std::vector<int> indices;
    indices.reserve((polygon.size() - 2) * 3);
    // Triangles fan out from point 0. A radial fill above one half is not convex, but its point 0
    // is the centre, from which the whole shape is visible.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    ctx_.Mesh(texture, vertices, indices);
}

void UiRenderPainter::DrawText(const ui::TextRunDraw& run) {
    if (run.text.empty() || run.fontSize <= 0) return;
    TextStyle style;
    style.face = FaceOf(run.font);
    style.color = run.color;
    style.outlineColor = run.outlineColor;
    // TextStyle wants a fraction of the font size: a width of 2 at size 20 becomes 0.1.
    style.outlineWidth = run.outlineWidth > 0 ? run.outlineWidth / run.fontSize : 0;
    style.align = TextAlign::Left;
    style.verticalAlign = TextVerticalAlign::Top;
    ctx_.DrawText(run.text, run.position, run.fontSize, style);
}

void UiRenderPainter::PushClip(const ui::UiRect& rect) {
    clips_.push_back(ToRect(rect));
    // The address is taken after push_back, which may move the vector's storage. The new rect
    // replaces the previous one as it is; no intersection is computed here.
    ctx_.SetClip(&clips_.back());
}

void UiRenderPainter::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ctx_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

ui::TextExtent UiRenderPainter::MeasureText(std::string_view text, float fontSize,
                                            std::string_view font) {
    TextCache* cache = ctx_.Text();
    if (!cache || fontSize < 1) return {0, fontSize * 1.25f};
    // The same rounding and density as DrawContext::DrawText.
    const float density = std::max(1.0f, ctx_.PixelScale());
    // Size 15 at density 2 is measured at 30 pixels, and a width of 90 pixels is returned as 45.
    const int px = static_cast<int>(std::lround(fontSize * density));
    int w = 0, h = 0;
    // Empty text is measured as one space to learn the line height, while its width is reported as
    // 0.
    if (!cache->Measure(FaceOf(font), px, text.empty() ? std::string_view(" ") : text, w, h))
        return {0, fontSize * 1.25f};
    return {text.empty() ? 0.0f : w / density, h / density};
}

std::optional<Vec2> UiRenderPainter::DrawableSize(std::string_view drawable) {
    if (!art_ || drawable.empty()) return std::nullopt;
    const SpritePtr sprite = art_->Load(drawable);
    if (!sprite) return std::nullopt;
    return Vec2{static_cast<float>(sprite->rect.w), static_cast<float>(sprite->rect.h)};
}

}  // namespace engine
