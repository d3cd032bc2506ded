#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendMode : uint8_t { Alpha, Additive };

// One corner of a triangle in logical pixels, with its colour and texture coordinate (0…1).
struct Vertex {
    float x = 0, y = 0;
    Rgba8 color{255, 255, 255, 255};
    float u = 0, v = 0;
};

inline Rgba8 ToRgba8(Color c) {
    const auto ch = [](float v) { return static_cast<uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// What the drawing code needs from a device: clear, clip, textured triangles. The SDL window
// implements it; tests record the calls.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Starts a frame: the whole target (letterbox bars included) becomes black.
    virtual void BeginFrame() = 0;
    // Limits drawing to a rectangle of logical pixels; null lifts the limit.
    virtual void SetClip(const RectF* rect) = 0;
    // Triangles of `indices` over `vertices`, textured when `texture` is set (its pixels are
    // uploaded on first use), blended over what is drawn.
    virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
    // Output pixels per logical pixel: text is rasterised at this density to stay sharp.
    virtual float PixelScale() const { return 1; }
};

}  // namespace engine
