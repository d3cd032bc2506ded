#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "framework/pooling_controller.h"

namespace engine {
class Transform;
}

// Shows a pooled comic text effect (BANG, WHAM) of a kind at a position under a parent, built
// from the template when the pool has none; nothing for an empty template path.
void SpawnComicText(framework::PoolKind kind, std::string_view templatePath, engine::Vec2 position,
                    engine::Transform* parent);

// The sound and camera shake of an explosion (bombs, rockets, grenades).
void PlayExplosionFeedback();
