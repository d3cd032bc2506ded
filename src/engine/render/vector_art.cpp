/*
 * Turns JSON into drawables made of shapes, and gives those shapes the geometry and colours a
 * rasterizer needs. Loading a file parses the JSON without exceptions, then hands it to the
 * drawable parser, where one reader object checks shape after shape and holds the first fault in
 * its error string; a drawable comes back only while that string is still empty. The checks made
 * there (positive radii and sizes, clamped corner radius, sorted stops) are what the later
 * outline, bounds and colour lookups build on. Outlines and bounds are worked out afresh on each
 * call from the shape's fields, so nothing is cached that could go stale.
 */
#include "engine/render/vector_art.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include "engine/json/checked_fields.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit. ParseColor tests for the negative
// value before it does arithmetic with the result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Segments for an arc of `radians` on a circle of `radius` so that chords stay within tolerance.
int ArcSegments(float radius, float radians, float tolerance) {
    if (radius <= tolerance) return 4;
    // A chord spanning angle s strays radius * (1 - cos(s / 2)) from its arc; setting that equal
    // to the tolerance gives this step. With radius 1 and tolerance 0.01 the step is about 0.283,
    // so a full circle needs 23 segments, rounded up to 24 below.
    const float step = 2 * std::acos(std::max(-1.0f, 1 - tolerance / radius));
    // The lower limit on the step keeps the division finite when the tolerance is tiny beside the
    // radius.
    const int n = static_cast<int>(std::ceil(std::fabs(radians) / std::max(step, 1e-3f)));
    // A multiple of four keeps a full circle symmetric about both axes.
    return (std::clamp(n, 4, 1024) + 3) / 4 * 4;
}

// Turns the points in place, counter-clockwise where y points up. Zero degrees returns early,
// which leaves unrotated coordinates exactly as they were.
void Rotate(std::vector<Vec2>& points, Vec2 center, float degrees) {
    if (degrees == 0) return;
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    for (Vec2& p : points) {
        const Vec2 d = p - center;
        p = {center.x + d.x * c - d.y * s, center.y + d.x * s + d.y * c};
    }
}

// Reads one drawable, remembering the first fault with the place where it was found.
class Reader {
  public:
    // Empty means no fault so far; ParseVectorDrawable uses it both to stop reading shapes and to
    // decide the outcome.
    std::string error;

    // Returns false in every case, so a reading method can report and leave in one statement.
    // Later faults are dropped, because they are often consequences of the first.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    // An absent optional key counts as success and leaves `out` alone, so the caller's initial
    // value serves as the default. A faulty value also leaves `out` unchanged, but returns false.
    bool Number(const json& obj, const char* key, float& out, const std::string& where,
                bool required) {
        if (!obj.contains(key))
            return !required || Fail(where, std::string("needs \"") + key + "\"");
        bool ok = true;
        // CheckedFields reports a fault through this callback, which records it and clears `ok`;
        // the returned value is then ignored.
        const float v = CheckedFields<json>(obj, [&](const std::string& what) {
                            ok = Fail(where, what);
                        }).Float(key, out);
        if (ok) out = v;
        return ok;
    }

