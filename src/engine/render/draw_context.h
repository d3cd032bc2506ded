#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/text_style.h"

namespace engine {

class TextCache;

struct SpriteDrawOptions {
    bool flipX = false, flipY = false;
    // Material-style texture offset and repeat: the sprite's rectangle is sampled at
    // frac(uv * tiling + offset), so a scrolling background moves its offset.
    Vec2 uvOffset;
    Vec2 tiling{1, 1};
    BlendMode blend = BlendMode::Alpha;
};

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

// The drawing surface handed to renderers: collects triangles in batches (one backend call per
// run of equal texture and blend mode) and maps view coordinates to logical pixels. Views are
// world units through a camera, or logical pixels for screen-space passes.
class DrawContext {
  public:
    DrawContext(RenderBackend& backend, TextCache* text);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;

    void SetView(const Affine2& viewToScreen);
    const Affine2& View() const { return view_; }
    // Logical pixels per view unit.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    float PixelScale() const { return backend_.PixelScale(); }
    void SetClip(const RectF* rect);
    TextCache* Text() const { return text_; }

    // A quad (corners in view coordinates, in order around it) with one colour.
    void Quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color,
              BlendMode blend = BlendMode::Alpha);
    // Triangles with positions in view coordinates.
    void Mesh(const Texture* texture, std::span<const Vertex> vertices,
              std::span<const int> indices, BlendMode blend = BlendMode::Alpha);
    // A sprite placed by `model` (its local units to view coordinates).
    void DrawSprite(const Sprite& sprite, const Affine2& model, Color color,
                    const SpriteDrawOptions& options = {});
    // A rectangle in logical pixels, whatever the view.
    void FillScreenRect(const RectF& rect, Color color);
    // A text whose anchor is a view point; `pixelSize` is its height in logical pixels.
    void DrawText(std::string_view text, Vec2 anchor, float pixelSize, const TextStyle& style,
                  float alpha = 1);

    void Flush();
    const DrawStats& Stats() const { return stats_; }

  private:
    void Use(const Texture* texture, BlendMode blend, size_t vertexCount);
    void PixelQuad(const Texture* texture, const RectF& rect, Color color);

    RenderBackend& backend_;
    TextCache* text_;
    Affine2 view_;
    float pixelsPerUnit_ = 1;
    const Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    DrawStats stats_;
};

}  // namespace engine
