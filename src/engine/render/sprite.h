#pragma once

#include <memory>
#include <string>

#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace engine {

// A rectangle of a texture placed in the world: `pixelsPerUnit` texture pixels make one world
// unit, and the pivot (0…1 across the rectangle from its bottom-left corner) is the point that
// sits on the object's position.
struct Sprite {
    TexturePtr texture;
    RectI rect;  // pixels of the texture, top-left origin
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::string name;

    // Size in world units.
    Vec2 Size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    // The rectangle in the sprite's own units, pivot at the origin.
    RectF LocalBounds() const {
        const Vec2 s = Size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }

    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> FromTexture(TexturePtr texture, float pixelsPerUnit = 100,
                                                     Vec2 pivot = {0.5f, 0.5f});
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
