/*
 * Defines the stats of a gun level as a common base plus one subclass for each gun kind that needs
 * extra numbers. The fields are public and listed in a JSON record per class, while the accessors
 * give readers a view that cannot change them. The base fields are kept in one macro that the
 * records share, so a subclass record is the macro followed by its own fields.
 */
#pragma once

#include <cstdint>

#include "engine/json/json.h"

// Per-level stats assets of guns, read from "Scriptable Object/Gun/..." resources whose keys are
// the field names below. Handed out read-only; the properties are what weapons and menus read.

class SO_GunStats {
  public:
    // The virtual destructor lets a subclass object be destroyed correctly through a pointer to
    // the base.
    virtual ~SO_GunStats() = default;

    bool HasCartouche() const { return _hasCartouche; }
    float Damage() const { return _damage; }
    float AttackTimePerSecond() const { return _attackTimePerSecond; }
    float BulletSpeed() const { return _bulletSpeed; }
    int32_t BulletPerShoot() const { return _bulletPerShoot; }
    int32_t Ammo() const { return _ammo; }                              // rounds of a full load
    float CriticalRate() const { return _criticalRate; }                // percent
    float CriticalDamageBonus() const { return _criticalDamageBonus; }  // percent

    // Starts as true while the numbers below start at zero, so a stats object that nothing has
    // filled in still reports a cartouche.
    bool _hasCartouche = true;
    float _damage = 0;
    float _attackTimePerSecond = 0;
    float _bulletSpeed = 0;
    int32_t _bulletPerShoot = 0;
    int32_t _ammo = 0;
    float _criticalRate = 0;
    float _criticalDamageBonus = 0;
};

// A field added to SO_GunStats belongs in this list as well; the subclass records then pick it up
// without being edited.
#define BRINDLE_SO_GUN_STATS_FIELDS                                                     \
    _hasCartouche, _damage, _attackTimePerSecond, _bulletSpeed, _bulletPerShoot, _ammo, \
        _criticalRate, _criticalDamageBonus

ENGINE_JSON_RECORD(SO_GunStats, BRINDLE_SO_GUN_STATS_FIELDS)

class SO_GunTeslaStats : public SO_GunStats {
  public:
    float TimeApplyDamage() const { return _timeApplyDamage; }  // seconds between ticks
    int32_t NumberEnemyChain() const { return _numberEnemyChain; }

    float _timeApplyDamage = 0;
    int32_t _numberEnemyChain = 0;
};
// The record spells out the base fields again through the macro, because it names the full set of
// fields for this type and not just the two added ones.
ENGINE_JSON_RECORD(SO_GunTeslaStats, BRINDLE_SO_GUN_STATS_FIELDS, _timeApplyDamage,
                   _numberEnemyChain)

class SO_GunTeslaMiniStats : public SO_GunStats {
  public:
    float StunChance() const { return _stunChance; }  // percent
    float StunDuration() const { return _stunDuration; }

    float _stunChance = 0;
    float _stunDuration = 0;
};
ENGINE_JSON_RECORD(SO_GunTeslaMiniStats, BRINDLE_SO_GUN_STATS_FIELDS, _stunChance, _stunDuration)

class SO_GunFlameStats : public SO_GunStats {
  public:
    float TimeApplyDamage() const { return _timeApplyDamage; }

    float _timeApplyDamage = 0;
};
ENGINE_JSON_RECORD(SO_GunFlameStats, BRINDLE_SO_GUN_STATS_FIELDS, _timeApplyDamage)

class SO_GunLaserStats : public SO_GunStats {
  public:
    float TimeApplyDamage() const { return _timeApplyDamage; }

    float _timeApplyDamage = 0;
};
ENGINE_JSON_RECORD(SO_GunLaserStats, BRINDLE_SO_GUN_STATS_FIELDS, _timeApplyDamage)

class SO_GunFireBallStats : public SO_GunStats {
  public:
    float TimeApplyDamage() const { return _timeApplyDamage; }
    float Distance() const { return _distance; }  // range of a fireball

    float _timeApplyDamage = 0;
    float _distance = 0;
};
// Both added fields follow the shared list; leaving one out would leave it out of the record while
// its accessor still returned the default 0.
ENGINE_JSON_RECORD(SO_GunFireBallStats, BRINDLE_SO_GUN_STATS_FIELDS, _timeApplyDamage, _distance)

class SO_GunKamePowerStats : public SO_GunStats {
  public:
    float ChargeTime() const { return _chargeTime; }  // seconds to a full charge

    float _chargeTime = 0;
};
ENGINE_JSON_RECORD(SO_GunKamePowerStats, BRINDLE_SO_GUN_STATS_FIELDS, _chargeTime)

class SO_GunRocketChaserStats : public SO_GunStats {
  public:
    float RadiusDealDamage() const { return _radiusDealDamage; }

    float _radiusDealDamage = 0;
};
ENGINE_JSON_RECORD(SO_GunRocketChaserStats, BRINDLE_SO_GUN_STATS_FIELDS, _radiusDealDamage)

class SO_GunSplitStats : public SO_GunStats {
  public:
    float DamageSplit() const { return _damageSplit; }  // damage of each fragment

    float _damageSplit = 0;
};
ENGINE_JSON_RECORD(SO_GunSplitStats, BRINDLE_SO_GUN_STATS_FIELDS, _damageSplit)
