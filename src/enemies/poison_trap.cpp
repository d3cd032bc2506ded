#include "enemies/poison_trap.h"

#include <algorithm>

#include "enemies/base_boss.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/pooling_controller.h"

void PoisonTrap::Awake() {
    if (!col) col = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    if (listening_) return;
    listening_ = true;
    framework::RegisterListener<framework::EventID::UnitDie>(*this, [this](const UnitDieData& d) {
        if (BaseUnit* unit = d.unit.Get(); unit && Holds(*unit)) Release(*unit);
    });
}

ModifierData PoisonTrap::Slow() const {
    return {StatsType::MoveSpeed, ModifierType::AddPercentBase, -slowPercent};
}

bool PoisonTrap::Holds(const BaseUnit& unit) const {
    return std::any_of(victims.begin(), victims.end(),
                       [&](const engine::Ref<BaseUnit>& v) { return v.Get() == &unit; });
}

bool PoisonTrap::HeldElsewhere(const BaseUnit& unit) const {
    for (const PoisonTrap* other : scene().FindObjectsOfType<PoisonTrap>())
        if (other != this && other->isActive && other->Holds(unit)) return true;
    return false;
}

void PoisonTrap::Active(engine::Vec2 position) {
    transform().SetPosition(position);
    timeOut = 0;
    lastTimeDealDamage = engine::Time::time();
    isActive = true;
    gameObject().SetActive(true);
}

void PoisonTrap::Update() {
    if (!isActive) return;
    timeOut += engine::Time::deltaTime();
    if (timeOut >= lifeTime) {
        Deactive();
        return;
    }
    const float now = engine::Time::time();
    if (now - lastTimeDealDamage > timeApplyDamage) {
        lastTimeDealDamage = now;
        DealDamage();
    }
}

void PoisonTrap::DealDamage() {
    const std::vector<engine::Ref<BaseUnit>> current = victims;
    for (const engine::Ref<BaseUnit>& v : current)
        if (BaseUnit* unit = v.Get(); unit && !unit->isDead) unit->TakeDamage(damage);
}

void PoisonTrap::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isActive) return;
    BaseUnit* unit = HeroBehind(other);
    if (!unit || unit->isDead) return;
    for (size_t i = 0; i < victims.size(); ++i)
        if (victims[i].Get() == unit) {
            ++contacts_[i];
            return;
        }
    const bool slowed = HeldElsewhere(*unit);
    victims.emplace_back(*unit);
    contacts_.push_back(1);
    if (!slowed) {
        unit->AddModifier(Slow());
        unit->ReloadStats();
    }
}

void PoisonTrap::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = HeroBehind(other);
    if (!unit) return;
    for (size_t i = 0; i < victims.size(); ++i)
        if (victims[i].Get() == unit && --contacts_[i] <= 0) {
            Release(*unit);
            return;
        }
}

void PoisonTrap::Release(BaseUnit& unit) {
    for (size_t i = 0; i < victims.size(); ++i)
        if (victims[i].Get() == &unit) {
            victims.erase(victims.begin() + static_cast<std::ptrdiff_t>(i));
            contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (!HeldElsewhere(unit)) {
        unit.RemoveModifier(Slow());
        unit.ReloadStats();
    }
}

void PoisonTrap::AdjustSlow(bool isSlow) {
    for (const engine::Ref<BaseUnit>& v : victims) {
        BaseUnit* unit = v.Get();
        if (!unit || HeldElsewhere(*unit)) continue;
        if (isSlow)
            unit->AddModifier(Slow());
        else
            unit->RemoveModifier(Slow());
        unit->ReloadStats();
    }
}

void PoisonTrap::Deactive() {
    if (!isActive) return;
    isActive = false;
    AdjustSlow(false);
    victims.clear();
    contacts_.clear();
    framework::PoolingController::Instance()->Store(framework::PoolKind::PoisonTrap, gameObject());
}
