/*
 * Computes how a drawable maps onto a pixel grid and paints it there with antialiasing. A layout
 * fixes the size, density and top-left origin first; rasterizing then flattens the shapes through
 * that layout, scan-converts them as closed contours and blends them in order on a premultiplied
 * float canvas. The finished bytes hold straight alpha, with colour spread into the transparent
 * border. Sprites are built from the layout alone, and the painting waits until their lazy texture
 * asks for it.
 */
#include "engine/render/vector_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// Also the number of rings BleedEdges fills, so the colour reaches across the whole margin.
constexpr int kPadPixels = 2;
// Vertical coverage comes in steps of a fifth of a pixel, while horizontal coverage is computed
// from the exact span ends.
constexpr int kSubScanlines = 5;

using Contour = std::vector<Vec2>;

// Shoelace formula, with j trailing i by one and starting at the last point, which closes the
// contour. Only the sign matters to Orient.
float SignedArea(const Contour& c) {
    float a = 0;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        a += c[j].x * c[i].y - c[i].x * c[j].y;
    return a / 2;
}

// Non-zero winding makes overlapping pieces a union only when they all turn the same way.
void Orient(Contour& c) {
    if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
}

Contour Disc(Vec2 center, float radius) {
    // The count grows with the pixel radius: radius 10 gives 15 + 8 = 23 corners.
    const int n = std::clamp(static_cast<int>(std::ceil(radius * 1.5f)) + 8, 8, 256);
    Contour c;
    c.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * i / n;
        c.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return c;
}

// A stroke as the union of one rectangle per segment and one disc per vertex (round joins and
// caps), all in pixel coordinates.
std::vector<Contour> StrokeContours(const Contour& path, bool closed, float halfWidth) {
    std::vector<Contour> out;
    const size_t n = path.size();
    // A closed path has one more segment, from its last point back to the first. An open path must
    // not be empty, because n - 1 is unsigned.
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = path[i], b = path[(i + 1) % n];
        const Vec2 d = b - a;
        const float len = d.Length();
        // Near-coincident points give no usable direction, and dividing by their distance would
        // blow up. The discs at the vertices still cover the spot.
        if (len < 1e-4f) continue;
        // The segment's normal scaled to half the width: from (0, 0) to (10, 0) with half width 2
        // it is (0, 2), giving a quad 10 long and 4 high.
        const Vec2 nrm = Vec2{-d.y, d.x} * (halfWidth / len);
        Contour quad{a + nrm, b + nrm, b - nrm, a - nrm};
        Orient(quad);
        out.push_back(std::move(quad));
    }
    for (const Vec2& p : path) {
        Contour disc = Disc(p, halfWidth);
        Orient(disc);
        out.push_back(std::move(disc));
    }
    return out;
}

