#pragma once

#include <vector>

#include "stage/hero_trigger.h"

class BaseEnemy;
struct UnitDieData;

// Brings in a helicopter that closes the view between two walls until it is shot down. It is a
// main unit of the current zone.
class TriggerPointHelicopter : public HeroTrigger {
  public:
    static constexpr int kHelicopterId = 100;

    int helicopterTemplate = kHelicopterId;  // enemy kind id
    engine::Ref<engine::GameObject> wallStart, wallEnd;
    int levelInNormal = 1;
    bool isFinalBoss = false;

    void Awake() override;

  protected:
    void OnHeroEnter() override;

  private:
    void Lock();
    void SetWallsActive(bool active);
    void OnUnitDie(const UnitDieData& data);

    std::vector<engine::Ref<BaseEnemy>> activeUnits_;
};
