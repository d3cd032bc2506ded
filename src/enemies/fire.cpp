/*
 * Runs a flame zone that slows heroes touching it and damages them at intervals. Active loads the
 * tuning from the owning enemy and opens the zone; trigger enters and exits then keep two lists in
 * step, contacts_ counting touching shapes per unit and victims holding the units that Update's
 * damage ticks hit. The slow in force is kept in appliedSlow_, so lifting it uses the same
 * modifier that was added. Deactive and OnDisable both lift it and empty the lists.
 */
#include "enemies/fire.h"

#include <algorithm>

#include "enemies/enemy_fire.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"

void Fire::Awake() {
    if (!aud) aud = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (!col) col = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    if (!owner) owner = engine::Ref<EnemyFire>(gameObject().GetComponentInParent<EnemyFire>());
}

void Fire::Active() {
    if (isActive) return;
    // With no owner or no stats asset, the previous interval and slow stay in use.
    if (const EnemyFire* enemy = owner.Get())
        if (const SO_EnemyFireStats* asset = enemy->FireStats()) {
            timeApplyDamage = asset->TimeApplyDamage();
            // The asset gives percent points: 30 becomes 0.3, which SlowModifier negates to -0.3.
            // The clamp keeps a slow from becoming a speed-up or exceeding 100%.
            slowPercent = std::clamp(asset->SlowPercent() / 100, 0.0f, 1.0f);
        }
    gameObject().SetActive(true);
    timeOut = 0;
    isActive = true;
    if (engine::AudioSource* source = aud.Get()) {
        // Looked up on first use: the template names the clip after creation.
        if (!source->Clip())
            if (auto* sounds = framework::SoundManager::Instance()) {
                source->SetClip(sounds->GetAudioClip(soundFire));
                source->SetLoop(true);
            }
        source->Play();
    }
}

void Fire::Deactive() {
    // Must come before the clear, since it walks victims to find whose slow to lift.
    AdjustSlow(false);
    victims.clear();
    contacts_.clear();
    isActive = false;
    if (engine::AudioSource* source = aud.Get()) source->Stop();
    gameObject().SetActive(false);
}

void Fire::OnDisable() {
    // Put away with its enemy, or hidden: nobody keeps its slow.
    AdjustSlow(false);
    victims.clear();
    contacts_.clear();
    isActive = false;
}

ModifierData Fire::SlowModifier() const {
    return ModifierData(StatsType::MoveSpeed, ModifierType::AddPercentBase, -slowPercent);
}

void Fire::Slow(BaseUnit& unit, bool isSlow) const {
    if (isSlow)
        unit.AddModifier(appliedSlow_);
    else
        unit.RemoveModifier(appliedSlow_);
    unit.ReloadStats();
}

void Fire::AdjustSlow(bool isSlow) {
    if (isSlow) appliedSlow_ = SlowModifier();
    for (const auto& victim : victims)
        if (BaseUnit* unit = victim.Get()) Slow(*unit, isSlow);
}

BaseUnit* Fire::HeroBehind(const engine::Collider2D& other) const {
    const UnitRegistry* units = UnitRegistry::TryInstance();
    // Colliders may sit on child objects, so going through the root maps each of a hero's shapes
    // to the same unit.
    const engine::GameObject& root = other.transform().Root().gameObject();
    if (!units || !root.CompareTag(framework::StaticValue::TAG_PLAYER)) return nullptr;
    return units->GetUnit(root);
}

void Fire::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isActive) return;
    BaseUnit* unit = HeroBehind(other);
    if (!unit) return;
    auto it = std::find_if(contacts_.begin(), contacts_.end(),
                           [&](const Contact& c) { return c.unit == unit; });
    // A hero with two colliders counts 1, then 2, and is slowed once; the slow ends when the
    // second one leaves.
    if (it != contacts_.end()) {
        ++it->shapes;
        return;
    }
    contacts_.push_back({engine::Ref<BaseUnit>(*unit), 1});
    victims.emplace_back(*unit);
    appliedSlow_ = SlowModifier();
    Slow(*unit, true);
}

void Fire::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = HeroBehind(other);
    if (!unit) return;
    auto it = std::find_if(contacts_.begin(), contacts_.end(),
                           [&](const Contact& c) { return c.unit == unit; });
    // An exit with no recorded enter, such as after the lists were cleared, is ignored.
    if (it == contacts_.end() || --it->shapes > 0) return;
    contacts_.erase(it);
    if (std::erase_if(victims, [&](const engine::Ref<BaseUnit>& v) { return v == unit; }) > 0)
        Slow(*unit, false);
}

void Fire::Update() {
    if (!isActive) return;
    timeOut += engine::Time::deltaTime();
    const float now = engine::Time::time();
    if (now - lastTimeDealDamage > timeApplyDamage) {
        // The timer restarts even with no victims, so a hero stepping in may wait up to a full
        // interval for the first hit.
        lastTimeDealDamage = now;
        DealDamage();
    }
}

void Fire::DealDamage() {
    EnemyFire* enemy = owner.Get();
    if (!enemy || victims.empty()) return;
    const float damage = enemy->baseStats ? enemy->baseStats->Damage() : 0;
    const std::vector<engine::Ref<BaseUnit>> burning = victims;  // a death may change the list
    for (const auto& victim : burning)
        if (BaseUnit* unit = victim.Get())
            unit->TakeDamage(AttackData(enemy, damage, 0, false, WeaponType::NormalGun, -1));
}