    // Writes `out` only after both coordinates have passed, so a bad second number cannot leave a
    // half-updated point.
    bool Point(const json& v, Vec2& out, const std::string& where) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(where, "a point is [x, y]");
        const auto x = CheckedNumber(v[0]), y = CheckedNumber(v[1]);
        if (!x || !y) return Fail(where, "point is not finite or out of range");
        out = {static_cast<float>(*x), static_cast<float>(*y)};
        return true;
    }

    // Same contract as Number: a missing optional point succeeds and keeps the value `out` came
    // with.
    bool PointKey(const json& obj, const char* key, Vec2& out, const std::string& where,
                  bool required) {
        const auto it = obj.find(key);
        if (it == obj.end()) return !required || Fail(where, std::string("needs \"") + key + "\"");
        return Point(*it, out, where + " \"" + key + "\"");
    }

    // Anything that is not an object is tried as a plain colour. On failure `out` may be partly
    // filled, so callers read into a local Paint or Stroke and move it into the shape only on
    // success.
    bool ReadPaint(const json& v, Paint& out, const std::string& where) {
        if (!v.is_object()) {
            const auto c = ParseColor(v);
            if (!c) return Fail(where, "expected a colour (\"#rrggbb\") or a gradient");
            out.kind = Paint::Kind::Solid;
            out.color = *c;
            return true;
        }
        const bool linear = v.contains("linear"), radial = v.contains("radial");
        // Equal flags mean that neither or both kinds were given; both cases are rejected.
        if (linear == radial)
            return Fail(where, "a gradient is {\"linear\": …} or {\"radial\": …}");
        const json& g = linear ? v["linear"] : v["radial"];
        if (!g.is_object()) return Fail(where, "gradient must be an object");
        if (linear) {
            out.kind = Paint::Kind::Linear;
            if (!PointKey(g, "from", out.from, where, true) ||
                !PointKey(g, "to", out.to, where, true))
                return false;
        } else {
            out.kind = Paint::Kind::Radial;
            // A radial paint keeps its centre in `from`, where Paint::At measures the distance
            // from.
            if (!PointKey(g, "center", out.from, where, true) ||
                !Number(g, "radius", out.radius, where, true))
                return false;
            // Paint::At divides by the radius, so zero must not get through.
            if (out.radius <= 0) return Fail(where, "gradient radius must be positive");
        }
        const auto stops = g.find("stops");
        if (stops == g.end() || !stops->is_array() || stops->size() < 2)
            return Fail(where, "a gradient needs at least two \"stops\"");
        for (const json& s : *stops) {
            if (!s.is_array() || s.size() != 2 || !CheckedNumber(s[0]))
                return Fail(where, "a stop is [offset, colour]");
            const auto c = ParseColor(s[1]);
            if (!c) return Fail(where, "bad colour in a gradient stop");
            // Offsets outside 0…1 are clamped rather than refused: a stop at 1.5 ends up at 1.
            out.stops.push_back({mathf::Clamp01(s[0].get<float>()), *c});
        }
        // Paint::At walks the stops in ascending order. The sort must be stable because two stops
        // at the same offset make a hard colour change, and their written order decides which
        // colour lies on which side.
        std::stable_sort(
            out.stops.begin(), out.stops.end(),
            [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
        out.color = out.stops.front().color;
        return true;
    }

    // Reads the geometry first, since the fill check needs the kind, then the paints. On false the
    // shape may be half filled and has to be discarded, as ParseVectorDrawable does.
    bool Shape(const json& v, VectorShape& s, const std::string& where) {
        if (!v.is_object()) return Fail(where, "a shape is an object");
        const auto type = v.find("type");
        if (type == v.end() || !type->is_string()) return Fail(where, "needs a \"type\"");
        const std::string t = type->get<std::string>();
        if (t == "polygon" || t == "polyline") {
            s.kind = t == "polygon" ? ShapeKind::Polygon : ShapeKind::Polyline;
            const auto pts = v.find("points");
            if (pts == v.end() || !pts->is_array()) return Fail(where, "needs \"points\"");
            for (const json& p : *pts) {
                Vec2 q;
                if (!Point(p, q, where)) return false;
                s.points.push_back(q);
            }
            const size_t need = s.kind == ShapeKind::Polygon ? 3 : 2;
            if (s.points.size() < need)
                return Fail(where, t + " needs at least " + std::to_string(need) + " points");
        } else if (t == "circle") {
            s.kind = ShapeKind::Circle;
            float r = 0;
            if (!PointKey(v, "center", s.center, where, false) ||
                !Number(v, "radius", r, where, true))
                return false;
            if (r <= 0) return Fail(where, "radius must be positive");
            // A circle is stored as an ellipse with equal radii, so Outline and Bounds handle both
            // in one branch.
            s.radii = {r, r};
        } else if (t == "ellipse") {
            s.kind = ShapeKind::Ellipse;
            if (!PointKey(v, "center", s.center, where, false) ||
                !PointKey(v, "radii", s.radii, where, true) ||
                !Number(v, "rotation", s.rotation, where, false))
                return false;
            if (s.radii.x <= 0 || s.radii.y <= 0) return Fail(where, "radii must be positive");
        } else if (t == "rect") {
            s.kind = ShapeKind::Rect;
            if (!PointKey(v, "center", s.center, where, false) ||
                !PointKey(v, "size", s.size, where, true) ||
                !Number(v, "radius", s.cornerRadius, where, false) ||
                !Number(v, "rotation", s.rotation, where, false))
                return false;
            if (s.size.x <= 0 || s.size.y <= 0) return Fail(where, "size must be positive");
            // Half the shorter side is the largest radius at which opposite corner arcs still fit:
            // a 4 by 2 rect with radius 3 gets 1. Bounds relies on this too, as it subtracts the
            // radius from both half sides.
            s.cornerRadius = std::clamp(s.cornerRadius, 0.0f, std::min(s.size.x, s.size.y) / 2);
        } else {
            return Fail(where, "unknown shape type \"" + t + "\"");
        }

        if (const auto f = v.find("fill"); f != v.end()) {
            if (s.kind == ShapeKind::Polyline) return Fail(where, "a polyline cannot be filled");
            Paint p;
            if (!ReadPaint(*f, p, where + " fill")) return false;
            s.fill = std::move(p);
        }
        if (const auto st = v.find("stroke"); st != v.end()) {
            if (!st->is_object()) return Fail(where, "\"stroke\" is {\"width\": w, \"color\": c}");
            Stroke k;
            if (!Number(*st, "width", k.width, where + " stroke", true)) return false;
            if (k.width <= 0) return Fail(where, "stroke width must be positive");
            const auto c = st->find("color");
            if (c == st->end()) return Fail(where, "stroke needs a \"color\"");
            if (!ReadPaint(*c, k.paint, where + " stroke")) return false;
            s.stroke = std::move(k);
        }
        // A shape without any paint would be invisible, so it is reported as a mistake in the
        // data.
        if (!s.fill && !s.stroke) return Fail(where, "paints nothing: give \"fill\" or \"stroke\"");
        if (!Number(v, "opacity", s.opacity, where, false)) return false;
        s.opacity = mathf::Clamp01(s.opacity);
        return true;
    }
};

}  // namespace

