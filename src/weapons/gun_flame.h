#pragma once

#include <string>
#include <vector>

#include "data/gun_ids.h"
#include "weapons/special_gun.h"

class BaseUnit;

// What a flame needs from whoever carries it: the hit of one tick and how a tick is paid for.
class FlameSource {
  public:
    virtual ~FlameSource() = default;
    // Whether a tick that burns something may burn now (the flame gun: a round is left).
    virtual bool HasTickRound() = 0;
    // After the tick: pays for it.
    virtual void SpendTickRound() = 0;
    // A fresh hit for one victim of a tick.
    virtual AttackData FlameHit() = 0;
    virtual float FlameTimeApplyDamage() const = 0;
};

// A burning area: a trigger that keeps the enemy units inside it and, while active, burns each of
// them every kTick seconds with a fresh hit of its source. Self-contained: any component that is
// a FlameSource can carry one.
class Flame : public engine::Component {
  public:
    static constexpr float kTick = 0.1f;  // fixed; the asset's _timeApplyDamage does not change it
    static constexpr float kSubFlameDelay1 = 0.08f, kSubFlameDelay2 = 0.16f;

    engine::Ref<engine::Component> gun;  // the carrier, a FlameSource
    std::string soundFire;               // looping
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> subFlame1, subFlame2;
    bool isActive = false;
    std::vector<engine::Ref<BaseUnit>> victims;
    float timeApplyDamage = 0.3f;  // read from the asset at start; not used for the tick
    float timerDealDamage = 0;

    void Start() override;
    void Active();
    void Deactive();
    void ActiveSubFlame1();
    void ActiveSubFlame2();
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    FlameSource* Source() const;
    float shownFor_ = 0;
};

// The flamethrower: its flame is a child of the gun. It does not resume on show: after a switch
// the flame starts with the next press.
class GunFlame : public SpecialGun<GunId::Flame, SO_GunFlameStats, ContinuousGun>,
                 public FlameSource {
  public:
    engine::Ref<Flame> flame;

    GunFlame() { resumesOnShow = false; }
    bool HasTickRound() override { return ContinuousGun::HasTickRound(); }
    void SpendTickRound() override { ContinuousGun::SpendTickRound(); }
    // The shooter's current hit (never critical).
    AttackData FlameHit() override { return ShooterCurrentHit(Shooter()); }
    float FlameTimeApplyDamage() const override {
        return stats ? stats->TimeApplyDamage() : Flame::kTick;
    }

  protected:
    void ShowBeam(bool on) override;
};
