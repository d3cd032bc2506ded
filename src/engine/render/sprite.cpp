/*
 * Builds a sprite over a whole, non-null texture; a pixelsPerUnit of zero or less becomes 100, as
 * Size divides by it.
 */
#include "engine/render/sprite.h"

namespace engine {

SpritePtr Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, texture->Width(), texture->Height()};
    s->name = texture->Name();
    s->texture = std::move(texture);
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

}  // namespace engine
