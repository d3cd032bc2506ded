#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "framework/event_payload.h"
#include "units/unit_enums.h"

class BaseUnit;

// One effect carried by a hit. `damage` is a percentage or an amount depending on the type.
struct DebuffData {
    DebuffData() = default;
    DebuffData(DebuffType t, float d, float dmg) : type(t), duration(d), damage(dmg) {}

    DebuffType type = DebuffType::None;
    float duration = 0;
    float damage = 0;
};

// One hit, built by the attacker and handed to each victim by value: a victim's adjustments
// (the bonus against healthy units, a reflection's zeroing) stay on its own copy.
// The attacker is a weak reference: a hit whose attacker has been destroyed reads as one from a
// dead attacker and is ignored.
struct AttackData {
    AttackData() = default;
    AttackData(BaseUnit* attacker, float damage, float radiusDealDamage = 0,
               bool isCritical = false, WeaponType weapon = WeaponType::NormalGun,
               int weaponId = -1, std::vector<DebuffData> debuffs = {});

    engine::Ref<BaseUnit> attacker;
    WeaponType weapon = WeaponType::NormalGun;
    std::vector<DebuffData> debuffs;  // empty: none
    float damage = 0;
    float radiusDealDamage = 0;
    bool isCritical = false;
    int weaponId = -1;
};

// Payload of EventID::UnitDie: the unit that died and the hit that killed it (none when the
// kill came from a bare damage amount).
struct UnitDieData {
    engine::Ref<BaseUnit> unit;
    std::optional<AttackData> attackData;
};

FRAMEWORK_EVENT_PAYLOAD(UnitDie, UnitDieData);
FRAMEWORK_EVENT_PAYLOAD(EnemyShootHitPlayer, AttackData);  // an enemy bullet hit the hero