// One contour side with its upper end first; `dir` remembers whether it ran down (1) or up (-1) in
// pixel rows, which is what the winding count adds up. XAt needs y0 and y1 to differ, and Fill
// drops horizontal sides for that reason.
struct Edge {
    float x0, y0, x1, y1;  // y0 < y1
    int dir;
    float XAt(float y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

// Calls paint(x, y, coverage) for every pixel the contours touch in rows rowFrom to rowTo - 1.
template <class PaintFn>
void Fill(const std::vector<Contour>& contours, int width, int rowFrom, int rowTo, PaintFn paint) {
    std::vector<Edge> edges;
    for (const Contour& c : contours) {
        for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
            const Vec2 a = c[j], b = c[i];
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
        }
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    float yMin = edges.front().y0, yMax = yMin, xMin = edges.front().x0, xMax = xMin;
    for (const Edge& e : edges) {
        yMax = std::max(yMax, e.y1);
        xMin = std::min({xMin, e.x0, e.x1}), xMax = std::max({xMax, e.x0, e.x1});
    }
    // Limits the work to the contours' bounding box inside the requested rows and the picture's
    // width; parts outside are cut off.
    const int row0 = std::max(rowFrom, static_cast<int>(std::floor(yMin)));
    const int row1 = std::min(rowTo - 1, static_cast<int>(std::ceil(yMax)));
    const int col0 = std::max(0, static_cast<int>(std::floor(xMin)));
    const int col1 = std::min(width - 1, static_cast<int>(std::ceil(xMax)));
    if (row0 > row1 || col0 > col1) return;

    std::vector<float> acc(static_cast<size_t>(width) + 1, 0.0f);
    std::vector<const Edge*> active;
    std::vector<std::pair<float, int>> crossings;
    size_t next = 0;
    constexpr float w = 1.0f / kSubScanlines;
    // Adds one sub-scanline's span to the row: 2.25 to 4.5 gives pixel 2 a share of 0.75 * 0.2 =
    // 0.15, pixel 3 the full 0.2 and pixel 4 0.5 * 0.2 = 0.1.
    const auto addSpan = [&](float xa, float xb) {
        xa = std::clamp(xa, 0.0f, static_cast<float>(width));
        xb = std::clamp(xb, 0.0f, static_cast<float>(width));
        if (xb <= xa) return;
        const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            acc[ia] += (xb - xa) * w;
            return;
        }
        acc[ia] += (ia + 1 - xa) * w;
        for (int i = ia + 1; i < ib; ++i) acc[i] += w;
        if (ib < width) acc[ib] += (xb - ib) * w;
    };

    for (int row = row0; row <= row1; ++row) {
        std::fill(acc.begin() + col0, acc.begin() + col1 + 1, 0.0f);
        for (int s = 0; s < kSubScanlines; ++s) {
            // Samples run through the middle of each fifth, at 0.1, 0.3, 0.5, 0.7 and 0.9 of the
            // row. Edges that begin above the first row join on its first sample.
            const float sy = row + (s + 0.5f) * w;
            while (next < edges.size() && edges[next].y0 <= sy) active.push_back(&edges[next++]);
            // An edge counts from y0 up to but not including y1, so a corner where one edge ends
            // and the next begins is crossed once, not twice.
            std::erase_if(active, [sy](const Edge* e) { return e->y1 <= sy; });
            crossings.clear();
            for (const Edge* e : active)
                if (e->y0 <= sy) crossings.emplace_back(e->XAt(sy), e->dir);
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            float start = 0;
            // A span opens when the winding leaves zero and closes when it returns. Pieces
            // covering 1 to 5 and 3 to 8 count 1, 2, 1, 0 and yield the single span 1 to 8, so
            // overlaps in a translucent stroke are not painted twice.
            for (const auto& [x, dir] : crossings) {
                const int before = winding;
                winding += dir;
                if (before == 0 && winding != 0) start = x;
                if (before != 0 && winding == 0) addSpan(start, x);
            }
        }
        for (int x = col0; x <= col1; ++x)
            if (acc[x] > 1e-4f) paint(x, row, std::min(acc[x], 1.0f));
    }
}

// Transparent pixels take the average colour of their painted neighbours (a few rings deep).
void BleedEdges(Image& img) {
    for (int pass = 0; pass < kPadPixels; ++pass) {
        // Reading from a copy makes a pass grow by exactly one ring; reading `img` itself would
        // smear fresh colours along the scan direction.
        const Image src = img;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                if (src.At(x, y).a != 0 || (src.At(x, y).r | src.At(x, y).g | src.At(x, y).b))
                    continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.Width() || ny >= img.Height()) continue;
                        const Rgba8& p = src.At(nx, ny);
                        if (p.a == 0 && !(p.r | p.g | p.b)) continue;
                        r += p.r, g += p.g, b += p.b, ++n;
                    }
                // Alpha stays 0, so the picture looks the same; the colour matters where a sampler
                // blends neighbouring pixels, which would otherwise mix in black at the edges.
                if (n) img.At(x, y) = {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 0};
            }
    }
}

}  // namespace

// Bounds of 1 by 0.5 units at 128 pixels per unit give 132 by 68 pixels including the margin.
// Drawables too large for the side limit get a lower density instead of being cropped.
RasterLayout LayoutVectorDrawable(const VectorDrawable& d) {
    const RectF b = d.Bounds();
    const int pad = d.tile ? 0 : kPadPixels;
    float ppu = d.pixelsPerUnit;
    const float longest = std::max(b.w, b.h);
    if (longest * ppu > kMaxRasterSide - 2 * pad)
        ppu = (kMaxRasterSide - 2 * pad) / std::max(longest, 1e-3f);
    RasterLayout l;
    l.pixelsPerUnit = ppu;
    // A tile keeps exactly its bounds (rounded to whole pixels) so its edges meet the next copy.
    l.width = std::max(1, static_cast<int>(std::lround(b.w * ppu))) + 2 * pad;
    l.height = std::max(1, static_cast<int>(std::lround(b.h * ppu))) + 2 * pad;
    // Rounding changed the width, so the density is recomputed to fit it: 1.01 units at 50 make 51
    // pixels, hence about 50.5 pixels per unit.
    if (d.tile) ppu = l.width / std::max(b.w, 1e-6f);
    l.pixelsPerUnit = ppu;
    // The top-left corner in drawable units. It starts from YMax because pixel rows run downwards
    // while the drawable's y points up.
    l.origin = {b.x - pad / ppu, b.YMax() + pad / ppu};
    return l;
}

// Fits the longer side inside the margin and centres the picture: a 2 by 1 drawable in 64 pixels
// gets 60 / 2 = 30 pixels per unit, leaving 17 rows above and below. The floors keep tiny sides
// and empty bounds from dividing by zero.
RasterLayout LayoutVectorDrawableSquare(const VectorDrawable& d, int side) {
    const RectF b = d.Bounds();
    RasterLayout l;
    l.width = l.height = std::max(side, 1);
    const float usable = std::max(l.width - 2.0f * kPadPixels, 1.0f);
    l.pixelsPerUnit = usable / std::max({b.w, b.h, 1e-3f});
    const float half = l.width / (2 * l.pixelsPerUnit);
    l.origin = {b.x + b.w / 2 - half, b.y + b.h / 2 + half};
    return l;
}

