#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A polyline with width and colour blended from start to end along its length (beams, aiming
// lines, lightning). Points are world positions, or local to the object when useWorldSpace is
// false. Edges are smoothed by a one-pixel feather at any zoom.
class LineRenderer : public Renderer {
  public:
    std::vector<Vec2> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    BlendMode blend = BlendMode::Alpha;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count > 0 ? count : 0); }
    void SetPosition(int index, Vec2 p);
    Vec2 GetPosition(int index) const;
    void SetPositions(std::vector<Vec2> points) { positions = std::move(points); }
    void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
    void SetColors(Color start, Color end) { startColor = start, endColor = end; }

    void Draw(DrawContext& context) override;
    bool WorldBounds(RectF& bounds) const override;

    // The triangles of the line in world units, `feather` wide soft edges included.
    void BuildMesh(float feather, std::vector<Vertex>& vertices, std::vector<int>& indices) const;

  private:
    std::vector<Vec2> WorldPoints() const;
};

}  // namespace engine
