/*
 * Writes Tiled map JSON by hand and sets up a game scene in which stage code can run on it. The
 * free functions nest: properties go into objects, objects into layers and layers into a map,
 * which BuildMap hands to the tiled map builder. SetUp has to run first, because BuildMap,
 * SpawnRecord and MoveHero use the scene, controller and hero it prepares, and Object needs a map
 * from BuildMap as well. Tests then read the outcome from the spawn host, the posted events and
 * the live enemies.
 */
#include "stage_test_support.h"

#include <algorithm>

#include "enemies/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "framework/pooling_controller.h"
#include "support/event_recording.h"

namespace stage_test {

using engine::Json;

Json Prop(const std::string& name, const std::string& type, Json value) {
    return Json{{"name", name}, {"type", type}, {"value", std::move(value)}};
}
// Parentheses matter here: a braced initialiser could wrap the list in a second array.
Json Props(std::vector<Json> props) {
    return Json(std::move(props));  // an array, also when empty
}
// Tiled places a rectangle by its top left corner, with y growing downwards from the top of the
// map, so half the size is taken off and y is flipped. Centre {10, 1} with size {20, 2} gives x 0,
// y (20 - 1 - 1) * 32 = 576, width 640 and height 64.
Json Rect(int id, const std::string& name, const std::string& cls, engine::Vec2 c,
          engine::Vec2 size, std::vector<Json> props) {
    return Json{{"id", id},
                {"name", name},
                {"type", cls},
                {"x", (c.x - size.x / 2) * kPpu},
                {"y", (kMapHeight - c.y - size.y / 2) * kPpu},
                {"width", size.x * kPpu},
                {"height", size.y * kPpu},
                {"rotation", 0},
                {"visible", true},
                {"properties", Props(std::move(props))}};
}
// A point has no size, so y is flipped without a half-height shift: {2, 3} becomes x 64, y 544.
Json Point(int id, const std::string& name, engine::Vec2 at, std::vector<Json> props) {
    return Json{{"id", id},
                {"name", name},
                {"type", ""},
                {"point", true},
                {"x", at.x * kPpu},
                {"y", (kMapHeight - at.y) * kPpu},
                {"width", 0},
                {"height", 0},
                {"rotation", 0},
                {"visible", true},
                {"properties", Props(std::move(props))}};
}
Json ObjectLayer(const std::string& name, std::vector<Json> objects, std::vector<Json> props) {
    return Json{{"type", "objectgroup"},
                {"name", name},
                {"visible", true},
                {"objects", Json(std::move(objects))},
                {"opacity", 1},
                {"x", 0},
                {"y", 0},
                {"draworder", "topdown"},
                {"properties", Props(std::move(props))}};
}
Json ZoneGroup(const std::string& name, std::vector<Json> props, std::vector<Json> layers) {
    // Appended after the caller's properties, so their indexes stay as written; tests address them
    // by JSON pointer.
    props.push_back(Prop("class", "string", "Zone"));
    return Json{{"type", "group"}, {"name", name},
                {"visible", true}, {"layers", Json(std::move(layers))},
                {"opacity", 1},    {"x", 0},
                {"y", 0},          {"properties", Props(std::move(props))}};
}
// The height and the tile size must agree with kMapHeight and kPpu, which Rect and Point convert
// with: 20 rows of 32 pixels put world y 0 at pixel 640.
Json TiledMap(std::vector<Json> props, std::vector<Json> layers) {
    return Json{{"type", "map"},
                {"version", "1.8"},
                {"tiledversion", "1.8.2"},
                {"orientation", "orthogonal"},
                {"renderorder", "right-down"},
                {"width", 100},
                {"height", static_cast<int>(kMapHeight)},
                {"tilewidth", 32},
                {"tileheight", 32},
                {"infinite", false},
                {"nextlayerid", 50},
                {"nextobjectid", 500},
                {"layers", Json(std::move(layers))},
                {"tilesets", Json::array()},
                {"properties", Props(std::move(props))}};
}

void StageSceneTest::SetUp() {
    modes_test::GamePlaySceneTest::SetUp();
    // Emptied here as well as in TearDown, so data served for a stage name by an earlier test
    // isn't reused.
    MapUtils::ClearMapDataCache();
    framework::GameLayers::SetUp(engine::PhysicsWorld::Of(scene()));
    auto& cameraObject = scene().CreateObject("Main Camera");
    cameraFollow = &cameraObject.AddComponent<CameraFollow>();
    host = &scene().CreateObject("Spawn Host").AddComponent<RecordingSpawnHost>();

    hero = &MakeUnit("Hero");
    hero->gameObject().SetTag("Player");
    hero->gameObject().SetLayer(framework::GameLayers::PLAYER);
    // Without gravity the hero stays where MoveHero puts it, also on maps that have no floor.
    auto& body = hero->gameObject().AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    hero->gameObject().AddComponent<engine::BoxCollider2D>(engine::Vec2{0.6f, 1.6f});
    controller->AddUnit(hero->gameObject(), *hero);
    controller->SetPlayer(hero);
    cameraFollow->SetTarget(&hero->gameObject());

    // SpawnRecord casts what the pool returns to TestEnemy, which holds for the ids registered
    // here.
    for (int id : {0, 3})
        engine.Templates().Register("Enemy/enemy_" + std::to_string(id),
                                    [](engine::GameObject& root) {
                                        root.SetTag("Enemy");
                                        root.AddComponent<TestEnemy>();
                                    });
    using framework::EventID;
    // Payload types differ by event, so each is kept as std::any beside its id, in the order
    // received.
    testing_support::ListenToEach<EventID::EnterZone, EventID::ClearZone,
                                  EventID::MoveCameraToNewZone, EventID::FinishStage>(
        listenerOwner,
        [this](EventID id, const auto& payload) { posted.emplace_back(id, std::any(payload)); });
}

void StageSceneTest::TearDown() {
    modes_test::GamePlaySceneTest::TearDown();
    MapUtils::ClearMapDataCache();
}

Map& StageSceneTest::BuildMap(const Json& tmj) {
    auto& root = scene().CreateObject("Map");
    // The root is inactive while the builder fills it, then switched on in one go, so its objects
    // don't become active on a half-built map.
    root.SetActive(false);
    problems = BuildTiledMap(tmj, root);
    root.SetActive(true);
    map = root.GetComponent<Map>();
    return *map;
}

void StageSceneTest::SetMapData(const std::string& stage, const Json& data) {
    unit_test::Assets()["JSON/Map Enemy Data/" + stage] = data;
}

Json StageSceneTest::Record(int index, int id, engine::Vec2 at, int zone, bool main) {
    return Json{{"index", index},     {"id", id},
                {"level", 1},         {"position", {{"x", at.x}, {"y", at.y}}},
                {"zoneId", zone},     {"packId", 1},
                {"isMainUnit", main}, {"bounty", 0}};
}

TestEnemy& StageSceneTest::SpawnRecord(const EnemySpawnData& record) {
    // The cast is unchecked: the record's id must have a TestEnemy template. Without a map the
    // enemy is simply not confined.
    auto* enemy = static_cast<TestEnemy*>(GetEnemyFromPool(record.id));
    enemy->Active(record);
    if (map) map->ConfineToZone(*enemy);
    controller->AddUnit(enemy->gameObject(), *enemy);
    return *enemy;
}

// The hero jumps without passing the points between, so going from x 0 to 40 doesn't enter
// triggers on the way.
void StageSceneTest::MoveHero(engine::Vec2 at) {
    hero->transform().SetPosition(at);
}

std::vector<TestEnemy*> StageSceneTest::LiveEnemies() const {
    std::vector<TestEnemy*> out;
    for (BaseUnit* unit : controller->Units())
        if (auto* enemy = dynamic_cast<TestEnemy*>(unit); enemy && !enemy->isDead)
            out.push_back(enemy);
    return out;
}

engine::GameObject& StageSceneTest::Object(const std::string& path) {
    engine::Transform* found = map->transform().Find(path);
    // A mistyped path ends the test with its name instead of a null dereference.
    if (!found) throw std::runtime_error("no object " + path);
    return found->gameObject();
}

int StageSceneTest::Posts(framework::EventID id) const {
    return static_cast<int>(
        std::count_if(posted.begin(), posted.end(), [id](const auto& p) { return p.first == id; }));
}

}  // namespace stage_test
