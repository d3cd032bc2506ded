/*
 * Holds a unit's live numbers: the asset's values are copied in as a block, then single stats are
 * changed through Field, which maps a StatsType to its member. Init has to come first to supply
 * the asset. Later resets leave hp alone, so lost hit points stay lost, and hp may exceed maxHp.
 */
#include "units/unit_stats.h"

#include <algorithm>
#include <limits>

void UnitStats::Init(std::shared_ptr<const SO_BaseUnitStats> asset) {
    baseStats = std::move(asset);
    ResetToBaseStats();
    hp = maxHp;
}

void UnitStats::ResetToBaseStats() {
    // An empty asset stands in for a missing one. Values are copied without the floors of
    // SetStats, so a base move speed of 0 stays 0.
    const SO_BaseUnitStats none;
    const SO_BaseUnitStats& s = baseStats ? *baseStats : none;
    maxHp = s.HP();
    damage = s.Damage();
    attackTimePerSecond = s.AttackTimePerSecond();
    criticalRate = s.CriticalRate();
    criticalDamageBonus = s.CriticalDamageBonus();
    moveSpeed = s.MoveSpeed();
}

float* UnitStats::Field(StatsType type) {
    switch (type) {
        case StatsType::Damage:
            return &damage;
        case StatsType::Hp:
            return &hp;
        case StatsType::MaxHp:
            return &maxHp;
        case StatsType::MoveSpeed:
            return &moveSpeed;
        case StatsType::AttackTimePerSecond:
            return &attackTimePerSecond;
        case StatsType::CriticalRate:
            return &criticalRate;
        case StatsType::CriticalDamageBonus:
            return &criticalDamageBonus;
    }
    return nullptr;
}

float UnitStats::Get(StatsType type) const {
    const float* f = const_cast<UnitStats*>(this)->Field(type);
    return f ? *f : 0.0f;
}

// A move speed of 1 adjusted by -0.9 ends at 0.2, not 0.1; hp 3 adjusted by -5 ends at 0. An
// unknown type changes nothing.
void UnitStats::SetStats(float value, StatsType type) {
    float* f = Field(type);
    if (!f) return;
    *f = std::max(value, type == StatsType::MoveSpeed ? kMinMoveSpeed : 0.0f);
}

void UnitStats::AdjustStats(float value, StatsType type) {
    if (const float* f = Field(type)) SetStats(*f + value, type);
}

float UnitStats::AttackRate() const {
    // Four attacks a second give 0.25 seconds; the check avoids dividing by zero.
    return CanAttack() ? 1.0f / attackTimePerSecond : std::numeric_limits<float>::infinity();
}
