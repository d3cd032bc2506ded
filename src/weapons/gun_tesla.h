#pragma once

#include <string>
#include <vector>

#include "data/gun_ids.h"
#include "engine/physics/layer_mask.h"
#include "weapons/lightning_bolt.h"
#include "weapons/special_gun.h"

class BaseUnit;
class GunTesla;

// A chain bolt: from the first victim's body centre to one more enemy, redrawn on its grid;
// off (target cleared) once the target is missing or dead.
class TeslaSub : public LightningBolt {
  public:
    engine::Ref<BaseUnit> victim;
    engine::Ref<engine::GameObject> hitEffect;  // at the bolt's end, optional

    // Shows the bolt from `start` to the unit, or switches it off for none.
    void Active(engine::Vec2 start, BaseUnit* unit);
    BaseUnit* Target() const;
    void Update() override;

  private:
    void Place(engine::Vec2 start);
};

// The Tesla gun's beam: a bolt from the fire point to the edge of the view, stopped by the first
// body on stopLayerMask. An enemy it touches takes a tick every _timeApplyDamage seconds, and up
// to three more enemies (the asset's _numberEnemyChain, nearest to it first) take the same tick
// through the chain bolts.
class Tesla : public LightningBolt {
  public:
    static constexpr int kMaxChain = 3;
    static constexpr float kViewMargin = 0.5f;

    engine::Ref<engine::GameObject> hitEffect;
    engine::LayerMask stopLayerMask;
    engine::Ref<GunTesla> gun;
    std::string soundActive;  // looping beam sound
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Ref<TeslaSub>> subs;  // three chain bolts (children)
    float range = 10;
    float timerApplyDamage = 0;
    engine::Ref<BaseUnit> victim;

    // Resets the tick, shows or hides the beam and plays or stops its loop.
    void Active(bool isActive);
    void Update() override;
    void LateUpdate() override;
    // Enemies the bolt may jump to from the victim: in front of the shooter, alive, inside the
    // view widened by kViewMargin, nearest to the victim first, at most `count`.
    std::vector<BaseUnit*> GetNearestEnemies(const BaseUnit& from, int count) const;

  private:
    void SwitchSubsOff();
    float RangeToViewEdge() const;
};

// The beam gun with chain lightning.
class GunTesla : public SpecialGun<GunId::Tesla, SO_GunTeslaStats, ContinuousGun> {
  public:
    engine::Ref<Tesla> tesla;  // the beam, a hidden child of the fire point (template)

    float TimeApplyDamage() const { return stats ? stats->TimeApplyDamage() : 0; }
    int NumberEnemyChain() const { return stats ? stats->NumberEnemyChain() : 0; }

  protected:
    void ShowBeam(bool on) override;
};
