/*
 * Copies vectors between the engine's and Box2D's types, component by component and without
 * scaling.
 */
#pragma once

#include <box2d/b2_math.h>

#include "engine/core/math.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine
