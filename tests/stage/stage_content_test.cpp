/*
 * Loads the stage layouts and enemy data from the resources folder and checks that they agree with
 * each other and with the registered templates. Helpers turn the folder's file names into sets of
 * stages, so tests that loop over those sets pick up a new layout without being edited. The
 * fixture sets up the resource root, the JSON loader and the map data cache, which are global, so
 * a test that redirects the root puts it back afterwards. Structural tests read maps built under
 * an inactive root, while the last two instantiate a stage, call Init, spawn its enemies and step
 * frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "data/game_data.h"
#include "data/json_resource.h"
#include "data/player/map_utils.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "framework/event_dispatcher.h"
#include "framework/game_layers.h"
#include "modes/game_controller.h"
#include "stage/automatic_elevator.h"
#include "stage/camera_follow.h"
#include "stage/chasing_submarine.h"
#include "stage/destructible_unit.h"
#include "stage/drop_containter.h"
#include "stage/elevator.h"
#include "stage/explosive_bridge.h"
#include "stage/house_spawn_enemy.h"
#include "stage/map.h"
#include "stage/map_data.h"
#include "stage/map_trigger_point.h"
#include "stage/military_base.h"
#include "stage/move_by_waypoints.h"
#include "stage/poison_water.h"
#include "stage/stage_readiness.h"
#include "stage/stage_templates.h"
#include "stage/tiled_map_builder.h"
#include "stage/trigger_open_transport_door.h"
#include "stage/trigger_point_bomber.h"
#include "stage/trigger_point_boss.h"
#include "stage/trigger_point_helicopter.h"
#include "stage/zone.h"
#include "support/headless_engine.h"
#include "support/scoped_temp_dir.h"

namespace {

// Built from the source directory given at compile time, so the tests find the data whatever the
// working directory is.
const std::filesystem::path kResources = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";

// Every stage with a committed layout, in stage order, test stages last.
std::set<std::string> ShippedStages() {
    // Directory iteration has no fixed order; the set supplies it by comparing text. Digits sort
    // before letters, which puts "test_..." last, but "1.10" would come before "1.2".
    std::set<std::string> stages;
    for (const auto& entry : std::filesystem::directory_iterator(kResources / "Map"))
        if (entry.path().extension() == ".tmj") stages.insert(entry.path().stem().string());
    return stages;
}

// The campaign's stages with a layout (no test stages), and with `extra` added.
std::set<std::string> CampaignStages(std::initializer_list<std::string> extra = {}) {
    // `extra` goes in unfiltered, so a caller can name a test stage that the loop below would
    // leave out. A stage that is both named and found is still held once.
    std::set<std::string> stages(extra);
    for (const std::string& stage : ShippedStages())
        if (!MapUtils::IsTestStage(stage)) stages.insert(stage);
    return stages;
}

// The boss stages are listed by hand, not read from the layouts. A boss stage absent from this set
// would reach the zone-by-zone checks, which demand main units in the final zone too, and an arena
// has none.
bool IsBossStage(const std::string& stage) {
    static const std::set<std::string> bosses = {"1.4", "1.8", "2.4", "2.8", "3.4", "3.8"};
    return bosses.count(stage) > 0;
}

// The campaign's stages with a layout that are fought zone by zone to the end (no boss arena).
std::set<std::string> ZoneStages(std::initializer_list<std::string> extra = {}) {
    // The boss filter applies to the campaign stages alone; whatever is passed in `extra` stays in
    // the set even if it is a boss stage.
    std::set<std::string> stages(extra);
    for (const std::string& stage : CampaignStages())
        if (!IsBossStage(stage)) stages.insert(stage);
    return stages;
}

// The committed stages, read as the game reads them.
class StageContentTest : public testing_support::HeadlessEngineTest {
  protected:
    // The enemy and stage templates are registered anew for each test on the fixture's engine. The
    // map data cache is emptied as well, so data kept by an earlier test can't answer for the
    // files of this one.
    void SetUp() override {
        engine::resources().SetRoot(kResources);
        // The fixture's member and the namespace are both called `engine`. Before `::` the
        // language looks up only namespaces and types, so the two uses don't clash.
        engine.AddModule<engine::ArtLibrary>(kResources);
        // The lambda asks for engine::resources() at each call instead of holding a path, so a
        // test that calls SetRoot later also redirects the JSON read through this loader.
        SetJsonResourceLoader(
            [](std::string_view path) { return engine::resources().LoadJson(path); });
        MapUtils::ClearMapDataCache();
        RegisterEnemyTemplates(engine.Templates());
        RegisterStageTemplates(engine.Templates());
    }
    // The loader, the map data cache and GameData outlive the fixture object, so they are reset by
    // hand; otherwise the mode and stage set by one test would leak into the next.
    void TearDown() override {
        testing_support::HeadlessEngineTest::TearDown();
        SetJsonResourceLoader(nullptr);
        MapUtils::ClearMapDataCache();
        GameData::Clear();
    }

    // Builds a layout straight from its JSON, without going through the template registry, and
    // replaces the contents of `problems` with what the builder reports. The root is switched off
    // before anything is put under it, so the map can be examined without being played; the
    // component searches in the tests pass true for that reason. The scene owns the result, and
    // nothing here removes it, so the maps built in a loop stay side by side until the scene goes.
    Map& Build(const std::string& stage, std::vector<std::string>& problems) {
        auto& root = scene().CreateObject("Map " + stage);
        root.SetActive(false);
        const auto json = engine::resources().LoadJson(MapTemplatePath(stage));
        EXPECT_TRUE(json.has_value()) << stage;
        problems = json ? BuildTiledMap(*json, root) : std::vector<std::string>{"unreadable"};
        return *root.GetComponent<Map>();
    }
    // Gives the position in the world, not relative to the parent, so walls and points from
    // different branches of the map can be compared. The reference is followed unchecked: assert
    // that it is set first.
    static float X(const engine::Ref<engine::GameObject>& o) { return o->transform().Position().x; }
};

TEST_F(StageContentTest, EveryStageFileIsRegisteredAsAMapTemplate) {
    const std::set<std::string> stages = ShippedStages();
    // The names are spelled out because a loop over the folder can't notice a file that has
    // vanished from it. Further files are allowed; the loop below covers those.
    for (const char* stage :
         {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7",          "1.8",
          "2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7",          "3.1",
          "3.2", "3.3", "3.4", "3.5", "3.6", "3.7", "test_hazards", "test_roster"})
        EXPECT_TRUE(stages.count(stage)) << stage << " has no layout";
    // Checks the other direction: each file found must have a template under its path, and the map
    // made from it must carry the file's own name as its stage id. A layout copied to a new name
    // with its old id inside fails here.
    for (const std::string& stage : stages) {
        EXPECT_TRUE(engine.Templates().Has(MapTemplatePath(stage))) << stage;
        engine::GameObject* map = engine.Templates().Instantiate(MapTemplatePath(stage), scene());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetComponent<Map>()->stageNameId, stage);
    }
    EXPECT_TRUE(engine.Templates().Has("Objects/trigger_point_bomber"));
    EXPECT_TRUE(engine.Templates().Has("Objects/trigger_point_helicopter"));
}

TEST_F(StageContentTest, EveryStageWithALayoutCanBeBuiltAndOneWithoutIsRefused) {
    // test_roster is named explicitly because CampaignStages drops test stages.
    for (const std::string& stage : CampaignStages({"test_roster"})) {
        const auto problems = StageBuildProblems(stage, scene());
        // Calling front() is fine here because gtest evaluates the streamed message only when the
        // check fails, and then the list has an entry. The same pattern recurs in the tests below.
        EXPECT_TRUE(problems.empty()) << stage << ": " << problems.front();
    }
    EXPECT_EQ(scene().Find("Stage check"), nullptr) << "the trial copy was left behind";
    // A listed stage whose layout file is gone.
    test_support::ScopedTempDir copy;
    // Without the recursive option, copy takes the files directly inside Map and no subfolders.
    std::filesystem::copy(kResources / "Map", copy.path() / "Map");
    std::filesystem::remove(copy.path() / "Map" / "3.5.tmj");
    // The template for 3.5 was registered in SetUp and remains known; only its file is gone from
    // the new root. The copy holds nothing but Map, yet the comparison is with the whole list, so
    // the missing layout has to be the one and only problem reported.
    engine::resources().SetRoot(copy.path());
    EXPECT_EQ(StageBuildProblems("3.5", scene()),
              std::vector<std::string>{"stage 3.5 has no layout \"Map/3.5.tmj\""});
    // The temporary folder disappears at the end of the test, so the root must stop pointing at
    // it. The check above is an EXPECT, which lets a failure still reach this line.
    engine::resources().SetRoot(kResources);
}

// Each case damages one file in a private copy of the data and expects a message that names the
// culprit. The messages are compared word for word, so rewording one in the stage check means
// changing it here too.
TEST_F(StageContentTest, AStageWhoseRigStatsOrLayoutIsBrokenIsRefusedNamingWhat) {
    using Edit = std::function<void(const std::filesystem::path&)>;
    // Replaces the first occurrence of `from` only. The ASSERT returns from this lambda, not from
    // the test, so text that isn't found is recorded as a failure and the case then runs on
    // unedited data.
    const auto rewrite = [](const std::filesystem::path& file, const std::string& from,
                            const std::string& to) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the edit is on disk before the stage check opens the file.
        std::ofstream(file, std::ios::trunc) << text;
    };
    struct Case {
        Edit edit;
        std::string problem;
    };
    const Case cases[] = {
        {[&](const auto& root) {
             // The quotes are part of the search text, so a longer rig name that merely starts the
             // same way isn't matched.
             rewrite(root / "Rambo/rambo_0.json", "\"Rig/soldier\"", "\"Rig/missing\"");
         },
         "the hero: the rig \"Rig/missing\" is missing or unusable"},
        {[](const auto& root) {
             std::filesystem::remove(root / "Scriptable Object/Rambo/0/rambo_0_lv1.json");
         },
         "the hero: no stats \"Scriptable Object/Rambo/0/rambo_0_lv1\""},
        {[](const auto& root) {
             std::filesystem::remove(root /
                                     "Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv1.json");
         },
         "enemy kind 0: no stats \"Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv1\""},
        {[&](const auto& root) { rewrite(root / "Map/1.1.tmj", "\"y\": 320.0", "\"y\": null"); },
         "Map/1.1.tmj: object 10 \"Sky\" (Decoration): \"y\" must be a number, not null"},
    };
    // Each case starts from a fresh copy, so the damage of one can't show up in the next and the
    // committed files are never touched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        test_support::ScopedTempDir copy;
        for (const char* folder : {"Map", "Rambo", "Enemy", "Rig", "Scriptable Object", "JSON"})
            std::filesystem::copy(kResources / folder, copy.path() / folder,
                                  std::filesystem::copy_options::recursive);
        c.edit(copy.path());
        engine::resources().SetRoot(copy.path());
        // Map data read from the previous root may still be cached, and would hide what was just
        // changed on disk.
        MapUtils::ClearMapDataCache();
        const auto problems = StageBuildProblems("1.1", scene());
        // Looks for the message among the problems instead of comparing the whole list, since one
        // broken file may cause more than one complaint.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
            << (problems.empty() ? "no problem" : problems.front());
    }
    engine::resources().SetRoot(kResources);
}

TEST_F(StageContentTest, EveryStagesLayoutAndEnemyDataAgree) {
    // Boss stages are left out because their last zone has neither an entry trigger nor main
    // units, both of which are required here; they have a test of their own.
    for (const std::string& stage : ZoneStages({"test_roster"})) {
        SCOPED_TRACE(stage);
        std::vector<std::string> problems;
        Map& map = Build(stage, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(map.stageNameId, stage);
        for (const auto* point :
             {&map.marginLeft, &map.marginRight, &map.marginTop, &map.marginBottom,
              &map.playerSpawnPoint, &map.cameraInitialPoint, &map.mapEndPoint})
            EXPECT_TRUE(*point);

        // Zones: 3 to 6, zone 1 first, left to right, the last one final and the only final.
        const auto& zones = map.mainZones;
        // An ASSERT, because front() and the indexing below rely on there being zones. A mere
        // EXPECT would carry on into an empty list.
        ASSERT_GE(zones.size(), 3u);
        EXPECT_LE(zones.size(), 6u);
        ASSERT_NE(map.GetZone(1), nullptr);
        EXPECT_EQ(zones.front()->id, 1);
        std::set<int> ids;
        for (size_t i = 0; i < zones.size(); ++i) {
            const Zone& zone = *zones[i];
            // insert() reports false in `second` when the id is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(ids.insert(zone.id).second) << "zone id " << zone.id << " twice";
            ASSERT_TRUE(zone.wallStart && zone.wallEnd) << zone.id;
            EXPECT_LT(X(zone.wallStart), X(zone.wallEnd));
            // Compares two booleans, so it catches both a last zone that isn't marked final and an
            // earlier one that is.
            EXPECT_EQ(zone.isFinalZone, i + 1 == zones.size()) << zone.id;
            // The first zone has no zone before it to be reached from. What matters instead is
            // that the hero spawns between its walls, so the remaining checks are skipped.
            if (i == 0) {
                EXPECT_GT(X(map.playerSpawnPoint), X(zone.wallStart));
                EXPECT_LT(X(map.playerSpawnPoint), X(zone.wallEnd));
                continue;
            }
            // Reachable: the zone before opens when cleared, and the hero walking on past its
            // end wall enters this one.
            EXPECT_FALSE(zones[i - 1]->isLockWallEndWhenClear);
            // Neighbouring zones may share a wall position, and the tolerance absorbs rounding.
            // With the previous end wall at 40, a start wall at 39.9995 passes and one at 39.99
            // fails.
            EXPECT_GE(X(zone.wallStart), X(zones[i - 1]->wallEnd) - 1e-3);
            // One suitable trigger is enough. It must be a direct child of the zone and lie
            // strictly between its walls; an EnterZone trigger nested deeper or standing outside
            // doesn't count.
            bool entered = false;
            for (MapTriggerPoint* t :
                 zone.gameObject().GetComponentsInChildren<MapTriggerPoint>(true))
                entered |= t->triggerType == MapTriggerPointType::EnterZone &&
                           t->transform().Parent() == &zone.transform() &&
                           t->transform().Position().x > X(zone.wallStart) &&
                           t->transform().Position().x < X(zone.wallEnd);
            EXPECT_TRUE(entered) << "zone " << zone.id << " has no entry";
        }

        // Packs released by name.
        std::set<int> packTriggers;
        for (MapTriggerPoint* t : map.gameObject().GetComponentsInChildren<MapTriggerPoint>(true))
            if (t->triggerType == MapTriggerPointType::LoadNextEnemyPack) {
                // The object's name is the pack number, so "3" releases pack 3. The digits are
                // checked first because stoi stops quietly at the first other character and would
                // read "12b" as 12.
                const std::string& name = t->gameObject().Name();
                EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
                packTriggers.insert(std::stoi(name));
            }

        const auto data = MapUtils::GetMapData<MapData>(stage);
        ASSERT_NE(data, nullptr);
        EXPECT_GE(data->enemyData.size(), 10u);
        std::set<int> packs;
        for (size_t i = 0; i < data->enemyData.size(); ++i) {
            const EnemySpawnData& r = data->enemyData[i];
            // A record's index must equal its place in the list, so inserting or removing one in
            // the middle means renumbering those after it.
            EXPECT_EQ(r.index, static_cast<int>(i));
            EXPECT_TRUE(engine.Templates().Has(EnemyTemplatePath(r.id))) << "kind " << r.id;
            // GetZone gives null for an unknown id, and the wall checks below follow the pointer,
            // hence the ASSERT.
            const Zone* zone = map.GetZone(r.zoneId);
            ASSERT_NE(zone, nullptr) << "record " << i << " zone " << r.zoneId;
            EXPECT_GT(r.position.x, X(zone->wallStart)) << "record " << i;
            EXPECT_LT(r.position.x, X(zone->wallEnd)) << "record " << i;
            EXPECT_GE(r.packId, 1);
            // Pack 1 needs no trigger, so only packs from 2 up are collected to be matched against
            // the trigger names.
            if (r.packId > 1) packs.insert(r.packId);
            EXPECT_EQ(r.bounty, 0);  // coins are assigned per play
        }
        // The match runs one way: a pack without a trigger fails, while a trigger whose number no
        // record uses is let through.
        for (int pack : packs) EXPECT_TRUE(packTriggers.count(pack)) << "pack " << pack;
        // Every zone is a fight: none opens on entry, the final one included.
        map.LoadMapData();
        for (const auto& zone : zones) EXPECT_GT(map.mainEnemies[zone->id], 0) << zone->id;

        // Set pieces spawn kinds that exist and have their points.
        for (HouseSpawnEnemy* house :
             map.gameObject().GetComponentsInChildren<HouseSpawnEnemy>(true)) {
            EXPECT_TRUE(house->spawnPoint && house->mostLeftPoint && house->mostRightPoint &&
                        house->door);
            EXPECT_FALSE(house->enemyTemplates.empty());
            for (int id : house->enemyTemplates)
                EXPECT_TRUE(engine.Templates().Has(EnemyTemplatePath(id))) << "house kind " << id;
        }
        for (MilitaryBase* base : map.gameObject().GetComponentsInChildren<MilitaryBase>(true)) {
            EXPECT_TRUE(base->door && base->doorDestination && base->halfTopDoor);
            EXPECT_GE(base->spawnPoints.size(), 1u);
            // Unlike a house, a base may have an empty list here; only the kinds it does name must
            // exist.
            for (int id : base->enemyTemplates)
                EXPECT_TRUE(engine.Templates().Has(EnemyTemplatePath(id))) << "base kind " << id;
        }
    }
}

// The boss stages: their zones before the last are fought as in any stage; the last one is the
// boss arena, entered through the boss trigger alone (no zone entry and no main units, so only
// the boss's death ends the stage), with its lock walls inside it and its boss at the stage's
// level.
TEST_F(StageContentTest, EachBossStageEndsInItsBossArena) {
    // The expected boss and level are written out by hand, so moving a boss or changing its level
    // in a layout means changing the row. Only the stages in this table are checked, not
    // everything IsBossStage knows.
    const struct {
        const char* stage;
        int boss, level;
    } stages[] = {{"1.4", 1000, 2}, {"1.8", 1001, 4}, {"2.4", 1002, 6}, {"3.4", 1003, 10}};
    for (const auto& c : stages) {
        SCOPED_TRACE(c.stage);
        std::vector<std::string> problems;
        Map& map = Build(c.stage, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Three zones to fight through plus the arena.
        ASSERT_GE(map.mainZones.size(), 4u);
        const Zone& arena = *map.mainZones.back();
        EXPECT_TRUE(arena.isFinalZone);
        const auto bosses = arena.gameObject().GetComponentsInChildren<TriggerPointBoss>(true);
        // Exactly one, so that front() below is valid and no second boss can be triggered in the
        // arena.
        ASSERT_EQ(bosses.size(), 1u);
        const TriggerPointBoss& trigger = *bosses.front();
        EXPECT_EQ(trigger.bossTemplate, c.boss);
        EXPECT_TRUE(engine.Templates().Has(EnemyTemplatePath(c.boss)));
        EXPECT_EQ(trigger.levelInNormal, c.level);
        EXPECT_FALSE(trigger.isAutoSpawnEnemy);
        ASSERT_TRUE(trigger.lockWallLeft && trigger.lockWallRight && trigger.spawnPosition &&
                    trigger.basePosition);
        // With the two checks after it, this fixes the order along x: arena start, left lock wall,
        // then the trigger, and the right lock wall before the arena's end. A hero who reaches the
        // trigger from the left is thus already past the left lock wall.
        EXPECT_GT(X(trigger.lockWallLeft), X(arena.wallStart));
        EXPECT_LT(X(trigger.lockWallRight), X(arena.wallEnd));
        EXPECT_GT(trigger.transform().Position().x, X(trigger.lockWallLeft));
        for (MapTriggerPoint* t : arena.gameObject().GetComponentsInChildren<MapTriggerPoint>(true))
            EXPECT_NE(t->triggerType, MapTriggerPointType::EnterZone);
        map.LoadMapData();
        EXPECT_EQ(map.mainEnemies[arena.id], 0);
        // Writing i + 1 < size leaves out the arena, which was just required to have no main
        // units.
        for (size_t i = 0; i + 1 < map.mainZones.size(); ++i)
            EXPECT_GT(map.mainEnemies[map.mainZones[i]->id], 0) << map.mainZones[i]->id;
    }
}

// The roster's test stage places one of every kind: the ground kinds by its enemy data, the
// aircraft by the enemy data's bomber list and a helicopter trigger drawn in Tiled.
TEST_F(StageContentTest, TheRosterTestStageHoldsEveryKind) {
    std::vector<std::string> problems;
    Map& map = Build("test_roster", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    const auto data = MapUtils::GetMapData<MapData>("test_roster");
    ASSERT_NE(data, nullptr);
    // A set, because a kind may be placed more than once and only its presence counts.
    std::set<int> kinds;
    for (const EnemySpawnData& r : data->enemyData) kinds.insert(r.id);
    // Bombers have a list of their own with no kind taken from it here, so the trigger's constant
    // stands for them.
    if (!data->bomberData.empty()) kinds.insert(TriggerPointBomber::kBomberId);
    const auto helicopters = map.gameObject().GetComponentsInChildren<TriggerPointHelicopter>(true);
    ASSERT_EQ(helicopters.size(), 1u);
    EXPECT_EQ(helicopters.front()->levelInNormal, 1);
    kinds.insert(helicopters.front()->helicopterTemplate);
    // Equality works both ways: a kind dropped from the stage fails, and so does one added to it
    // without being listed here.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 100, 101, 102, 103}));
    EXPECT_TRUE(MapUtils::IsTestStage(map.stageNameId));
}

// Each map has its own look: every stage picture of a campaign stage is drawn from its map's
// folder (the desert for map 1, the lab for map 2, the jungle for map 3) or from the hazard and
// water kits every map shares, and the lab's mutants come out of lab doors.
TEST_F(StageContentTest, EveryStageIsDrawnInTheLookOfItsMap) {
    // Keyed by the first character of the stage name, so "2.3" looks up '2' and must use the lab
    // folder.
    const std::map<char, std::string> looks = {
        {'1', "Art/Stage/Desert/"}, {'2', "Art/Stage/Lab/"}, {'3', "Art/Stage/Jungle/"}};
    const auto shared = [](const std::string& art) {
        return art.starts_with("Art/Stage/Hazard/") || art.starts_with("Art/Stage/Water/");
    };
    // Every "art" property of the file's objects, in groups too.
    std::function<void(const engine::Json&, std::vector<std::string>&)> collect =
        [&collect](const engine::Json& layer, std::vector<std::string>& arts) {
            // A missing key yields an empty array, so objects without properties and layers
            // without objects are simply passed over. That also lets the whole file be handed in
            // as if it were a layer: its own "layers" start the descent. The lambda is held in a
            // std::function because it has to call itself for groups within groups.
            for (const auto& object : layer.value("objects", engine::Json::array()))
                for (const auto& property : object.value("properties", engine::Json::array()))
                    if (property["name"] == "art") arts.push_back(property["value"]);
            for (const auto& inner : layer.value("layers", engine::Json::array()))
                collect(inner, arts);
        };
    for (const std::string& stage : CampaignStages()) {
        SCOPED_TRACE(stage);
        const auto look = looks.find(stage.front());
        if (look == looks.end()) continue;  // a map whose look has no stage yet
        const auto tmj = engine::resources().LoadJson(MapTemplatePath(stage));
        ASSERT_TRUE(tmj.has_value());
        std::vector<std::string> arts;
        collect(*tmj, arts);
        // Guards the loop below, which would pass without checking anything if no pictures were
        // collected.
        EXPECT_GT(arts.size(), 20u);
        for (const std::string& art : arts)
            if (art.starts_with("Art/Stage/") && !shared(art)) {
                // Only paths under Art/Stage/ are held to the map's look; art from other folders
                // is allowed on any map.
                EXPECT_TRUE(art.starts_with(look->second)) << art;
            }
        std::vector<std::string> problems;
        Map& map = Build(stage, problems);
        if (stage.front() == '2' && !IsBossStage(stage)) {
            EXPECT_FALSE(map.gameObject().GetComponentsInChildren<LabDoorSpawnEnemy>(true).empty());
        }
    }
}

// Across the campaign's stages every hazard is in play, an upper floor is reached through the
// lift doors, and a map-3 stage between the bosses is ridden on the rubber boat.
template <class T>
bool Holds(Map& map) {
    // The true argument includes inactive objects, which is needed because Build leaves the whole
    // map switched off.
    return !map.gameObject().GetComponentsInChildren<T>(true).empty();
}

TEST_F(StageContentTest, TheCampaignUsesEveryHazardAndAJungleStageOnTheBoat) {
    // Plain function pointers, so the Holds instances and the lambda can share one list. The
    // lambda needs no captures, which is what allows it to convert.
    const std::vector<std::pair<std::string, bool (*)(Map&)>> hazards = {
        {"poison water", Holds<PoisonWater>},
        {"breakables", Holds<DestructibleUnit>},
        {"exploding bridge", Holds<ExplosiveBridge>},
        {"lift", Holds<Elevator>},
        {"shuttle", Holds<AutomaticElevator>},
        {"mover", Holds<MoveByWaypoints>},
        {"drop container", Holds<DropContainter>},
        {"floor-change doors", Holds<TriggerOpenTransportDoor>},
        {"chasing submarine", Holds<ChasingSubmarine>},
        {"upper floor", [](Map& map) {
             // An upper floor has no component type of its own to search for; it is recognised by
             // the tag on a collider's object.
             for (engine::Collider2D* c :
                  map.gameObject().GetComponentsInChildren<engine::Collider2D>(true))
                 if (c->gameObject().Tag() == "Ground Upstairs") return true;
             return false;
         }}};
    // A name not seen yet starts at 0, so a hazard that no stage holds ends at 0 and fails the
    // final check. The loop runs over ZoneStages, so a hazard found only in a boss stage doesn't
    // count.
    std::map<std::string, int> stagesWith;
    bool jungleBoat = false;
    for (const std::string& stage : ZoneStages()) {
        SCOPED_TRACE(stage);
        std::vector<std::string> problems;
        Map& map = Build(stage, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        for (const auto& [name, holds] : hazards) stagesWith[name] += holds(map) ? 1 : 0;
        jungleBoat |= stage.front() == '3' && map.controllerType == ControllerType::Boat;
    }
    for (const auto& [name, holds] : hazards) EXPECT_GT(stagesWith[name], 0) << name;
    EXPECT_TRUE(jungleBoat);
}

// The first stage with the real infantry: they stand on its ground, and killing zone 1's main
// units opens the way on.
TEST_F(StageContentTest, TheFirstZoneOfStageOnePlaysWithTheRealInfantry) {
    // The mode and stage are set before the map is instantiated and initialised, so anything that
    // reads them on the way finds 1.1 on Normal.
    GameData::mode = GameMode::Campaign;
    GameData::currentStage = {"1.1", Difficulty::Normal};
    framework::GameLayers::SetUp(engine::PhysicsWorld::Of(scene()));
    scene().CreateObject("Main Camera").AddComponent<CameraFollow>();
    GameController* controller = &GameController::GetOrCreate();
    std::vector<int> moves;
    auto& listener = scene().CreateObject("Listener").AddComponent<engine::Component>();
    // Records the value carried by every such event, so the comparison at the end proves both what
    // was sent and that it was sent just once.
    framework::RegisterListener<framework::EventID::MoveCameraToNewZone>(
        listener, [&moves](const int& zone) { moves.push_back(zone); });

    engine::GameObject* root = engine.Templates().Instantiate(MapTemplatePath("1.1"), scene());
    ASSERT_NE(root, nullptr);
    Map& map = *root->GetComponent<Map>();
    map.Init();
    std::vector<BaseEnemy*> zoneOne;
    for (const EnemySpawnData& record : map.mapData().enemyData) {
        // Only the first pack is spawned; later packs wait for their triggers, which nothing in
        // this test reaches.
        if (record.packId != 1) continue;
        BaseEnemy* enemy = GetEnemyFromPool(record.id);
        ASSERT_NE(enemy, nullptr) << record.id;
        // The pooled enemy takes on its record before it is handed to the controller, so it is
        // registered with this stage's values.
        enemy->Active(record);
        controller->AddUnit(enemy->gameObject(), *enemy);
        zoneOne.push_back(enemy);
    }
    ASSERT_GE(zoneOne.size(), 2u);
    // Gives the units time to come to rest on the ground before their height is measured. This has
    // to precede the killing below, as the same loop also checks that none has died.
    Frames(120);
    for (BaseEnemy* enemy : zoneOne) {
        EXPECT_FALSE(enemy->isDead);
        EXPECT_NEAR(enemy->transform().Position().y, 2, 0.15) << "stands on the ground";
    }
    // The damage is far more than a unit should survive. Units that aren't main are left alive on
    // purpose: the zone must open without them.
    for (BaseEnemy* enemy : zoneOne)
        if (enemy->isMainUnit) enemy->TakeDamage(1e6f);
    EXPECT_EQ(map.remainingMainUnit, 0);
    EXPECT_EQ(moves, (std::vector<int>{1}));
    EXPECT_FALSE(map.GetZone(1)->wallEnd->ActiveSelf());
}

// Walking each shipped stage from zone to zone (main units of the zone behind killed): every
// zone after the first locks once the hero is inside it, between its own walls and with the
// camera bounded by them, and the final zone's end wall stands from the start.
TEST_F(StageContentTest, EveryZoneOfTheShippedStagesLocksAsTheHeroWalksIn) {
    GameData::mode = GameMode::Campaign;
    framework::GameLayers::SetUp(engine::PhysicsWorld::Of(scene()));
    for (const std::string& stage : ZoneStages()) {
        SCOPED_TRACE(stage);
        GameData::currentStage = {stage, Difficulty::Normal};
        // Camera, controller, hero and map are made anew for each stage, because the end of the
        // loop body clears the scene.
        CameraFollow& camera = scene().CreateObject("Main Camera").AddComponent<CameraFollow>();
        GameController* controller = &GameController::GetOrCreate();
        auto& hero = scene().CreateObject("Walker");
        hero.SetTag("Player");
        hero.SetLayer(framework::GameLayers::PLAYER);
        // A kinematic body isn't pulled by gravity, so the walker stays at the height it is given
        // and needs no ground to stand on.
        hero.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        hero.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.6f, 1.6f});

        engine::GameObject* root = engine.Templates().Instantiate(MapTemplatePath(stage), scene());
        ASSERT_NE(root, nullptr);
        Map& map = *root->GetComponent<Map>();
        map.Init();
        std::vector<BaseEnemy*> enemies;
        // All packs are spawned at once here, not just the first, so killing a zone's main units
        // really accounts for all of them without walking through the pack triggers.
        for (const EnemySpawnData& record : map.mapData().enemyData) {
            BaseEnemy* enemy = GetEnemyFromPool(record.id);
            ASSERT_NE(enemy, nullptr) << record.id;
            enemy->Active(record);
            map.ConfineToZone(*enemy);
            controller->AddUnit(enemy->gameObject(), *enemy);
            enemies.push_back(enemy);
        }
        const Zone& last = *map.mainZones.back();
        EXPECT_TRUE(last.wallEnd->ActiveSelf()) << "the stage's end stands from the start";

        // Starts at the second zone, since each round first clears the zone behind it.
        for (size_t i = 1; i < map.mainZones.size(); ++i) {
            const Zone& zone = *map.mainZones[i];
            SCOPED_TRACE("zone " + std::to_string(zone.id));
            for (BaseEnemy* enemy : enemies)
                if (enemy->zoneId == map.mainZones[i - 1]->id && enemy->isMainUnit)
                    enemy->TakeDamage(1e6f);
            // The way in must be open before the walk; the same wall has to be standing again once
            // the hero is inside.
            EXPECT_FALSE(zone.wallStart->ActiveSelf());
            // In steps a hero would cover in a frame, to the zone's middle.
            const float from = X(zone.wallStart) + 0.5f,
                        to = (X(zone.wallStart) + X(zone.wallEnd)) / 2;
            // With walls at 40 and 60 the hero goes from 40.5 to 50 in about 95 frames. A single
            // jump to the middle could skip over the entry trigger, which lies anywhere between
            // the walls.
            for (float x = from; x < to; x += 0.1f) {
                // The transform and the physics body are given the same point, so the two agree
                // when the frame runs.
                hero.transform().SetPosition({x, 2.9f});
                hero.GetComponent<engine::Rigidbody2D>()->SetPosition({x, 2.9f});
                Frames(1);
            }
            EXPECT_EQ(map.CurrentZoneId(), zone.id);
            // The previous zone's main units are dead, so a count above zero shows that the map
            // has moved on to this zone's units.
            EXPECT_GT(map.remainingMainUnit, 0);
            EXPECT_TRUE(zone.wallStart->ActiveSelf() && zone.wallEnd->ActiveSelf());
            // Compared exactly, without tolerance: the margins must be the walls' own positions.
            EXPECT_EQ(camera.marginLeft, X(zone.wallStart));
            EXPECT_EQ(camera.marginRight, X(zone.wallEnd));
        }
        // Drops the hero, enemies and map of this stage, then resets the controller and camera,
        // which are reached through their classes and would otherwise carry over into the next
        // stage.
        scene().Clear();
        GameController::Reset();
        CameraFollow::Reset();
    }
}

}  // namespace
