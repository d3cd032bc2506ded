#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "stage/map_enums.h"

class Zone;
class BaseUnit;
struct MapData;
struct EnemySpawnData;
struct UnitDieData;

// An enemy template the stage may spawn: the kind id its unit carries and its template path.
struct EnemyTemplateRef {
    int id = 0;
    std::string path;
};

// A campaign stage: its zones crossed left to right, the placed enemies and their coins, the
// camera bounds, and the zone progress that ends the stage. Built from "Map/<stage id>".
class Map : public engine::Component {
  public:
    static constexpr float kFinishStageDelay = 0.5f;
    static constexpr float kFinalKillSlowMotion = 3.5f;
    // Share of the placed enemies that carry coins.
    static constexpr double kCoinCarrierShare = 0.7;

    // Authored.
    std::string stageNameId;
    ControllerType controllerType = ControllerType::Rambo;
    std::vector<engine::Ref<Zone>> mainZones;
    bool isRamboStartOnJet = false;
    engine::Ref<engine::GameObject> jetStartPoint, jetDestination, playerSpawnPoint;
    bool isAutoSpawnEnemy = true;
    float timeAutoSpawn = 5;
    int minLevelAutoSpawn = 1, maxLevelAutoSpawn = 3;
    int enemyPerSpawn = 1;
    std::vector<EnemyTemplateRef> enemyTemplates, enemyAutoSpawnTemplates;
    engine::Ref<engine::GameObject> marginLeft, marginTop, marginRight, marginBottom;
    engine::Ref<engine::GameObject> mapEndPoint, cameraInitialPoint;

    // Run time.
    int previousZoneId = 1;
    int remainingMainUnit = 0;
    std::map<int, int> mainEnemies;  // zone id -> living main units still expected
    std::vector<int> passedZones;

    Map();
    ~Map() override;

    // The stage's placement data for this play: a copy of the cached records, coins assigned.
    const MapData& mapData() const { return *mapData_; }
    MapData& mapData() { return *mapData_; }
    int CurrentZoneId() const { return currentZoneId_; }
    int CoinCompleteStage() const { return coinCompleteStage_; }
    // The number before the first "." of stageNameId (enemy skins, guns, music); 0 for none.
    int MapNumber() const;

    // The whole set-up, in order: default margins, map data, coins, aircraft trigger points,
    // zone 1 current and locked, the UnitDie and EnterZone listeners. Runs once; a second call
    // does nothing.
    void Init();
    void SetDefaultMapMargin() const;
    void LoadMapData();
    void SetCoinDrop();
    void CreateTriggerPoints();
    void CalculateMainUnits();
    void LockCurrentZone();

    // The zone whose id is CurrentZoneId, or none.
    Zone* GetCurrentZone() const;
    // The index of a zone id in mainZones; mainZones.size() when absent.
    size_t GetZoneIndex(int zoneId) const;
    Zone* GetZone(int zoneId) const;
    void AddMainUnitToCurrentZone();

    void OnEnterZone(int zoneId);
    void OnUnitDie(const UnitDieData& data);
    // `lastDead` is the unit whose death cleared the zone, none when it cleared on entry.
    void OnCurrentZoneClear(BaseUnit* lastDead);
    // Deactivates the registered enemies left behind off-screen.
    void ClearUnitPreviousZones();

    // The campaign mode's coin assignment over records: k = round-half-even(0.7 × n) of them
    // pay; main units first (at least 1 coin each), then k' random others. Writes `bounty`.
    static void AssignCoins(std::vector<EnemySpawnData>& records, int coinDrop);

  private:
    std::unique_ptr<MapData> mapData_;
    int currentZoneId_ = 1;
    int coinCompleteStage_ = 0;
    bool initialised_ = false;
};
