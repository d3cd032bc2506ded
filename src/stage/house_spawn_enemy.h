#pragma once

#include <vector>

#include "engine/core/component.h"
#include "stage/hero_trigger.h"

class BaseEnemy;
struct UnitDieData;

// A house whose door rises when the hero comes near and lets out `totalUnits` enemies one by
// one; they walk out to a spot in front of it before they fight. Killing them all lifts the
// camera's top bound again; a final house ends the stage.
class HouseSpawnEnemy : public engine::Component {
  public:
    static constexpr float kDoorRise = 1.4f;
    static constexpr float kDoorRiseTime = 1.5f;
    static constexpr float kFinalSlowMotion = 3.5f;

    bool isFinalHouse = false;
    engine::Ref<engine::GameObject> lockPointTop, spawnPoint, mostLeftPoint, mostRightPoint, door;
    int totalUnits = 5;
    int levelUnit = 3;
    float timeDelaySpawn = 1;
    std::vector<int> enemyTemplates;  // enemy kind ids

    bool isActive = false;
    int remainingUnits = 0;
    int bountyPerUnit = 0;

    void Start() override;
    void Open();

  private:
    engine::Routine SpawnUnits();
    void Spawn(int level);
    void OnUnitDie(const UnitDieData& data);

    std::vector<engine::Ref<BaseEnemy>> activeUnits_;
};

// The house's sensor (a circle on a child object): opens the house on the hero's first visit.
class HouseSpawnEnemySensor : public HeroTrigger {
  protected:
    void OnHeroEnter() override;
};
