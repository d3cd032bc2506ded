#pragma once

#include <memory>
#include <string>

#include "data/json_resource.h"
#include "weapons/base_gun.h"
#include "weapons/gun_table.h"

class Rambo;

// A gun of the id table that reads its own kind of stats asset (the special guns' extra fields),
// built on BaseGun or on one of its families.
template <int32_t Id, class Stats, class Base = BaseGun>
class SpecialGun : public Base {
  public:
    std::shared_ptr<const Stats> stats;  // the same asset as baseStats, with its extra fields

    SpecialGun() { this->ApplyGunInfo(*FindGunInfo(Id)); }
    void LoadStatsAsset() override {
        stats = LoadDataAsset<Stats>(GunStatsPath(this->id, this->level));
        this->baseStats = stats;
    }
};

// The hits the special guns build from their shooter: the hero's gun hit (critical roll and skill
// factors) or its current hit (never critical); a shooter that is not the hero gives its own
// current hit for both. The attacker is the shooter; no shooter gives an empty hit.
AttackData ShooterGunHit(BaseUnit* shooter);
AttackData ShooterCurrentHit(BaseUnit* shooter);
// The shooter as the hero, or null.
Rambo* ShooterHero(BaseUnit* shooter);
// The shooter holds fire (the hero's isFiring).
bool ShooterIsFiring(BaseUnit* shooter);
bool ShooterIsDead(BaseUnit* shooter);

// A beam's looping sound (or a charge's rising one, once) on its own emitter; a hidden beam's
// emitter falls silent by itself.
void PlayLoop(engine::AudioSource* source, const std::string& clip, bool loop = true);
void StopLoop(engine::AudioSource* source);

// A gun whose beam or flame stays on while fire is held and deals its damage in ticks; the
// hero's cadence plays no part (Attack does nothing). Fire pressed switches it on (a repeated
// press while on is ignored: no tick restarted, no loop sound restarted), released switches it
// off; so do hiding the gun (a switch), the shooter's death and a pause (time scale 0). A gun
// that resumes on show switches on again when shown or unpaused while its shooter still fires.
//
// Each tick that touches a unit spends one round, so N rounds give N ticks; the tick that spends
// the last round reports OutOfAmmo at once (the hero then drops back to its normal gun).
class ContinuousGun : public BaseGun {
  public:
    bool IsBeamOn() const { return beamOn_; }
    void Attack(const AttackData&) override {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // On (when rounds remain; else OutOfAmmo) or off.
    void SwitchBeam(bool on);
    // Before a tick that touches a unit deals its damage: whether a round is left (without one
    // the beam goes off and OutOfAmmo is posted).
    bool HasTickRound();
    // After the tick dealt its damage: spends its round.
    void SpendTickRound();

  protected:
    virtual void ShowBeam(bool on) = 0;
    bool resumesOnShow = true;

  private:
    bool beamOn_ = false;
    bool pausedOff_ = false;  // switched off by a pause, on again when it ends
};
