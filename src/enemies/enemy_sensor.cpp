#include "enemies/enemy_sensor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "enemies/base_enemy.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"

namespace {

// The hero as the detection circles see it in this physics step: the registered player and its
// shapes on the hero's layer and the default layer (the layers that a trigger of the sensor layer
// met), looked up once per step for every sensor of the crowd.
struct HeroInStep {
    engine::Ref<BaseUnit> hero;
    std::vector<engine::Ref<engine::Collider2D>> shapes;
};

const HeroInStep& CurrentHero() {
    static HeroInStep current;
    static uint64_t step = 0;
    if (step == engine::Time::fixedStepSerial()) return current;
    step = engine::Time::fixedStepSerial();
    current = {};
    BaseUnit* hero = UnitRegistry::TryPlayer();
    if (!hero || !hero->gameObject().ActiveInHierarchy() ||
        !hero->transform().Root().gameObject().CompareTag(framework::StaticValue::TAG_PLAYER))
        return current;
    current.hero = engine::Ref<BaseUnit>(*hero);
    for (engine::Collider2D* c : hero->gameObject().GetComponentsInChildren<engine::Collider2D>()) {
        const int layer = c->gameObject().Layer();
        if (layer == framework::GameLayers::PLAYER || layer == framework::GameLayers::DEFAULT)
            current.shapes.emplace_back(*c);
    }
    return current;
}

}  // namespace

void EnemySensor::Awake() {
    // The nearest enemy above: fresh copies wake under a pool group, not at the scene root.
    if (!owner) owner = engine::Ref<BaseEnemy>(gameObject().GetComponentInParent<BaseEnemy>());
}

bool EnemySensor::Touches(const std::vector<engine::Ref<engine::Collider2D>>& shapes) const {
    const engine::Vec2 scale = transform().LossyScale();
    const float radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const engine::Vec2 center = transform().Position();
    return std::any_of(shapes.begin(), shapes.end(),
                       [&](const engine::Ref<engine::Collider2D>& shape) {
                           const engine::Collider2D* c = shape.Get();
                           return c && c->IsSimulated() && c->OverlapCircle(center, radius);
                       });
}

void EnemySensor::FixedUpdate() {
    BaseEnemy* enemy = owner.Get();
    if (!enemy || enemy->isDead) {
        inside_.Reset();  // a dead enemy hears of nobody leaving
        return;
    }
    const HeroInStep& seen = CurrentHero();
    BaseUnit* hero = seen.hero.Get();
    const bool touching = hero && Touches(seen.shapes);
    if (BaseUnit* held = inside_.Get(); held && (!touching || held != hero)) {
        inside_.Reset();
        OnUnitOut(*enemy, *held);
    }
    // The callback above may have hidden this sensor or killed its enemy.
    if (touching && !inside_ && gameObject().ActiveInHierarchy() && !enemy->isDead) {
        inside_ = engine::Ref<BaseUnit>(*hero);
        OnUnitIn(*enemy, *hero);
    }
}

void EnemySensor::OnDisable() {
    inside_.Reset();
}

void FarSensor::OnUnitIn(BaseEnemy& enemy, BaseUnit& unit) {
    enemy.OnUnitGetInFarSensor(unit);
}

void FarSensor::OnUnitOut(BaseEnemy& enemy, BaseUnit& unit) {
    enemy.OnUnitGetOutFarSensor(unit);
}

void NearSensor::OnUnitIn(BaseEnemy& enemy, BaseUnit& unit) {
    enemy.OnUnitGetInNearSensor(unit);
}

void NearSensor::OnUnitOut(BaseEnemy& enemy, BaseUnit& unit) {
    enemy.OnUnitGetOutNearSensor(unit);
}
