#pragma once

#include <vector>

#include "stage/hero_trigger.h"

// Sends a wave of enemies around a point when the hero walks in.
class TriggerPointSpawnWaveEnemy : public HeroTrigger {
  public:
    static constexpr float kSpread = 5;

    int totalEnemies = 10;
    int minLevel = 1, maxLevel = 3;
    engine::Ref<engine::GameObject> spawnPointCenter;
    std::vector<int> enemyTemplates;  // enemy kind ids

  protected:
    void OnHeroEnter() override;
};

// Switches the campaign's side spawning on (or off) when the hero walks in.
class TriggerPointActiveAutoSpawn : public HeroTrigger {
  public:
    bool isActiveAutoSpawn = true;

  protected:
    void OnHeroEnter() override;
};

// A one-shot switch: the first shape to touch it turns it off; when that is the hero it also
// shows and hides objects and moves the camera's left bound up to a point.
class TriggerLockType2 : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> objShow, objHide;
    engine::Ref<engine::GameObject> cameraMarginPoint;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    bool used_ = false;
};

// A sliding door that opens by itself as the hero comes near (the sensor is a child of the
// door): it rises 2.35 units at 2 units a second and then shows what was behind it.
class LabAutoDoorSensor : public HeroTrigger {
  public:
    static constexpr float kRise = 2.35f;
    static constexpr float kSpeed = 2;

    std::vector<engine::Ref<engine::GameObject>> objectShowWhenOpen;
    bool isOpeningDoor = false;

    void Awake() override;
    void Update() override;

  protected:
    void OnHeroEnter() override;

  private:
    engine::Vec2 doorDestination_;
};
