/*
 * Adds a weapon's numbers to its wielder's stats and plays a random attack sound.
 */
#include "weapons/base_weapon.h"

#include "engine/util/random.h"
#include "framework/sound_manager.h"
#include "units/base_unit.h"

void BaseWeapon::ApplyOptions(BaseUnit& unit) {
    // Must come first, since it fills the four fields added below. Each call adds them again, so
    // the unit's stats should be reset between calls.
    Init(level);
    unit.stats.AdjustStats(damage, StatsType::Damage);
    unit.stats.AdjustStats(attackTimePerSecond, StatsType::AttackTimePerSecond);
    unit.stats.AdjustStats(criticalRate, StatsType::CriticalRate);
    unit.stats.AdjustStats(criticalDamageBonus, StatsType::CriticalDamageBonus);
}

const std::string* BaseWeapon::PickAttackSound() const {
    if (attackSounds.empty()) return nullptr;
    return &engine::Random::Pick(attackSounds);
}

void BaseWeapon::PlaySoundAttack() {
    const std::string* clip = PickAttackSound();
    if (!clip) return;
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(*clip);
}
