#pragma once

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/vector_art.h"

namespace engine {

// Where a drawable lands in its raster: pixel (0, 0)'s top-left corner is the drawable point
// `origin`, and one drawable unit spans `pixelsPerUnit` pixels.
struct RasterLayout {
    int width = 0, height = 0;
    Vec2 origin;
    float pixelsPerUnit = 128;

    Vec2 ToPixel(Vec2 p) const {
        return {(p.x - origin.x) * pixelsPerUnit, (origin.y - p.y) * pixelsPerUnit};
    }
    Vec2 ToDrawable(Vec2 px) const {
        return {origin.x + px.x / pixelsPerUnit, origin.y - px.y / pixelsPerUnit};
    }
};

// The raster that holds the drawable's bounds plus a transparent margin for the smoothed edges.
// Very large drawables get a lower density so that no side exceeds kMaxRasterSide pixels.
inline constexpr int kMaxRasterSide = 4096;
RasterLayout LayoutVectorDrawable(const VectorDrawable& drawable);

// A side × side raster with the whole drawable centred in it, as large as fits (icons).
RasterLayout LayoutVectorDrawableSquare(const VectorDrawable& drawable, int side);

// Paints the shapes in order with anti-aliased edges (exact horizontal coverage, five samples
// per pixel row, non-zero winding) and returns straight-alpha pixels whose transparent border
// carries the neighbouring colour, so linear filtering shows no dark fringe.
Image RasterizeVectorDrawable(const VectorDrawable& drawable, const RasterLayout& layout);

// A sprite whose texture is rasterised on first draw; its size and pivot are known at once.
SpritePtr MakeVectorSprite(VectorDrawable drawable);

}  // namespace engine
