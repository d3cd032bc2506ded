#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class BaseSpawnLocation;

// A survival arena: its camera bounds, where the hero starts, and the spawn locations where the
// waves come in. Built from a Tiled map under "Map/Survival/".
class MapSurvival : public engine::Component {
  public:
    // How far below the camera's lower bound falling units die.
    static constexpr float kKillPlaneDepth = 4;

    // Authored.
    engine::Ref<engine::GameObject> marginLeft, marginTop, marginRight, marginBottom;
    engine::Ref<engine::GameObject> playerSpawnPoint, cameraInitialPoint;
    // Where a boss of a wave takes its stand; a boss that needs more points (minion gates, traps)
    // finds them in the arena's "Boss Points" layer.
    engine::Ref<engine::GameObject> bossBasePoint;
    std::vector<engine::Ref<BaseSpawnLocation>> locations;

    // Numbers the locations by their index and sets the camera's bounds from the margins.
    void Init();
    // The ids of the locations that can take the kind now.
    std::vector<int> GetLocationCanSpawnUnit(int kind) const;
    // Queues the kind at the location with the wave's level range; an unknown id does nothing.
    void AddUnitToSpawnLocation(int kind, int locationId, int minLevel, int maxLevel);
    // Every location with a queue that is not spawning starts its routine.
    void Spawn();
    // Every location forgets its queue and stops bringing units in (the run or wave is over).
    void StopSpawning();

    engine::Vec2 PlayerSpawnPosition() const;
    engine::Vec2 BossBasePosition(engine::Vec2 fallback) const;
    // Units below the kill plane die and count as kills, so a wave never waits for them.
    void Update() override;

  private:
    float KillPlaneY() const;
};
