#pragma once

#include <memory>

#include "data/gun_ids.h"
#include "weapons/base_gun.h"

// The ordinary guns: a BaseGun that takes the shot pattern, bullet and asset of its gun table
// row.
template <int32_t Id>
class OrdinaryGun : public BaseGun {
  public:
    OrdinaryGun() { ApplyGunInfo(*FindGunInfo(Id)); }
};

using GunUzi = OrdinaryGun<GunId::Uzi>;
using GunM4 = OrdinaryGun<GunId::M4>;
using GunScarH = OrdinaryGun<GunId::ScarH>;
using GunAWP = OrdinaryGun<GunId::AWP>;
using Shotgun = OrdinaryGun<GunId::Shotgun>;
using GunP100 = OrdinaryGun<GunId::P100>;
using GunBullpup = OrdinaryGun<GunId::Bullpup>;
using GunSniperRifle = OrdinaryGun<GunId::SniperRifle>;
using GunSpread = OrdinaryGun<GunId::Spread>;
using GunFamas = OrdinaryGun<GunId::Famas>;

// One ordinary bullet per shot that may stun: each shot's hit carries a Stun debuff with the
// asset's chance.
class GunTeslaMini : public OrdinaryGun<GunId::TeslaMini> {
  public:
    std::shared_ptr<const SO_GunTeslaMiniStats> teslaStats;

    void LoadStatsAsset() override;

  protected:
    AttackData ShotHit(const AttackData& attackData) override;
};
