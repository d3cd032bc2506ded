#pragma once

#include <string>

#include "data/gun_ids.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/line_renderer.h"
#include "weapons/special_gun.h"

class GunLaser;

// The laser gun's beam: a straight line from the fire point up to the first body on
// stopLayerMask (or laserRange), with a jagged noise line over it and an impact at its end. Every
// _timeApplyDamage seconds it burns up to kMaxVictims units on its segment (it pierces units,
// obstacles stop it); a tick that finds none spends nothing.
class LaserByGun : public engine::Component {
  public:
    static constexpr int kMaxVictims = 3;

    engine::Ref<engine::LineRenderer> laserRender, laserNoise;
    engine::Ref<engine::GameObject> hitEffect;
    engine::LayerMask victimLayerMask, stopLayerMask;
    float laserRange = 10;
    int noiseCount = 10;
    float noiseWidth = 0.02f;
    float noiseRandomOffset = 0.12f;
    engine::Ref<GunLaser> gun;
    std::string soundLaser;  // looping
    engine::Ref<engine::AudioSource> audioSource;
    float timerApplyDamage = 0;
    engine::Vec2 hitPoint;

    // Resets the tick, shows or hides the beam and plays or stops its loop.
    void Active(bool isActive);
    void LateUpdate() override;

  private:
    void Draw(engine::Vec2 from);
    void Tick(engine::Vec2 from);
};

class GunLaser : public SpecialGun<GunId::Laser, SO_GunLaserStats, ContinuousGun> {
  public:
    engine::Ref<LaserByGun> laser;  // a hidden child of the fire point (template)

    float TimeApplyDamage() const { return stats ? stats->TimeApplyDamage() : 0; }

  protected:
    // The muzzle flash stays lit while the beam is on.
    void ShowBeam(bool on) override;
};
