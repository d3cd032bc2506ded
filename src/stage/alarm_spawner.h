#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "framework/static_value.h"

class BaseEnemy;
struct UnitDieData;

// What a military base and a lab door share: on alarm a door opens, an alarm sounds, and
// enemies come out one every `timeBetweenSpawn` seconds (sooner, 1 s after a kill) until
// `totalUnits` have come; then it switches itself off. Spawns only in campaign mode.
class AlarmSpawner : public engine::Component {
  public:
    static constexpr float kArrivalTolerance = 0.1f;
    static constexpr float kRespawnAfterKill = 1;

    int totalUnits = 5;
    int minLevel = 1, maxLevel = 5;
    float timeBetweenSpawn = 3;
    float doorMoveSpeed = 1;
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
    std::vector<int> enemyTemplates;  // enemy kind ids
    std::string soundAlarm = framework::StaticValue::SOUND_SFX_MILITARY_ALARM;

    int unitSpawned = 0;
    int bountyPerUnit = 0;
    bool isAlarm = false;
    bool isOpeningDoor = false;

    void Start() override;
    void Update() override;
    void OnAlarm();
    void SpawnUnit();

  protected:
    // The moving door and where it stops.
    virtual engine::Transform* Door() = 0;
    virtual engine::Vec2 DoorDestination() const = 0;
    // Each frame the door moves, after the step.
    virtual void OnDoorMoved(engine::Vec2 /*position*/) {}
    // Hides what raised the alarm.
    virtual void HideSensor() = 0;

  private:
    engine::Routine AlarmLoop(float interval);
    void SwitchOff();
    void OnUnitDie(const UnitDieData& data);

    std::vector<engine::Ref<BaseEnemy>> activeUnits_;
};
