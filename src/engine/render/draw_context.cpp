#include "engine/render/draw_context.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/text_cache.h"

namespace engine {

namespace {

constexpr size_t kMaxBatchVertices = 1 << 16;

// Pieces of one axis of a wrapped, repeated texture: [t0, t1] of the quad shows [u0, u1].
struct Span {
    // t runs along the quad and u along one copy of the picture, both from 0 to 1.
    float t0, t1, u0, u1;
};

// Cuts the range from offset to offset + tiling at whole numbers, because a sprite may be only a
// region of its texture and cannot repeat by wrapping the whole of it. Offset 0.25 with tiling 1
// gives two spans: [0, 0.75] showing [0.25, 1], then [0.75, 1] showing [0, 0.25]. Negative offsets
// work too, as floor(-0.25) is -1 and the first span starts at u = 0.75.
int WrapSpans(float offset, float tiling, Span* out, int capacity) {
    if (tiling <= 0) tiling = 1;
    const float start = offset, end = offset + tiling;
    int n = 0;
    float a = start;
    while (a < end - 1e-6f && n < capacity) {
        // The nudge moves a value that rounding left just below a whole number into the next cell,
        // which avoids a sliver of a span.
        const float cell = std::floor(a + 1e-6f);
        const float b = std::min(end, cell + 1);
        out[n++] = {(a - start) / tiling, (b - start) / tiling, a - cell, b - cell};
        a = b;
    }
    return n;
}

}  // namespace

DrawContext::DrawContext(RenderBackend& backend, TextCache* text) : backend_(backend), text_(text) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

DrawContext::~DrawContext() {
    // Sends the last batch, so the backend and the textures in use must outlive this object.
    Flush();
}

void DrawContext::SetView(const Affine2& viewToScreen) {
    view_ = viewToScreen;
    // The determinant is the area scale, so its root is the length scale. A camera at 72 pixels
    // per unit has determinant -5184, negative from the y flip, and gives 72.
    pixelsPerUnit_ = std::sqrt(std::fabs(viewToScreen.Determinant()));
}

void DrawContext::SetClip(const RectF* rect) {
    // Triangles already collected belong under the old clip, so they are sent before it changes.
    Flush();
    backend_.SetClip(rect);
}

void DrawContext::Flush() {
    if (indices_.empty()) return;
    backend_.DrawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()), blend_);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

// Has to run before vertices are added. The texture is held as a plain pointer until the batch is
// sent, so the caller must keep it alive until then.
void DrawContext::Use(const Texture* texture, BlendMode blend, size_t vertexCount) {
    // The limit decides when a new batch starts, not how large one shape may be: a mesh above
    // 65536 vertices still goes out whole, in a batch of its own.
    if (texture != texture_ || blend != blend_ ||
        vertices_.size() + vertexCount > kMaxBatchVertices)
        Flush();
    texture_ = texture;
    blend_ = blend;
}

void DrawContext::Quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                       Color color, BlendMode blend) {
    Use(texture, blend, 4);
    // Read after Use, because a flush there empties the list and the indices must count from 0
    // again.
    const int base = static_cast<int>(vertices_.size());
    const Rgba8 c = ToRgba8(color);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = view_.Apply(corners[i]);
        vertices_.push_back({p.x, p.y, c, uvs[i].x, uvs[i].y});
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must come in
    // order around the quad.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawContext::Mesh(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendMode blend) {
    Use(texture, blend, vertices.size());
    const int base = static_cast<int>(vertices_.size());
    // Taken by value, so the caller's vertices are left untransformed.
    for (Vertex v : vertices) {
        const Vec2 p = view_.Apply({v.x, v.y});
        v.x = p.x, v.y = p.y;
        vertices_.push_back(v);
    }
    for (int i : indices) indices_.push_back(base + i);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Affine2& model, Color color,
                             const SpriteDrawOptions& o) {
    if (!sprite.texture || sprite.rect.w <= 0 || sprite.rect.h <= 0) return;
    const Texture* tex = sprite.texture.get();
    const RectF local = sprite.LocalBounds();
    const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    const float ru0 = sprite.rect.x / tw, ru1 = (sprite.rect.x + sprite.rect.w) / tw;
    // Texture rows run downwards. Through a camera the sprite's local y runs up the screen, so
    // its bottom edge takes the last row; in a screen-space view (y down) the first.
    float rv0 = (sprite.rect.y + sprite.rect.h) / th, rv1 = sprite.rect.y / th;
    // A camera view flips y and so has a negative determinant; a positive one means a y-down view.
    if (view_.Determinant() > 0) std::swap(rv0, rv1);
    const Affine2 m = view_ * model;

    // Room for 16 repeats that start partway through a copy, which touch 17 cells.
    Span xs[17], ys[17];
    const bool plain = o.uvOffset == Vec2{} && o.tiling == Vec2{1, 1};
    const int nx = plain ? (xs[0] = {0, 1, 0, 1}, 1) : WrapSpans(o.uvOffset.x, o.tiling.x, xs, 17);
    const int ny = plain ? (ys[0] = {0, 1, 0, 1}, 1) : WrapSpans(o.uvOffset.y, o.tiling.y, ys, 17);
    // Reserves all the quads at once, for example 24 vertices for 3 by 2 pieces, so the loops
    // below can append without checking for a flush.
    Use(tex, o.blend, static_cast<size_t>(nx) * ny * 4);
    const Rgba8 c = ToRgba8(color);
    for (int iy = 0; iy < ny; ++iy) {
        for (int ix = 0; ix < nx; ++ix) {
            const Span& sx = xs[ix];
            const Span& sy = ys[iy];
            const float x0 = local.x + sx.t0 * local.w, x1 = local.x + sx.t1 * local.w;
            const float y0 = local.y + sy.t0 * local.h, y1 = local.y + sy.t1 * local.h;
            float u0 = sx.u0, u1 = sx.u1, v0 = sy.u0, v1 = sy.u1;
            // Mirrors inside each copy by changing only the texture coordinates: [0.25, 1] becomes
            // [0.75, 0] while the quad stays where it is.
            if (o.flipX) u0 = 1 - u0, u1 = 1 - u1;
            if (o.flipY) v0 = 1 - v0, v1 = 1 - v1;
            // Maps a position within one copy onto the sprite's own part of the texture.
            const auto U = [&](float u) { return ru0 + (ru1 - ru0) * u; };
            const auto V = [&](float v) { return rv0 + (rv1 - rv0) * v; };
            const Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}),
                               m.Apply({x0, y1})};
            const Vec2 uv[4] = {{U(u0), V(v0)}, {U(u1), V(v0)}, {U(u1), V(v1)}, {U(u0), V(v1)}};
            const int base = static_cast<int>(vertices_.size());
            for (int i = 0; i < 4; ++i) vertices_.push_back({p[i].x, p[i].y, c, uv[i].x, uv[i].y});
            for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        }
    }
}

