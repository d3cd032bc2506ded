/*
 * Builds the stun look as a fresh settings value on each call, so callers can change their copy
 * without affecting other units.
 */
#include "units/unit_particles.h"

namespace unit_particles {

engine::ParticleSettings StunStars() {
    engine::ParticleSettings s;
    s.looping = true;
    // Eight stars a second, each living 0.5 to 0.7 seconds, keep about four to six visible.
    s.rateOverTime = 8;
    s.startLifetime = {0.5f, 0.7f};
    s.startSpeed = {0.3f, 0.5f};
    s.startSize = {0.14f, 0.2f};
    s.startColor = {1, 0.9f, 0.2f, 1};
    s.shape = engine::ParticleShape::Circle;
    s.shapeRadius = 0.3f;
    s.worldSpace = false;
    s.texture = engine::BuiltinTexture::Star;
    s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    return s;
}

}  // namespace unit_particles
