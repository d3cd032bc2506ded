#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

// The collider shapes. Sizes and offsets are in the object's local units: the object's scale
// (mirroring included) applies to them.

class BoxCollider2D final : public Collider2D {
  public:
    explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {});
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

  protected:
    void BuildShapes(const Affine2& toBody, ShapeSet& out) const override;

  private:
    Vec2 size_;
};

class CircleCollider2D final : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {});
    float Radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    // Under uneven scale the circle takes the larger scale.
    void BuildShapes(const Affine2& toBody, ShapeSet& out) const override;

  private:
    float radius_;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends: size is the whole extent, the ends' diameter is the smaller side.
class CapsuleCollider2D final : public Collider2D {
  public:
    explicit CapsuleCollider2D(Vec2 size = {0.5f, 1},
                               CapsuleDirection2D direction = CapsuleDirection2D::Vertical,
                               Vec2 offset = {});
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

  protected:
    void BuildShapes(const Affine2& toBody, ShapeSet& out) const override;

  private:
    Vec2 size_;
    CapsuleDirection2D direction_;
};

// A collider whose shape is a list of points, changeable at run time.
class PointListCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    // An empty list takes the given default shape.
    PointListCollider2D(std::vector<Vec2> points, std::vector<Vec2> fallback)
        : points_(points.empty() ? std::move(fallback) : std::move(points)) {}

    std::vector<Vec2> points_;
};

// Any simple polygon, convex or not (split into convex pieces for the physics engine).
class PolygonCollider2D final : public PointListCollider2D {
  public:
    // The default is a unit square.
    explicit PolygonCollider2D(std::vector<Vec2> points = {});

  protected:
    void BuildShapes(const Affine2& toBody, ShapeSet& out) const override;
};

// An open chain of segments, solid from both sides (ground lines, walls, slopes).
class EdgeCollider2D final : public PointListCollider2D {
  public:
    // The default is one unit segment along x.
    explicit EdgeCollider2D(std::vector<Vec2> points = {});

  protected:
    void BuildShapes(const Affine2& toBody, ShapeSet& out) const override;
};

}  // namespace engine
