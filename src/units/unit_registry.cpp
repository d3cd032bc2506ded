/*
 * Keeps an ordered list of object and unit pairs and answers lookups on it, from an object or from
 * a collider by way of its tags. Lookups scan the list by object address. The calls that act on
 * many units work from a copy, because what they call may change the list.
 */
#include "units/unit_registry.h"

#include <algorithm>

#include "framework/static_value.h"

namespace sv = framework::StaticValue;

std::vector<UnitRegistry::Entry>::const_iterator UnitRegistry::Find(
    const engine::GameObject& object) const {
    return std::find_if(activeUnits_.begin(), activeUnits_.end(),
                        [&](const Entry& e) { return e.first == &object; });
}

void UnitRegistry::AddUnit(engine::GameObject& object, BaseUnit& unit) {
    // Entries whose object or unit is gone are swept only here, so the other methods must allow
    // for empty references.
    std::erase_if(activeUnits_, [](const Entry& e) { return !e.first || !e.second; });
    if (auto it = Find(object); it != activeUnits_.end()) {
        // Find yields a const iterator, so the write goes through an index. Replacing in place
        // keeps the entry's position in the order.
        activeUnits_[static_cast<size_t>(it - activeUnits_.begin())].second =
            engine::Ref<BaseUnit>(unit);
        return;
    }
    activeUnits_.emplace_back(engine::Ref<engine::GameObject>(object), engine::Ref<BaseUnit>(unit));
}

void UnitRegistry::RemoveUnit(const engine::GameObject& object) {
    if (auto it = Find(object); it != activeUnits_.end()) activeUnits_.erase(it);
}

BaseUnit* UnitRegistry::GetUnit(const engine::GameObject& object) const {
    auto it = Find(object);
    return it == activeUnits_.end() ? nullptr : it->second.Get();
}

BaseUnit* UnitRegistry::GetUnit(const engine::Collider2D& collider) const {
    engine::GameObject& own = collider.gameObject();
    // The collider's own tag is tested before the root's, so a body part gives its own unit, or
    // null if it has none registered, and never falls back to the root's.
    if (own.CompareTag(sv::TAG_ENEMY_BODY_PART) || own.CompareTag(sv::TAG_DESTRUCTIBLE_OBSTACLE))
        return GetUnit(own);
    const engine::GameObject& root = own.transform().Root().gameObject();
    if (root.CompareTag(sv::TAG_ENEMY) || root.CompareTag(sv::TAG_PLAYER)) return GetUnit(root);
    return nullptr;
}

std::vector<BaseUnit*> UnitRegistry::Units() const {
    std::vector<BaseUnit*> out;
    for (const Entry& e : activeUnits_)
        if (e.first && e.second) out.push_back(e.second.Get());
    return out;
}

void UnitRegistry::SetActiveAllUnits(bool enabled) {
    const std::vector<Entry> copy = activeUnits_;
    for (const Entry& e : copy)
        if (BaseUnit* unit = e.second.Get(); unit && !unit->IsRubberBoat())
            unit->SetEnabled(enabled);
}

void UnitRegistry::DeactiveEnemies() {
    const std::vector<Entry> copy = activeUnits_;
    for (const Entry& e : copy) {
        BaseUnit* unit = e.second.Get();
        if (unit && unit->IsEnemy()) unit->Deactive();
    }
}

void UnitRegistry::KillUnitsBelow(float y) {
    // Collected first: a unit that falls out leaves the registry.
    std::vector<engine::Ref<BaseUnit>> fallen;
    // The test is strict: a unit exactly at y stays.
    for (BaseUnit* unit : Units())
        if (!unit->isDead && unit->transform().Position().y < y) fallen.emplace_back(*unit);
    // Each reference is read again, since one unit's fall may have destroyed another.
    for (const engine::Ref<BaseUnit>& unit : fallen)
        if (BaseUnit* u = unit.Get()) u->FallOutOfWorld();
}
