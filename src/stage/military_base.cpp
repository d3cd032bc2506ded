/*
 * Adds doors and sensors to the shared alarm spawner. A sensor raises the alarm, and the overrides
 * tell the spawner where the door goes and how to switch the sensor off.
 */
#include "stage/military_base.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

void MilitaryBase::Start() {
    AlarmSpawner::Start();
    pointHideHalfDoor_ = DoorDestination() + engine::Vec2{0, -kHalfDoorDrop};
}

engine::Vec2 MilitaryBase::DoorDestination() const {
    // Without a marker the door's own position is the target.
    if (doorDestination) return doorDestination->transform().Position();
    return door ? door->transform().Position() : transform().Position();
}

void MilitaryBase::OnDoorMoved(engine::Vec2 position) {
    if (halfTopDoor && std::fabs(position.y - pointHideHalfDoor_.y) <= kHalfDoorTolerance)
        halfTopDoor->SetActive(false);
}

void MilitaryBase::HideSensor() {
    if (sensor) sensor->SetActive(false);
}

void MilitaryBaseSensor::OnHeroEnter() {
    if (MilitaryBase* base = office.Get()) base->OnAlarm();
}

void LabDoorSpawnEnemy::Awake() {
    // Fixed before the door moves: it is its own door, so a target taken from its current position
    // would climb with it.
    destination_ = transform().Position() + engine::Vec2{0, kRise};
}

void LabDoorSpawnEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isAlarm && unitSpawned == 0 && HeroTrigger::IsHero(other)) OnAlarm();
}

void LabDoorSpawnEnemy::HideSensor() {
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>())
        if (collider->IsTrigger()) collider->SetEnabled(false);
}
