#include "enemies/enemy_sensor.h"

#include "enemies/base_enemy.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"

void EnemySensor::Awake() {
    if (!col) col = engine::Ref<engine::CircleCollider2D>(GetComponent<engine::CircleCollider2D>());
    // The nearest enemy above: fresh copies wake under a pool group, not at the scene root.
    if (!owner) owner = engine::Ref<BaseEnemy>(gameObject().GetComponentInParent<BaseEnemy>());
}

float EnemySensor::Radius() const {
    const engine::CircleCollider2D* circle = col.Get();
    return circle ? circle->Radius() : 0;
}

void EnemySensor::SetRadius(float radius) {
    if (engine::CircleCollider2D* circle = col.Get()) circle->SetRadius(radius);
}

BaseUnit* EnemySensor::HeroBehind(const engine::Collider2D& other) const {
    const BaseEnemy* enemy = owner.Get();
    const UnitRegistry* units = UnitRegistry::TryInstance();
    if (!enemy || enemy->isDead || !units) return nullptr;
    const engine::GameObject& root = other.transform().Root().gameObject();
    if (!root.CompareTag(framework::StaticValue::TAG_PLAYER)) return nullptr;
    return units->GetUnit(root);
}

void EnemySensor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (BaseUnit* unit = HeroBehind(other)) OnUnitIn(*owner, *unit);
}

void EnemySensor::OnTriggerExit2D(engine::Collider2D& other) {
    if (BaseUnit* unit = HeroBehind(other)) OnUnitOut(*owner, *unit);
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
