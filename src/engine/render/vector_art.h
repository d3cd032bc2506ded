#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

struct GradientStop {
    float offset = 0;  // 0…1 along the gradient
    Color color;
};

// How a shape is coloured: one colour, a linear gradient from `from` to `to`, or a radial one
// around `from` out to `radius`. Coordinates are the drawable's own.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color;
    Vec2 from, to;
    float radius = 0;
    std::vector<GradientStop> stops;  // sorted by offset

    Color At(Vec2 p) const;
};

struct Stroke {
    Paint paint;
    float width = 0;
};

enum class ShapeKind { Polygon, Polyline, Circle, Ellipse, Rect };

// One filled and/or outlined shape of a drawable.
struct VectorShape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;  // polygon, polyline
    Vec2 center;               // circle, ellipse, rect
    Vec2 radii;                // circle (x = y), ellipse
    Vec2 size;                 // rect
    float cornerRadius = 0;    // rect
    float rotation = 0;        // degrees counter-clockwise about the centre (ellipse, rect)
    std::optional<Paint> fill;
    std::optional<Stroke> stroke;
    float opacity = 1;

    bool Closed() const { return kind != ShapeKind::Polyline; }
    // The outline as a polygon (open for a polyline), curves flattened so that no chord strays
    // more than `tolerance` from the true curve.
    std::vector<Vec2> Outline(float tolerance) const;
    // Bounds of everything the shape paints, stroke included.
    RectF Bounds() const;
};

// A picture authored as data: shapes painted in order over each other. Its coordinates are world
// units with y up; `pivot` is the point that sits on the object's position; `pixelsPerUnit` is
// the density at which it is rasterised.
struct VectorDrawable {
    std::string name;
    std::vector<VectorShape> shapes;
    Vec2 pivot;
    float pixelsPerUnit = 128;
    // A tile has no transparent margin, so copies laid edge to edge (or a scrolling texture
    // offset) show no seam.
    bool tile = false;

    RectF Bounds() const;
};

struct VectorParseResult {
    std::optional<VectorDrawable> drawable;
    std::string error;  // set when drawable is absent
};

// The format is described in docs/content.md. Never throws: every fault is a message.
VectorParseResult ParseVectorDrawable(const nlohmann::ordered_json& json, std::string name);
VectorParseResult LoadVectorDrawable(const std::filesystem::path& file);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with components 0…1.
std::optional<Color> ParseColor(const nlohmann::ordered_json& value);

}  // namespace engine