// Maps the point to a position t along the gradient, then blends the two stops around it. Points
// beyond either end take the colour of that end.
Color Paint::At(Vec2 p) const {
    if (kind == Kind::Solid || stops.empty()) return color;
    float t;
    if (kind == Kind::Linear) {
        const Vec2 d = to - from;
        const float len2 = d.SqrLength();
        // Projects the point onto the gradient line, so moving at right angles to it changes
        // nothing: from (0, 0) to (4, 0), the point (1, 5) gives 4 / 16 = 0.25. If both ends
        // coincide, t is 0 and the first stop's colour applies.
        t = len2 > 0 ? Vec2::Dot(p - from, d) / len2 : 0;
    } else {
        t = Vec2::Distance(p, from) / radius;
    }
    t = mathf::Clamp01(t);
    if (t <= stops.front().offset) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        // Earlier stops have been passed already, so t lies between stop i - 1 and stop i. With
        // offsets 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way to the second colour.
        if (t <= stops[i].offset) {
            const float span = stops[i].offset - stops[i - 1].offset;
            const float f = span > 0 ? (t - stops[i - 1].offset) / span : 1;
            return Color::Lerp(stops[i - 1].color, stops[i].color, f);
        }
    }
    return stops.back().color;
}

std::vector<Vec2> VectorShape::Outline(float tolerance) const {
    std::vector<Vec2> out;
    switch (kind) {
        case ShapeKind::Polygon:
        case ShapeKind::Polyline:
            // Authored points go out as they are; `rotation` is not applied to them, and Bounds
            // ignores it for these kinds as well.
            return points;
        case ShapeKind::Circle:
        case ShapeKind::Ellipse: {
            // The larger radius sets the count, so the flatter direction of an ellipse stays
            // within tolerance too. The first point is not repeated at the end; users of a closed
            // outline join last to first themselves.
            const int n = ArcSegments(std::max(radii.x, radii.y), 2 * kPi, tolerance);
            out.reserve(n);
            for (int i = 0; i < n; ++i) {
                const float a = 2 * kPi * i / n;
                out.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
            }
            break;
        }
        case ShapeKind::Rect: {
            const Vec2 h = size * 0.5f;
            const float r = cornerRadius;
            if (r <= 0) {
                out = {{center.x - h.x, center.y - h.y},
                       {center.x + h.x, center.y - h.y},
                       {center.x + h.x, center.y + h.y},
                       {center.x - h.x, center.y + h.y}};
            } else {
                // Corner arcs counter-clockwise from the bottom-right corner.
                const Vec2 corners[4] = {{center.x + h.x - r, center.y - h.y + r},
                                         {center.x + h.x - r, center.y + h.y - r},
                                         {center.x - h.x + r, center.y + h.y - r},
                                         {center.x - h.x + r, center.y - h.y + r}};
                const int n = ArcSegments(r, kPi / 2, tolerance);
                for (int c = 0; c < 4; ++c) {
                    // The arcs start at -90, 0, 90 and 180 degrees, matching the order of the
                    // corner centres.
                    const float start = -kPi / 2 + c * kPi / 2;
                    // Both ends of the arc are included, because the straight sides come from
                    // joining one arc's last point to the next arc's first. Where the radius is
                    // half a side those two points practically coincide, and the stroking code
                    // skips such tiny segments.
                    for (int i = 0; i <= n; ++i) {
                        const float a = start + (kPi / 2) * i / n;
                        out.push_back(
                            {corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
                    }
                }
            }
            break;
        }
    }
    Rotate(out, center, rotation);
    return out;
}

// Computed from the shape's parameters rather than from Outline, so the result does not depend on
// a tolerance. The absolute sine and cosine make it hold for a turn in any direction.
RectF VectorShape::Bounds() const {
    RectF b;
    const float r = rotation * kDeg2Rad, c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    switch (kind) {
        case ShapeKind::Polygon:
        case ShapeKind::Polyline:
            b = RectF::FromPoints(points.data(), static_cast<int>(points.size()));
            break;
        case ShapeKind::Circle:
        case ShapeKind::Ellipse: {
            // The exact box of a turned ellipse.
            const float hx = std::hypot(radii.x * c, radii.y * s);
            // Radii (4, 2) turned by 90 degrees give half extents of 2 across and 4 up.
            const float hy = std::hypot(radii.x * s, radii.y * c);
            b = {center.x - hx, center.y - hy, 2 * hx, 2 * hy};
            break;
        }
        case ShapeKind::Rect: {
            // The straight part turned, widened by the corner radius on every side.
            const Vec2 h = size * 0.5f - Vec2{cornerRadius, cornerRadius};
            // A 4 by 2 rect with corner radius 0.5 has a straight half size of (1.5, 0.5); turned
            // by 90 degrees it gives hx = 0.5 + 0.5 = 1 and hy = 1.5 + 0.5 = 2.
            const float hx = h.x * c + h.y * s + cornerRadius;
            const float hy = h.x * s + h.y * c + cornerRadius;
            b = {center.x - hx, center.y - hy, 2 * hx, 2 * hy};
            break;
        }
    }
    // A stroke is centred on the outline, so half its width lies outside.
    if (stroke) {
        const float h = stroke->width / 2;
        b = {b.x - h, b.y - h, b.w + 2 * h, b.h + 2 * h};
    }
    return b;
}

// Starts from the first shape instead of an empty rect, which would pull the origin into the
// union. Without shapes the result is a zero-sized rect at the pivot.
RectF VectorDrawable::Bounds() const {
    if (shapes.empty()) return {pivot.x, pivot.y, 0, 0};
    RectF b = shapes.front().Bounds();
    for (size_t i = 1; i < shapes.size(); ++i) b = RectF::Union(b, shapes[i].Bounds());
    return b;
}

// Yields nothing for any malformed value and leaves the message to the caller. Hex strings must
// match one of the accepted lengths exactly, whereas array components out of range are clamped.
std::optional<Color> ParseColor(const json& value) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if (s.empty() || s[0] != '#') return std::nullopt;
        const std::string_view hex(s.data() + 1, s.size() - 1);
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        // Alpha starts opaque, so the forms without an alpha digit need no special case.
        uint8_t ch[4] = {0, 0, 0, 255};
        if (hex.size() == 3 || hex.size() == 4) {
            // Multiplying by 17 doubles the digit: f becomes 255 and 8 becomes 136, the same as 88
            // in the long form.
            for (size_t i = 0; i < hex.size(); ++i)
                ch[i] = static_cast<uint8_t>(HexDigit(hex[i]) * 17);
        } else if (hex.size() == 6 || hex.size() == 8) {
            for (size_t i = 0; i < hex.size() / 2; ++i)
                ch[i] = static_cast<uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
        } else {
            return std::nullopt;
        }
        return Color::FromRgba8(ch[0], ch[1], ch[2], ch[3]);
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            const auto v = CheckedNumber(value[i]);
            if (!v) return std::nullopt;
            c[i] = mathf::Clamp01(static_cast<float>(*v));
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

// Faults do not return at once; reading goes on and the reader keeps the first one. The order of
// the reads therefore decides which fault is reported when there are several.
VectorParseResult ParseVectorDrawable(const json& j, std::string name) {
    VectorParseResult result;
    Reader r;
    VectorDrawable d;
    d.name = std::move(name);
    if (!j.is_object()) {
        result.error = "a drawable is a JSON object";
        return result;
    }
    // The sign is tested only after a successful read; an absent key passes with the default
    // density.
    if (r.Number(j, "pixelsPerUnit", d.pixelsPerUnit, "drawable", false) && d.pixelsPerUnit <= 0)
        r.Fail("drawable", "pixelsPerUnit must be positive");
    r.PointKey(j, "pivot", d.pivot, "drawable", false);
    if (const auto tile = j.find("tile"); tile != j.end()) {
        if (tile->is_boolean())
            d.tile = tile->get<bool>();
        else
            r.Fail("drawable", "\"tile\" must be true or false");
    }
    const auto shapes = j.find("shapes");
    if (shapes == j.end() || !shapes->is_array() || shapes->empty())
        r.Fail("drawable", "needs a non-empty \"shapes\" list");
    else
        for (size_t i = 0; i < shapes->size() && r.error.empty(); ++i) {
            // The loop condition skips the shapes altogether if an earlier field failed, and ends
            // at the first bad shape. Indices in messages count from 0.
            VectorShape s;
            if (r.Shape((*shapes)[i], s, "shape " + std::to_string(i)))
                d.shapes.push_back(std::move(s));
        }
    if (!r.error.empty()) {
        result.error = std::move(r.error);
        return result;
    }
    result.drawable = std::move(d);
    return result;
}

// The drawable is named after the file without its extension, so tree.json gives "tree". Error
// messages get the path in front, since the parser does not know it.
VectorParseResult LoadVectorDrawable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open " + file.string()};
    // The last argument turns exceptions off; broken text then yields a discarded value, tested
    // next.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) return {std::nullopt, file.string() + ": not valid JSON"};
    VectorParseResult r = ParseVectorDrawable(j, file.stem().string());
    if (!r.drawable) r.error = file.string() + ": " + r.error;
    return r;
}

}  // namespace engine
