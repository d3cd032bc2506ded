/*
 * Checks what the tiled map builder makes of sound and damaged Tiled JSON. The tests start from
 * ValidMap, change a field or add an object, and compare the problems BuildMap collected with the
 * expected text. A bad field has to be reported with its place, yet still leave a map with finite
 * positions that gets through a physics step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "stage/map.h"
#include "stage/tiled_map_builder.h"
#include "stage_test_support.h"

namespace {

using engine::Json;
using namespace stage_test;

// A small valid map: ground, a spawn point and a zone whose walls the zone refers to.
Json ValidMap() {
    // The order of layers and properties matters, because the case table below addresses them by
    // index: layer 0 is the ground, 1 the points and 2 the zone, while map property 1 is the spawn
    // point and 2 the spawn time. Add new entries at the end of their list, or those pointers will
    // hit other fields.
    return TiledMap(
        {Prop("stageNameId", "string", "9.9"), Prop("playerSpawnPoint", "object", 2),
         Prop("timeAutoSpawn", "float", 5)},
        {ObjectLayer("Ground", {Rect(1, "floor", "", {10, 1}, {20, 2})}),
         ObjectLayer("Points", {Point(2, "spawn", {2, 3})}),
         ZoneGroup("Zone 1",
                   {Prop("id", "int", 1), Prop("isFinalZone", "bool", true),
                    Prop("wallStart", "object", 3)},
                   {ObjectLayer("Walls", {Rect(3, "wall", "ZoneWall", {0.5f, 5}, {1, 10})})})});
}

// Walks the whole subtree and stops at the first NaN or infinity. One bad number on a parent can
// spread to its children, so checking the root alone would not be enough.
bool AllFinite(const engine::Transform& t) {
    const engine::Vec2 p = t.Position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    for (const engine::Transform* child : t.Children())
        if (!AllFinite(*child)) return false;
    return true;
}

class TiledMapFieldsTest : public StageSceneTest {};

TEST_F(TiledMapFieldsTest, TheValidMapBuildsWithoutProblems) {
    BuildMap(ValidMap());
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(map->mainZones.size(), 1u);
    EXPECT_TRUE(map->playerSpawnPoint);
}

// An upper floor authored with its tag keeps it, so skill bombs know to fall through it.
TEST_F(TiledMapFieldsTest, ASolidObjectCarriesTheTagItIsGiven) {
    Json tmj = ValidMap();
    tmj["layers"][0]["objects"].push_back(
        Rect(8, "upper floor", "", {10, 6}, {6, 0.5f},
             {Prop("tag", "string", framework::StaticValue::TAG_GROUND_UPSTAIRS)}));
    BuildMap(tmj);
    EXPECT_TRUE(problems.empty()) << problems.front();
    const engine::GameObject* upper = scene().Find("upper floor");
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(upper->CompareTag(framework::StaticValue::TAG_GROUND_UPSTAIRS));
    // The tag comes on top of the ground layer and must not replace it.
    EXPECT_EQ(upper->Layer(), framework::GameLayers::GROUND);
}

TEST_F(TiledMapFieldsTest, AFieldOfTheWrongTypeOrOutOfRangeIsAProblemNamingItsPlace) {
    struct Case {
        const char* pointer;
        Json value;
        const char* problem;  // a part of the first problem reported
    };
    // The cases mix wrong types, numbers out of range and references to objects that don't exist.
    // 1e308 is a valid double but far above the largest float, about 3.4e38, so a plain conversion
    // would give infinity. 2.5e9 is whole but exceeds the largest 32-bit int, 2147483647.
    const Case cases[] = {
        {"/layers/0/objects/0/y", nullptr, "object 1 \"floor\": \"y\" must be a number, not null"},
        {"/layers/0/objects/0/x", "left",
         "object 1 \"floor\": \"x\" must be a number, not \"left\""},
        {"/layers/0/objects/0/width", -5, "object 1 \"floor\": \"width\" = -5 is out of range"},
        {"/layers/0/objects/0/y", 1e38, "object 1 \"floor\": \"y\" = 1e+38 is out of range"},
        {"/height", 1e308, "map: \"height\" = 1e+308 is out of range"},
        {"/tilewidth", 0, "map: \"tilewidth\" = 0 is out of range"},
        {"/layers/0/objects/0/visible", "yes", "\"visible\" must be true or false"},
        {"/layers/0/objects/0/id", 1.5, "\"id\" must be a whole number, not 1.5"},
        {"/layers/1/objects/0/point", 1, "object 2 \"spawn\": \"point\" must be true or false"},
        {"/layers/0/objects", "none", "layer \"Ground\": \"objects\" must be an array"},
        {"/layers/2/layers", Json::object(), "layer \"Zone 1\": \"layers\" must be an array"},
        {"/properties", 7, "map: \"properties\" must be an array"},
        {"/properties/2/value", 1e308, "map: property \"timeAutoSpawn\" = 1e+308 is out of range"},
        {"/properties/2/value", "soon", "map: property \"timeAutoSpawn\" must be a number"},
        {"/properties/2/type", 5, "property \"timeAutoSpawn\": \"type\" must be a string, not 5"},
        {"/properties/1/value", "spawn", "map: \"playerSpawnPoint\" is not an object id"},
        {"/properties/1/value", 99, "map: \"playerSpawnPoint\" refers to object 99, which is not"},
        {"/layers/2/properties/2/value", 42, "\"wallStart\" refers to object 42, which is not"},
        {"/layers/2/properties/0/value", 2.5e9,
         "zone layer \"Zone 1\": property \"id\" = 2500000000.0 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
        Json tmj = ValidMap();
        // Each pointer names a field that ValidMap already has. A misspelt one would quietly add a
        // new field here and leave the intended one intact.
        tmj[Json::json_pointer(c.pointer)] = c.value;
        // Drops the previous case's map, so that one map at a time stands in the physics world.
        // The rest of the loop relies on map and problems, which BuildMap sets anew.
        scene().Clear();
        BuildMap(tmj);
        // Must be fatal, as front() below needs an entry.
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        EXPECT_TRUE(AllFinite(map->transform()));
        Frames(1);  // what was built stands in the physics world
    }
}

TEST_F(TiledMapFieldsTest, APolygonPointOfTheWrongTypeIsAProblem) {
    Json tmj = ValidMap();
    // The first point is good, the second has a bad x and the third a bad y. Getting exactly two
    // problems shows that reading goes on after a bad point, and that the type, size and
    // visibility left out here are not reported.
    tmj["layers"][0]["objects"].push_back(
        Json{{"id", 7},
             {"name", "slope"},
             {"x", 0},
             {"y", 0},
             {"polygon", Json::array({Json{{"x", 0}, {"y", 0}}, Json{{"x", "far"}, {"y", 1}},
                                      Json{{"x", 1}, {"y", 1e300}}})}});
    BuildMap(tmj);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(
        problems[0].find("object 7 \"slope\", a point of its polygon: \"x\" must be a number"),
        std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("\"y\" = 1e+300 is out of range"), std::string::npos) << problems[1];
    Frames(1);
}

}  // namespace
