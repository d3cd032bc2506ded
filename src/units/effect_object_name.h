/*
 * Numbers the particle effects and gives them names through the enum-name macro. The values, the
 * name list and the count describe the same set, so a change to one has to be carried into the
 * others.
 */
#pragma once

#include <cstdint>

#include "engine/util/enum_names.h"

// The particle effects of the game-play scene, one particle system each.
enum class EffectObjectName : int32_t {
    None = 0,
    BulletImpactNormal = 1,
    BulletImpactExplodeSmall = 2,
    BulletImpactExplodeMedium = 3,
    ExplosionBomb = 4,
    ExplosionGas = 5,
    WoodBoxBroken = 6,
    BulletImpactExplodeLarge = 7,
    ExplosionC4 = 8,
    ExplosionMultiple = 9,
    StoneRainExplosion = 10,
    StoneBrokenSmall = 11,
    StoneBrokenMedium = 12,
    GroundSmoke = 13,
    BulletImpactSplitGun = 14,
    BulletImpactTeslaMini = 15,
};
ENGINE_ENUM_NAMES(EffectObjectName, None, BulletImpactNormal, BulletImpactExplodeSmall,
                  BulletImpactExplodeMedium, ExplosionBomb, ExplosionGas, WoodBoxBroken,
                  BulletImpactExplodeLarge, ExplosionC4, ExplosionMultiple, StoneRainExplosion,
                  StoneBrokenSmall, StoneBrokenMedium, GroundSmoke, BulletImpactSplitGun,
                  BulletImpactTeslaMini);
// None counts too: values 0 to 15 make 16, so an effect added as 16 raises this to 17.
inline constexpr int kEffectObjectNameCount = 16;
