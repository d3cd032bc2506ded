/*
 * Draws a sprite with its object's transform and reports the size and world box that result from
 * it.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/art_library.h"

namespace engine {

Vec2 SpriteRenderer::WorldSize() const {
    if (!sprite) return {};
    const Vec2 s = sprite->Size(), k = transform().LossyScale();
    // A mirroring scale is negative, and fabs keeps the size positive: a width of 2 scaled by -3
    // gives 6.
    return {s.x * std::fabs(k.x), s.y * std::fabs(k.y)};
}

void SpriteRenderer::SetAnimatedSprite(std::string_view name) {
    ArtLibrary* art = ArtLibrary::Find();
    sprite = art ? art->Load(name) : nullptr;
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite || color.a <= 0) return;
    context.DrawSprite(*sprite, transform().LocalToWorld(), color,
                       {flipX, flipY, uvOffset, tiling, blend});
}

bool SpriteRenderer::WorldBounds(RectF& bounds) const {
    if (!sprite) return false;
    const RectF l = sprite->LocalBounds();
    const Affine2& m = transform().LocalToWorld();
    // All four corners are transformed because rotation can make any of them the extreme: a unit
    // square turned by 45 degrees needs a box about 1.41 wide.
    const Vec2 c[4] = {m.Apply({l.x, l.y}), m.Apply({l.XMax(), l.y}), m.Apply({l.XMax(), l.YMax()}),
                       m.Apply({l.x, l.YMax()})};
    bounds = RectF::FromPoints(c, 4);
    return true;
}

}  // namespace engine
