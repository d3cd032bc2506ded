#pragma once

#include "engine/render/texture.h"

namespace engine {

// Small procedural white textures (tinted when drawn) for particles and effects.
enum class BuiltinTexture {
    SoftDot,  // round, fading smoothly to the edge: fire, smoke, glows
    Disc,     // round with a crisp edge: debris, droplets
    Square,   // solid square: chips, confetti
    Spark,    // a horizontal streak fading at both ends: sparks stretched along their motion
    Ring,     // a thin soft ring: shock waves
    Star,     // four-pointed twinkle: glints
};

// The same texture object every call; pixels are made on first draw.
TexturePtr GetBuiltinTexture(BuiltinTexture kind);

}  // namespace engine