Image RasterizeVectorDrawable(const VectorDrawable& d, const RasterLayout& layout) {
    const int w = layout.width, h = layout.height;
    const float tolerance = 0.05f / layout.pixelsPerUnit;  // curves stray < 1/20 pixel

    // Each shape's filled and stroked contours in pixels, with their paints.
    struct Layer {
        std::vector<Contour> contours;
        // Points into the drawable's own shapes, so `d` must stay unchanged while the layers are
        // in use.
        const Paint* paint;
        float opacity;
    };
    std::vector<Layer> layers;
    for (const VectorShape& shape : d.shapes) {
        Contour path = shape.Outline(tolerance);
        for (Vec2& p : path) p = layout.ToPixel(p);
        // The fill goes in before the stroke, so the outline covers the fill's edge. A single
        // contour needs no Orient, as non-zero winding accepts either direction.
        if (shape.fill) layers.push_back({{path}, &*shape.fill, shape.opacity});
        if (shape.stroke) {
            const float half = shape.stroke->width * layout.pixelsPerUnit / 2;
            layers.push_back(
                {StrokeContours(path, shape.Closed(), half), &shape.stroke->paint, shape.opacity});
        }
    }

    // Painted a band of rows at a time: the float canvas of a large picture would take 16 bytes
    // for each of its pixels at once.
    constexpr int kBandRows = 128;
    Image img(w, h);
    std::vector<float> canvas(static_cast<size_t>(w) * std::min(h, kBandRows) * 4);
    // A height of 300 is painted as rows 0-127, 128-255 and 256-299. All layers run within a band
    // before the next one starts, which keeps their painting order.
    for (int band = 0; band < h; band += kBandRows) {
        const int bandEnd = std::min(h, band + kBandRows);
        std::fill(canvas.begin(), canvas.end(), 0.0f);  // premultiplied RGBA
        for (const Layer& layer : layers)
            Fill(layer.contours, w, band, bandEnd, [&](int x, int y, float coverage) {
                const Color c = layer.paint->At(layout.ToDrawable({x + 0.5f, y + 0.5f}));
                // Source-over blending with premultiplied colour; coverage simply scales the
                // alpha, so a half-covered edge pixel lets half of what lies beneath show through.
                const float a = c.a * layer.opacity * coverage;
                float* px = &canvas[(static_cast<size_t>(y - band) * w + x) * 4];
                px[0] = c.r * a + px[0] * (1 - a);
                px[1] = c.g * a + px[1] * (1 - a);
                px[2] = c.b * a + px[2] * (1 - a);
                px[3] = a + px[3] * (1 - a);
            });
        for (int y = band; y < bandEnd; ++y)
            for (int x = 0; x < w; ++x) {
                const float* px = &canvas[(static_cast<size_t>(y - band) * w + x) * 4];
                const float a = px[3];
                // Avoids dividing by zero below and leaves the pixel for BleedEdges to colour.
                if (a <= 0) continue;
                // Undoes the premultiplication: red covering half a pixel is stored as 0.5 with
                // alpha 0.5, and comes out as 255 with alpha 128.
                const auto channel = [a](float v) {
                    return static_cast<uint8_t>(std::lround(std::clamp(v / a, 0.0f, 1.0f) * 255));
                };
                img.At(x, y) = {channel(px[0]), channel(px[1]), channel(px[2]),
                                static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255))};
            }
    }
    // Has to wait for the last band, since it looks at neighbours across band borders.
    BleedEdges(img);
    return img;
}

// Gives the drawable a texture of its own, sized by the layout now and painted later.
SpritePtr MakeVectorSprite(VectorDrawable drawable) {
    const RasterLayout layout = LayoutVectorDrawable(drawable);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = drawable.name;
    sprite->rect = {0, 0, layout.width, layout.height};
    sprite->pixelsPerUnit = layout.pixelsPerUnit;
    const Vec2 pivotPx = layout.ToPixel(drawable.pivot);
    // Pixel y counts from the top but the sprite's pivot from the bottom, hence the subtraction
    // from 1.
    sprite->pivot = {pivotPx.x / layout.width, 1 - pivotPx.y / layout.height};
    // The name and pivot have to be read before this move. The shared pointer keeps the drawable
    // alive for the texture's callback, and the copied layout ensures the pixels match the
    // sprite's rect.
    auto shared = std::make_shared<const VectorDrawable>(std::move(drawable));
    sprite->texture = Texture::CreateLazy(
        layout.width, layout.height,
        [shared, layout] { return RasterizeVectorDrawable(*shared, layout); }, sprite->name);
    return sprite;
}

}  // namespace engine