// Takes a rectangle already in screen pixels, so view_ is not applied.
void DrawContext::PixelQuad(const Texture* texture, const RectF& r, Color color) {
    Use(texture, BlendMode::Alpha, 4);
    const int base = static_cast<int>(vertices_.size());
    const Rgba8 c = ToRgba8(color);
    vertices_.push_back({r.x, r.y, c, 0, 0});
    vertices_.push_back({r.x + r.w, r.y, c, 1, 0});
    vertices_.push_back({r.x + r.w, r.y + r.h, c, 1, 1});
    vertices_.push_back({r.x, r.y + r.h, c, 0, 1});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawContext::FillScreenRect(const RectF& rect, Color color) {
    if (color.a <= 0) return;
    PixelQuad(nullptr, rect, color);
}

namespace {

// Text drawn at many sizes (a title scaling in, a damage number popping) would need a raster for
// every pixel size. Small text is rasterised at its exact size; above that the raster comes from
// a ladder of sizes an eighth apart and is drawn scaled down to the size asked for. Past the
// largest text the game shows at rest, a zooming text is drawn from that raster scaled up.
int RasterTextPixels(int pixels) {
    constexpr int kExact = 48, kLargest = 160;
    if (pixels <= kExact) return pixels;
    float size = kExact;
    while (size < static_cast<float>(pixels) && size < kLargest) size *= 1.125f;
    return std::min(static_cast<int>(std::ceil(size)), kLargest);
}

}  // namespace

void DrawContext::DrawText(std::string_view text, Vec2 anchor, float pixelSize,
                           const TextStyle& style, float alpha) {
    if (!text_ || text.empty() || pixelSize < 1 || alpha <= 0) return;
    // Rasterise at the output density so text stays crisp in large windows; draw at logical size.
    const float density = std::max(1.0f, PixelScale());
    const int wanted = static_cast<int>(std::lround(pixelSize * density));
    const int px = RasterTextPixels(wanted);
    const int outlinePx = style.outlineWidth > 0
                              ? std::max(1, static_cast<int>(std::lround(px * style.outlineWidth)))
                              : 0;
    const TextImage* img = text_->Get(style.face, px, outlinePx, text, style.align);
    if (!img) return;
    const float scale = static_cast<float>(wanted) / static_cast<float>(px) / density;
    const float w = img->width * scale, h = img->height * scale;
    const Vec2 at = view_.Apply(anchor);
    float x = at.x, y = at.y;
    if (style.align == TextAlign::Center) x -= w / 2;
    if (style.align == TextAlign::Right) x -= w;
    if (style.verticalAlign == TextVerticalAlign::Middle) y -= h / 2;
    if (style.verticalAlign == TextVerticalAlign::Bottom) y -= h;
    if (img->outline) {
        const float o = img->outlinePixels * scale;
        // The outline fades with the text, so fading the text colour fades both.
        Color oc = style.outlineColor;
        oc.a *= alpha * style.color.a;
        PixelQuad(img->outline.get(),
                  {x - o, y - o, img->outline->Width() * scale, img->outline->Height() * scale},
                  oc);
    }
    Color fc = style.color;
    fc.a *= alpha;
    PixelQuad(img->fill.get(), {x, y, w, h}, fc);
}

}  // namespace engine
