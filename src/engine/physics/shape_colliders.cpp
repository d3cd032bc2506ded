/*
 * Turns collider dimensions into shapes in body space. Each BuildShapes reads the fields, applies
 * the offset and the toBody matrix, and appends circles, polygons or polylines to the ShapeSet,
 * which drops those too small to use. The setters end in ShapeChanged; those for size, radius and
 * direction skip it when the value is the same.
 */
#include "engine/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/shape_set.h"

namespace engine {

namespace {

// How much the transform stretches lengths at most (a circle's radius follows it).
float MaxScale(const Affine2& m) {
    // Squaring removes the sign of a mirrored axis; scales of 2 and -3 give 3.
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

void AddBox(const Affine2& m, Vec2 center, Vec2 size, ShapeSet& out) {
    // A negative size gives the same box as a positive one; corners reversed by a mirroring matrix
    // are put in order by the polygon split.
    const Vec2 h{0.5f * std::fabs(size.x), 0.5f * std::fabs(size.y)};
    const Vec2 corners[4] = {m.Apply(center + Vec2{-h.x, -h.y}), m.Apply(center + Vec2{h.x, -h.y}),
                             m.Apply(center + Vec2{h.x, h.y}), m.Apply(center + Vec2{-h.x, h.y})};
    out.AddPolygon(corners);
}

std::vector<Vec2> Moved(const std::vector<Vec2>& points, Vec2 offset, const Affine2& m) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    // The offset is added before the matrix, so it scales too: point (1,0) with offset (0,1) at
    // scale 2 lands on (2,2).
    for (Vec2 p : points) out.push_back(m.Apply(p + offset));
    return out;
}

}  // namespace

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) : size_(size) {
    SetOffset(offset);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, ShapeSet& out) const {
    AddBox(toBody, Offset(), size_, out);
}

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset) : radius_(radius) {
    SetOffset(offset);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, ShapeSet& out) const {
    out.AddCircle(toBody.Apply(Offset()), std::fabs(radius_) * MaxScale(toBody));
}

CapsuleCollider2D::CapsuleCollider2D(Vec2 size, CapsuleDirection2D direction, Vec2 offset)
    : size_(size), direction_(direction) {
    SetOffset(offset);
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, ShapeSet& out) const {
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float across = std::fabs(vertical ? size_.x : size_.y);
    const float along = std::fabs(vertical ? size_.y : size_.x);
    const float r = 0.5f * across;
    const float scale = MaxScale(toBody);
    if (along <= across) {  // too short for a straight part: a circle
        out.AddCircle(toBody.Apply(Offset()), r * scale);
        return;
    }
    // Half the distance between the end centres. Size (0.5,1) upright gives r = 0.25 and half =
    // 0.25: centres at y = 0.25 and -0.25 with a 0.5 by 0.5 box between them, 1 high in all.
    const float half = 0.5f * along - r;
    const Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
    out.AddCircle(toBody.Apply(Offset() + axis), r * scale);
    out.AddCircle(toBody.Apply(Offset() - axis), r * scale);
    AddBox(toBody, Offset(), vertical ? Vec2{across, 2 * half} : Vec2{2 * half, across}, out);
}

// An empty list is stored as it is and builds no shapes; the default points apply only in the
// constructor.
void PointListCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points)
    : PointListCollider2D(std::move(points),
                          {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, ShapeSet& out) const {
    out.AddPolygon(Moved(points_, Offset(), toBody));
}

EdgeCollider2D::EdgeCollider2D(std::vector<Vec2> points)
    : PointListCollider2D(std::move(points), {{-0.5f, 0}, {0.5f, 0}}) {}

// The chain is not closed; repeat the first point at the end to close it.
void EdgeCollider2D::BuildShapes(const Affine2& toBody, ShapeSet& out) const {
    out.AddPolyline(Moved(points_, Offset(), toBody));
}

}  // namespace engine
