/*
 * Turns a skeleton's draw list into mesh and sprite calls, and measures the same list for a
 * bounding box. Draw and WorldBounds both fetch the list from the SkeletonAnimation, which poses
 * the skeleton first, and both refill the shared commands_ buffer, so its contents count only
 * within one call. Draw gathers neighbouring shapes in triangles_ and FlushShapes sends them off.
 * Boxes and sprites are cached by attachment address and not refreshed, so an attachment must stay
 * alive and unchanged while it is drawn from here.
 */
#include "engine/animation/skeleton_renderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/animation/rig_data.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/art_library.h"

namespace engine {

namespace {

Color Multiply(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

}  // namespace

SkeletonAnimation* SkeletonRenderer::Animation() const {
    return GetComponent<SkeletonAnimation>();
}

const RectF& SkeletonRenderer::LocalBox(const Attachment& a) const {
    if (const auto it = boxes_.find(&a); it != boxes_.end()) return it->second;
    // The pivot is a fraction of the size: size 40 × 20 with pivot (0.5, 0) gives a box from (−20,
    // 0) to (20, 20).
    RectF box{-a.pivot.x * a.size.x, -a.pivot.y * a.size.y, a.size.x, a.size.y};
    if (a.kind == AttachmentKind::Shapes && !a.triangles.empty()) {
        // Shapes are measured by their vertices instead. The inverted infinities give way to the
        // first vertex, and the check for empty triangles keeps them out of the box.
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const ShapeVertex& v : a.triangles) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    // References into an unordered_map survive rehashing, so the returned one stays valid as more
    // boxes are added.
    return boxes_.emplace(&a, box).first->second;
}

bool SkeletonRenderer::WorldBounds(RectF& bounds) const {
    SkeletonAnimation* anim = Animation();
    if (!anim) return false;
    commands_.clear();
    anim->BuildDrawCommands(commands_);
    if (commands_.empty()) {
        // With nothing to draw the bounds shrink to a point at the skeleton's origin; false is
        // kept for an object without an animation.
        const Vec2 at = anim->SkeletonToWorld().Apply({0, 0});
        bounds = {at.x, at.y, 0, 0};
        return true;
    }
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const SkeletonDrawCommand& c : commands_) {
        const RectF& l = LocalBox(*c.attachment);
        // Under rotation any corner can become the extreme one, so all four are transformed: a
        // unit square turned by 45° is about 1.41 wide.
        for (Vec2 corner :
             {Vec2{l.x, l.y}, Vec2{l.XMax(), l.y}, Vec2{l.XMax(), l.YMax()}, Vec2{l.x, l.YMax()}}) {
            const Vec2 p = c.transform.Apply(corner);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

const Sprite* SkeletonRenderer::RegionSprite(const Attachment& a) {
    auto it = sprites_.find(&a);
    if (it == sprites_.end()) {
        // Looked up once per attachment; the library logs a missing region once.
        ArtLibrary* art = ArtLibrary::Find();
        // A null result is stored too, so an attachment that found no sprite is not looked up
        // again.
        it = sprites_.emplace(&a, art ? art->Load(a.region) : nullptr).first;
    }
    return it->second.get();
}

void SkeletonRenderer::FlushShapes(DrawContext& context) {
    if (triangles_.empty()) return;
    vertices_.clear();
    // A shape is one colour, so neighbouring vertices mostly share theirs: convert on change.
    Color last = triangles_.front().color;
    Rgba8 packed = ToRgba8(last);
    for (const ShapeVertex& v : triangles_) {
        if (!(v.color == last)) last = v.color, packed = ToRgba8(last);
        vertices_.push_back({v.position.x, v.position.y, packed, 0, 0});
    }
    // The indices simply count 0, 1, 2…, so the buffer only ever grows: going from 6 to 9 vertices
    // appends 6, 7, 8. A shorter mesh uses the front part through the span.
    if (indices_.size() < vertices_.size()) {
        const size_t from = indices_.size();
        indices_.resize(vertices_.size());
        std::iota(indices_.begin() + static_cast<std::ptrdiff_t>(from), indices_.end(),
                  static_cast<int>(from));
    }
    context.Mesh(nullptr, vertices_, std::span<const int>(indices_.data(), vertices_.size()));
    // Leaves the next run empty, which also makes a repeated flush do nothing.
    triangles_.clear();
}

void SkeletonRenderer::Draw(DrawContext& context) {
    SkeletonAnimation* anim = Animation();
    if (!anim || color.a <= 0) return;
    commands_.clear();
    anim->BuildDrawCommands(commands_);
    triangles_.clear();
    // Runs of shape attachments go to the context as one mesh; a sprite attachment between them
    // ends the run so that the drawing order stays back to front.
    for (SkeletonDrawCommand c : commands_) {
        // The command is a copy, so the tint does not reach the buffer.
        c.color = Multiply(c.color, color);
        if (c.attachment->kind == AttachmentKind::Shapes) {
            AppendShapeTriangles(c, triangles_);
            continue;
        }
        const Sprite* sprite = RegionSprite(*c.attachment);
        // Skipped before the flush, so shapes on both sides of an absent sprite still form one
        // mesh.
        if (!sprite) continue;
        FlushShapes(context);
        // Sprite units → attachment units: the sprite's own rectangle becomes the attachment's
        // size, its pivot the attachment's pivot.
        const Vec2 own = sprite->Size(), size = c.attachment->size;
        if (own.x <= 0 || own.y <= 0) continue;
        // For width 40, sprite pivot 0.5 and attachment pivot 0 the shift is 20: the scaled sprite
        // spans −20…20 around its own pivot and lands on 0…40. A sprite 10 units wide is scaled by
        // 4.
        const Vec2 shift{(sprite->pivot.x - c.attachment->pivot.x) * size.x,
                         (sprite->pivot.y - c.attachment->pivot.y) * size.y};
        context.DrawSprite(*sprite,
                           c.transform * Affine2::Trs(shift, 0, {size.x / own.x, size.y / own.y}),
                           c.color);
    }
    // Shapes after the last sprite have nothing else to end their run.
    FlushShapes(context);
}

}  // namespace engine
