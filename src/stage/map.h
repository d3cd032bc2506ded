#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "stage/map_enums.h"

class Zone;
class BaseUnit;
class BaseEnemy;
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
    // How far inside its walls a zone's enemy keeps its centre (about half a body).
    static constexpr float kZoneEdgeInset = 0.4f;
    // How far below the camera's lower bound falling units die: out of sight, and far enough
    // that a jump over a gap never reaches it.
    static constexpr float kKillPlaneDepth = 4;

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
    // zone 1 current and locked, the final zone's end wall up (the stage cannot be left past
    // it), the UnitDie and EnterZone listeners. Runs once; a second call does nothing.
    void Init();
    // Kills what has fallen below the kill plane.
    void Update() override;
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
    // Keeps a placed enemy between the walls of its zone (none for enemies of no zone).
    void ConfineToZone(BaseEnemy& enemy) const;
    // Units below this y are out of the world: kKillPlaneDepth below the camera's lower bound
    // (the map's bottom edge, y 0, when it has none).
    float KillPlaneY() const;
    // Every registered unit below the kill plane dies; fallen enemies count as kills, so that
    // their zone can still be cleared.
    void KillFallenUnits();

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
