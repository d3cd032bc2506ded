#pragma once

#include "engine/render/particle_system.h"

// Particle looks shared by every kind of unit.
namespace unit_particles {

// Yellow stars circling the head of a stunned unit, in the unit's own space.
engine::ParticleSettings StunStars();

}  // namespace unit_particles
