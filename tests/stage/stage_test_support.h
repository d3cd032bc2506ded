#pragma once

#include <string>
#include <vector>

#include "data/player/map_utils.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "engine/core/template_registry.h"
#include "engine/json/json.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "framework/game_layers.h"
#include "modes/modes_test_support.h"
#include "stage/camera_follow.h"
#include "stage/map.h"
#include "stage/stage_services.h"
#include "stage/tiled_map_builder.h"

namespace stage_test {

// An enemy of a test kind: the test stats, no skeleton, its own pool.
class TestEnemy : public BaseEnemy {
  public:
    TestEnemy() { statsAssetPath = "Test/unit_lv{0}"; }
};

// Records what the stage asks of the campaign mode.
class RecordingSpawnHost : public engine::Component, public StageSpawnHost {
  public:
    std::vector<int> packs;
    std::vector<bool> sideSpawn;
    void Awake() override { StageSpawnHost::Provide(*this, *this); }
    void OnDestroy() override { StageSpawnHost::Withdraw(*this); }
    void CreateEnemyInZone(int packId) override { packs.push_back(packId); }
    void SetIsAllowSpawnSideEnemy(bool allow) override { sideSpawn.push_back(allow); }
};

// Tiled objects in world units for a map of `kMapHeight` world units at 32 pixels a unit.
inline constexpr float kPpu = 32, kMapHeight = 20;
engine::Json Props(std::vector<engine::Json> props);
engine::Json Prop(const std::string& name, const std::string& type, engine::Json value);
// A rectangle given by its world centre and size.
engine::Json Rect(int id, const std::string& name, const std::string& cls, engine::Vec2 center,
                  engine::Vec2 size, std::vector<engine::Json> props = {});
engine::Json Point(int id, const std::string& name, engine::Vec2 at,
                   std::vector<engine::Json> props = {});
engine::Json ObjectLayer(const std::string& name, std::vector<engine::Json> objects,
                         std::vector<engine::Json> props = {});
engine::Json ZoneGroup(const std::string& name, std::vector<engine::Json> props,
                       std::vector<engine::Json> layers);
engine::Json TiledMap(std::vector<engine::Json> props, std::vector<engine::Json> layers);

// A "GamePlay" scene with the game camera, a hero that triggers sensors, a spawn host, test
// enemies under the rifle and knife kinds' template paths and a map built from Tiled JSON.
class StageSceneTest : public modes_test::GamePlaySceneTest {
  public:
    // A spawn record in zone `zone`, pack 1.
    static engine::Json Record(int index, int id, engine::Vec2 at, int zone, bool main);

  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds `tmj` under a "Map" object; the problems the reader reported are kept.
    Map& BuildMap(const engine::Json& tmj);
    // Serves "JSON/Map Enemy Data/<stage>" from memory.
    void SetMapData(const std::string& stage, const engine::Json& data);
    // An activated enemy of a record, registered, as the campaign spawns it.
    TestEnemy& SpawnRecord(const EnemySpawnData& record);
    void Kill(BaseUnit& unit) { unit.TakeDamage(1e6f); }
    // Moves the hero to a point; the contacts there report after the next step.
    void MoveHero(engine::Vec2 at);
    std::vector<TestEnemy*> LiveEnemies() const;
    engine::GameObject& Object(const std::string& path);
    // How many of the recorded events are `id`.
    int Posts(framework::EventID id) const;

    CameraFollow* cameraFollow = nullptr;
    unit_test::TestUnit* hero = nullptr;
    RecordingSpawnHost* host = nullptr;
    Map* map = nullptr;
    std::vector<std::string> problems;
    std::vector<std::pair<framework::EventID, std::any>> posted;
};

}  // namespace stage_test
