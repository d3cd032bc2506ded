/*
 * Keeps a count of overlapping colliders for each enemy and tells the hero when the first one
 * enters and the last one leaves. Enter and exit pass through the same filter, which maps a
 * collider to its unit. Disabling the zone reports the enemies still listed as gone and empties
 * the list.
 */
#include "units/rambo_melee_zone.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "units/rambo.h"
#include "units/unit_registry.h"

BaseUnit* RamboMeleeZone::EnemyOf(const engine::Collider2D& collider) const {
    // Enemy hit shapes are triggers (for bullets); any other trigger (detection circles, zones)
    // is not a body.
    if (collider.IsTrigger() && collider.gameObject().Layer() != framework::GameLayers::BODY_ENEMY)
        return nullptr;
    // Tag and unit are looked up on the root, so different colliders of one enemy lead to the same
    // unit.
    engine::GameObject& root = collider.transform().Root().gameObject();
    const UnitRegistry* units = UnitRegistry::TryInstance();
    if (!root.CompareTag(framework::StaticValue::TAG_ENEMY) || !units) return nullptr;
    BaseUnit* unit = units->GetUnit(root);
    return unit && unit->IsEffectMeleeWeapon() ? unit : nullptr;
}

void RamboMeleeZone::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = EnemyOf(other);
    Rambo* owner = owner_.Get();
    if (!unit || !owner) return;
    // Entries whose reference has become empty are dropped before the search.
    std::erase_if(inside_, [](const auto& e) { return !e.first; });
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [&](const auto& e) { return e.first == unit; });
    if (it != inside_.end()) {
        ++it->second;
        return;
    }
    inside_.emplace_back(engine::Ref<BaseUnit>(unit), 1);
    owner->AddNearbyEnemy(*unit);
}

void RamboMeleeZone::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = EnemyOf(other);
    if (!unit) return;
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [&](const auto& e) { return e.first == unit; });
    // A count of 2 falls to 1 and stops here; a count of 1 reaches 0 and the enemy is removed. An
    // exit without a recorded entry is ignored.
    if (it == inside_.end() || --it->second > 0) return;
    inside_.erase(it);
    if (Rambo* owner = owner_.Get()) owner->RemoveNearbyEnemy(*unit);
}

void RamboMeleeZone::OnDisable() {
    if (Rambo* owner = owner_.Get())
        for (const auto& e : inside_)
            if (BaseUnit* unit = e.first.Get()) owner->RemoveNearbyEnemy(*unit);
    inside_.clear();
}
