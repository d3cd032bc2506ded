#pragma once

#include "stage/alarm_spawner.h"
#include "stage/hero_trigger.h"

// An office whose alarm goes off when the hero comes near: its door slides open (hiding the
// upper half door on the way) and soldiers come out of the spawn points.
class MilitaryBase : public AlarmSpawner {
  public:
    static constexpr float kHalfDoorDrop = 0.76f;
    static constexpr float kHalfDoorTolerance = 0.05f;

    engine::Ref<engine::GameObject> door, doorDestination, halfTopDoor, sensor;

    void Start() override;

  protected:
    engine::Transform* Door() override { return door ? &door->transform() : nullptr; }
    engine::Vec2 DoorDestination() const override;
    void OnDoorMoved(engine::Vec2 position) override;
    void HideSensor() override;

  private:
    engine::Vec2 pointHideHalfDoor_;
};

// The base's sensor (a circle): raises its office's alarm on the hero's first visit.
class MilitaryBaseSensor : public HeroTrigger {
  public:
    engine::Ref<MilitaryBase> office;

  protected:
    void OnHeroEnter() override;
};

// A lab door that is itself the door: on the hero's approach (its own circle sensor) it rises
// 1.36 units and mutants come out.
class LabDoorSpawnEnemy : public AlarmSpawner {
  public:
    static constexpr float kRise = 1.36f;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    engine::Transform* Door() override { return &transform(); }
    engine::Vec2 DoorDestination() const override { return destination_; }
    void HideSensor() override;

  private:
    engine::Vec2 destination_;
};
