#pragma once

#include <string_view>
#include <vector>

#include "engine/render/particle_system.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Reusable looks for combat feedback. One-shot presets wait for Play(); Smoke and CoinGlint loop.
enum class ParticlePreset {
    Impact,
    ExplosionSmall,
    ExplosionMedium,
    ExplosionLarge,
    Smoke,
    Sparks,
    CoinGlint,
};

struct ParticleLayer {
    std::string_view name;
    ParticleSettings settings;
    int sortingOrder = 0;  // within the "Effect" layer
};

// The layers of a preset, back to front: the first goes on the effect's root object, each other
// on a child of it.
std::vector<ParticleLayer> ParticlePresetLayers(ParticlePreset preset);
std::string_view ParticlePresetName(ParticlePreset preset);

// Builds a preset as an object tree at `position` (under `parent` when given). Play the root with
// its children to show it: `effect.GetComponent<ParticleSystem>()->Play()`.
GameObject& CreateParticleEffect(Scene& scene, ParticlePreset preset, Vec2 position,
                                 Transform* parent = nullptr);

}  // namespace engine
