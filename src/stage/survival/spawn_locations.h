#pragma once

#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

class BaseEnemy;

// The kinds of unit a survival wave is made of, by id class: below 100 soldiers, 100 to 999
// vehicles, 1000 and above bosses.
namespace SurvivalUnitClass {
inline bool IsSoldier(int kind) {
    return kind < 100;
}
inline bool IsVehicle(int kind) {
    return kind >= 100 && kind < 1000;
}
inline bool IsBoss(int kind) {
    return kind >= 1000;
}
}  // namespace SurvivalUnitClass

// A place of a survival arena where the wave's units come in. The mode queues kinds at a
// location that can take them, then asks the arena to spawn: each location with a queue runs
// its routine once over the queue, levels drawn within the range it was given.
class BaseSpawnLocation : public engine::Component {
  public:
    static constexpr float kDefaultDelaySpawn = 0.75f;
    // An enemy that comes in by itself sees the hero anywhere in the arena.
    static constexpr float kFarSensorRadius = 30;
    // Share of the soldiers (in percent) that walk about; knife, monkey and fire kinds always do.
    static constexpr float kMovingChance = 30;
    static constexpr float kRunPassAreaChance = 50;
    // How far from the spawn point a walking unit stops, either way.
    static constexpr float kSpreadX = 2;

    // Authored.
    int id = 0;  // index in the arena's list, set by MapSurvival::Init
    int minLevelUnit = 1, maxLevelUnit = 3;
    engine::Ref<engine::GameObject> spawnPoint;
    std::vector<int> noSpawnTypes;  // kinds refused here, besides those the kind never takes
    float delaySpawn = kDefaultDelaySpawn;

    // Run time.
    bool isSpawning = false;
    std::deque<int> spawnUnits;  // kinds waiting, in order

    // Not spawning, and the kind is one this location takes.
    bool CanTake(int kind) const;
    // Not spawning and something waits.
    bool CanSpawn() const { return !isSpawning && !spawnUnits.empty(); }
    void AddUnit(int kind, int minLevel, int maxLevel);
    // Runs the routine over the queue.
    void Spawn();
    // Ends the routine and forgets the queue.
    virtual void Stop();

    void OnDisable() override;

  protected:
    // The kinds this sort of location can bring in at all.
    virtual bool Accepts(int kind) const = 0;
    virtual engine::Routine SpawnRoutine() = 0;

    int DrawLevel() const;
    engine::Vec2 SpawnPosition() const;
    // An activated enemy of the kind at a drawn level, registered with the game controller and
    // reported to the wave (bombers excepted); null (and the wave told) when it cannot be made.
    BaseEnemy* Release(int kind, engine::Vec2 at, bool fadeIn = false);
    // The ordinary soldier set-up: sees the hero anywhere, walks about by chance.
    static void PrepareWalker(BaseEnemy& enemy);
    // A boss takes its place in the arena and goes for the hero.
    void PrepareBoss(BaseEnemy& boss) const;
    // Done with the queue: free again.
    void Finish();
};

// Units walk in from a start point (off the arena's edge) to near the spawn point; bosses come
// in at the spawn point and take the arena's boss point as their base.
class LocationGround final : public BaseSpawnLocation {
  public:
    engine::Ref<engine::GameObject> startPosition;

  protected:
    bool Accepts(int kind) const override;
    engine::Routine SpawnRoutine() override;
};

// A house: its door rises, the soldiers step out one by one, and the door closes again.
class LocationHouse final : public BaseSpawnLocation {
  public:
    static constexpr float kDoorRise = 1.4f;
    static constexpr float kDoorSeconds = 1.5f;

    engine::Ref<engine::GameObject> door, doorClosePosition;

  protected:
    bool Accepts(int kind) const override;
    engine::Routine SpawnRoutine() override;
};

// A lift: the whole queue rides down on the platform, steps off at the bottom, and the
// platform goes back up after a pause.
class LocationElevator final : public BaseSpawnLocation {
  public:
    static constexpr float kSpreadOnPlatform = 1.5f;
    // Riders stand on the platform's top (its shape is half a unit thick).
    static constexpr float kStandAbovePlatform = 0.3f;
    static constexpr float kLowerSeconds = 3;
    static constexpr float kPauseSeconds = 2;
    static constexpr float kRaiseSeconds = 2;

    engine::Ref<engine::GameObject> platform, startPosition, endPosition;
    std::vector<engine::Ref<BaseEnemy>> units;  // riding now

    // Riders step off where they are: they belong to the arena again, not to the platform.
    void Stop() override;

  protected:
    bool Accepts(int kind) const override;
    engine::Routine SpawnRoutine() override;
};

// Helicopters fly in one by one, `delay` apart, each going for the hero.
class LocationHelicopter final : public BaseSpawnLocation {
  public:
    float delay = 3;

  protected:
    bool Accepts(int kind) const override;
    engine::Routine SpawnRoutine() override;
};

// Bombers cross the arena one by one, `delay` apart.
class LocationBombardier final : public BaseSpawnLocation {
  public:
    float delay = 2;
    bool isFromLeft = false;

  protected:
    bool Accepts(int kind) const override;
    engine::Routine SpawnRoutine() override;
};

// Parachutists all drop at once, each over a random spot between the two points.
class LocationParachutist final : public BaseSpawnLocation {
  public:
    engine::Ref<engine::GameObject> mostLeftPoint, mostRightPoint;

  protected:
    bool Accepts(int kind) const override;
    engine::Routine SpawnRoutine() override;
};
