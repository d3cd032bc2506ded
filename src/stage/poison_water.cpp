/*
 * Keeps a list of the units in the water and hurts them on one shared timer. Trigger entries and
 * exits count each unit's overlapping shapes; the last exit or a death takes it off the list.
 * Update drops units that no longer exist, then runs DealDamage once the interval has passed.
 */
#include "stage/poison_water.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/attack_data.h"
#include "units/unit_registry.h"

namespace sv = framework::StaticValue;

void PoisonWater::Awake() {
    if (!col) col = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    framework::RegisterListener<framework::EventID::UnitDie>(
        *this, [this](const UnitDieData& record) { OnUnitDie(record); });
}

BaseUnit* PoisonWater::UnitOf(const engine::Collider2D& other) {
    // Tag and registry are checked on the topmost object, so a collider on a child still leads to
    // its unit.
    const engine::GameObject& root = other.transform().Root().gameObject();
    if (!root.CompareTag(sv::TAG_PLAYER) && !root.CompareTag(sv::TAG_ENEMY)) return nullptr;
    const UnitRegistry* units = UnitRegistry::TryInstance();
    return units ? units->GetUnit(root) : nullptr;
}

std::vector<PoisonWater::Victim>::const_iterator PoisonWater::Find(const BaseUnit& unit) const {
    return std::find_if(victims_.begin(), victims_.end(),
                        [&](const Victim& v) { return v.unit.Get() == &unit; });
}

void PoisonWater::Forget(const BaseUnit& unit) {
    std::erase_if(victims_, [&](const Victim& v) { return !v.unit || v.unit.Get() == &unit; });
}

void PoisonWater::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = UnitOf(other);
    if (!unit || unit->isDead || unit->isOnVehicle) return;
    // Find returns a const iterator, so the count is raised through its index. A unit with two
    // shapes goes to 2 without a second splash and stays listed until both have left.
    if (auto it = Find(*unit); it != victims_.end())
        ++victims_[static_cast<size_t>(it - victims_.begin())].shapes;
    else
        victims_.push_back({engine::Ref<BaseUnit>(*unit), 1}), Splash();
}

void PoisonWater::Splash() {
    if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(sv::SOUND_SFX_TRIGGER_WATER);
}

void PoisonWater::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = UnitOf(other);
    if (!unit) return;
    // A unit already forgotten at its death is not found here, so its late exits change nothing.
    if (auto it = Find(*unit); it != victims_.end())
        if (--victims_[static_cast<size_t>(it - victims_.begin())].shapes <= 0) Forget(*unit);
}

void PoisonWater::OnUnitDie(const UnitDieData& record) {
    if (const BaseUnit* unit = record.unit.Get()) Forget(*unit);
}

void PoisonWater::Update() {
    std::erase_if(victims_, [](const Victim& v) { return !v.unit; });
    if (victims_.empty()) return;
    const float now = engine::Time::time();
    // The timer belongs to the pool, not to the victim: with 0.5 s and a last tick at 10.0, a unit
    // entering at 10.4 is hit just after 10.5.
    if (now - lastTimeDealDamage <= timeApplyDamage) return;
    lastTimeDealDamage = now;
    DealDamage();
}

void PoisonWater::DealDamage() {
    // A victim may die of the tick and leave the list: walk a copy.
    const std::vector<Victim> copy = victims_;
    for (const Victim& v : copy)
        if (BaseUnit* unit = v.unit.Get(); unit && !unit->isDead) unit->TakeDamage(damagePerSecond);
}
