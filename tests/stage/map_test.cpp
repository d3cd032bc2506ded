/*
 * Builds small maps from JSON and plays a stage through them: a zone locks the camera between its
 * walls, deaths of main units count down, and a clear opens the way, slides the camera and posts
 * ClearZone, or in the final zone ends the stage. ThreeZones supplies the geometry and
 * ThreeZoneRecords the enemies, tied together by zone id, and MapTest joins the two. Events are
 * gathered in posted, which the tests read by count or by latest value. The last tests cover
 * aircraft trigger points, a stage without enemy data, and the lock directions.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "stage/map_data.h"
#include "stage/map_trigger_point.h"
#include "stage/slow_motion.h"
#include "stage/stage_templates.h"
#include "stage/trigger_point_bomber.h"
#include "stage/trigger_point_helicopter.h"
#include "stage/zone.h"
#include "stage_test_support.h"
#include "support/log_capture.h"

namespace {

using engine::Json;
using engine::Vec2;
using framework::EventID;
using namespace stage_test;

// Three zones between x 2 and 90: zone 1 (two main riflemen and a knife), zone 2 (none),
// final zone 3 (one main rifleman); an enemy pack trigger named "2" and a misnamed one.
Json ThreeZones() {
    const auto wall = [](int id, float x) {
        return Rect(id, "Wall " + std::to_string(id), "", {x, 5}, {0.5f, 10});
    };
    const auto zone = [&](int id, int start, int end, std::vector<Json> objects,
                          std::vector<Json> extra = {}) {
        // Walls are named by object id and looked up among the rectangles of the ZoneWall layer.
        // One lock direction is a number and the other a string, so the reader has to take both
        // forms; 0 stands for Left.
        std::vector<Json> props = {Prop("id", "int", id), Prop("wallStart", "object", start),
                                   Prop("wallEnd", "object", end),
                                   Prop("wallStartLockDir", "int", 0),
                                   Prop("wallEndLockDir", "string", "Right")};
        for (Json& p : extra) props.push_back(std::move(p));
        // Neighbouring zones share a wall position: zone 1 spans x 2 to 30, zone 2 spans 30 to 60
        // and zone 3 spans 60 to 90.
        std::vector<Json> walls = {wall(start, id == 1 ? 2 : 30 * (id - 1)), wall(end, 30 * id)};
        return ZoneGroup("Zone " + std::to_string(id), std::move(props),
                         {ObjectLayer("ZoneWall", std::move(walls)),
                          ObjectLayer("Objects", std::move(objects))});
    };
    // Placed at x 33 and 63, 3 units past the previous zone's end wall. Zone 1 gets no such
    // trigger because it is the current zone from the start.
    const auto enter = [](int id, float x) {
        return Rect(id, "Enter", "MapTriggerPoint", {x, 2}, {1, 4},
                    {Prop("triggerType", "string", "EnterZone")});
    };
    // The margins and the spawn point are object ids into the Points layer, so the whole map is
    // bounded by x 0 to 100 and y -1 to 12.
    return TiledMap(
        {Prop("stageNameId", "string", "9.1"), Prop("marginLeft", "object", 1),
         Prop("marginRight", "object", 2), Prop("marginTop", "object", 3),
         Prop("marginBottom", "object", 4), Prop("playerSpawnPoint", "object", 5)},
        {ObjectLayer("Points", {Point(1, "Left", {0, 0}), Point(2, "Right", {100, 0}),
                                Point(3, "Top", {0, 12}), Point(4, "Bottom", {0, -1}),
                                Point(5, "Spawn", {5, 1})}),
         ObjectLayer("Ground", {Rect(6, "Floor", "", {50, -0.5f}, {100, 1})}),
         zone(1, 10, 11, {Point(12, "Bridge", {29, 0}, {Prop("appearWhenClear", "bool", true)})}),
         zone(2, 20, 21,
              {enter(22, 33),
               Point(23, "Reward", {50, 1}, {Prop("appearWhenClear", "bool", true)})}),
         zone(3, 30, 31, {enter(32, 63)}, {Prop("isFinalZone", "bool", true)}),
         ObjectLayer("Packs", {Rect(40, "2", "MapTriggerPoint", {40, 2}, {1, 4},
                                    {Prop("triggerType", "int", 2)}),
                               Rect(41, "two", "MapTriggerPoint", {45, 2}, {1, 4},
                                    {Prop("triggerType", "int", 2)})})});
}

// Each record ends with its zone id and whether it is a main unit. Zone 2 has no record at all,
// which is what lets it clear on entry.
Json ThreeZoneRecords() {
    return Json{{"enemyData",
                 {StageSceneTest::Record(0, 0, {10, 1}, 1, true),
                  StageSceneTest::Record(1, 0, {12, 1}, 1, true),
                  StageSceneTest::Record(2, 3, {14, 1}, 1, false),
                  StageSceneTest::Record(3, 0, {70, 1}, 3, true)}}};
}

// Each test starts in a locked zone 1 with the hero at x 5, all four enemies alive and no events
// remembered.
class MapTest : public StageSceneTest {
  protected:
    void SetUp() override {
        StageSceneTest::SetUp();
        // The name 9.1 must agree in three places: the current stage, the enemy data and the map's
        // stageNameId.
        GameData::currentStage = {"9.1", Difficulty::Normal};
        SetMapData("9.1", ThreeZoneRecords());
        BuildMap(ThreeZones());
        map->Init();
        // Spawned in record order, so enemies[i] is record i: 0 and 1 are the main units of zone
        // 1, 2 is its knife and 3 is the main unit of zone 3.
        for (const EnemySpawnData& record : map->mapData().enemyData)
            enemies.push_back(&SpawnRecord(record));
        MoveHero({5, 1});
        Frames(60);
        // Drops what the set-up and the first second posted, so that event counts in the tests
        // start from zero.
        posted.clear();
    }
    // Kills zone 1's main units and lets the camera slide on; what that posted is forgotten.
    void ClearFirstZone() {
        Kill(*enemies[0]);
        Kill(*enemies[1]);
        // Two seconds, enough for 20 units of slide at 10 units a second.
        Frames(120);
        posted.clear();
    }
    // The id must exist: GetZone gives null for an unknown one and the result is dereferenced
    // unchecked.
    Zone& ZoneOf(int id) { return *map->GetZone(id); }
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->ActiveSelf(); }
    // Searches from the newest event back and gives nullopt if the event was never posted. Use it
    // only for events that carry an int, since any_cast throws on another type.
    std::optional<int> LastInt(EventID id) const {
        for (auto it = posted.rbegin(); it != posted.rend(); ++it)
            if (it->first == id) return std::any_cast<int>(it->second);
        return std::nullopt;
    }
    std::vector<TestEnemy*> enemies;
};

TEST_F(MapTest, TheReaderBuildsTheZonesInFileOrderWithoutProblems) {
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(map->mainZones.size(), 3u);
    EXPECT_EQ(map->GetZoneIndex(3), 2u);
    EXPECT_EQ(map->GetZoneIndex(7), 3u);  // absent: the length
    EXPECT_EQ(map->GetZone(7), nullptr);
    EXPECT_TRUE(ZoneOf(3).isFinalZone);
    EXPECT_EQ(ZoneOf(1).wallEnd->transform().Position(), (Vec2{30, 5}));
    EXPECT_EQ(map->playerSpawnPoint->transform().Position(), (Vec2{5, 1}));
    // Zone 2 has no key here, rather than a key with a count of 0.
    EXPECT_EQ(map->mainEnemies, (std::map<int, int>{{1, 2}, {3, 1}}));
}

TEST_F(MapTest, TheFirstZoneStartsLockedBetweenItsWalls) {
    EXPECT_EQ(map->CurrentZoneId(), 1);
    EXPECT_EQ(map->remainingMainUnit, 2);
    EXPECT_TRUE(Shown(ZoneOf(1).wallStart) && Shown(ZoneOf(1).wallEnd));
    EXPECT_FALSE(Shown(ZoneOf(2).wallEnd));
    EXPECT_FALSE(ZoneOf(1).objectAppearWhenClear.front()->ActiveSelf());
    // Left and right come from the zone's walls at x 2 and 30, while the top is still the map's
    // own 12.
    EXPECT_EQ(cameraFollow->marginLeft, 2);
    EXPECT_EQ(cameraFollow->marginRight, 30);
    EXPECT_EQ(cameraFollow->marginTop, 12);
    // The view stays inside the zone although the hero stands near its left wall.
    EXPECT_NEAR(cameraFollow->Left().x, 2, 1e-3);
}

TEST_F(MapTest, ClearingAZoneOpensItAndSlidesTheCameraToTheHero) {
    map->Init();  // a second set-up changes nothing and adds no listeners
    MoveHero({20, 1});
    Kill(*enemies[0]);
    // One kill takes off exactly one; a listener registered twice by the repeated Init would have
    // brought the count from 2 to 0.
    EXPECT_EQ(map->remainingMainUnit, 1);
    EXPECT_TRUE(Shown(ZoneOf(1).wallEnd));
    Kill(*enemies[2]);  // not a main unit
    EXPECT_EQ(map->remainingMainUnit, 1);
    EXPECT_EQ(Posts(EventID::MoveCameraToNewZone), 0);

    const float cameraX = cameraFollow->transform().Position().x;
    Kill(*enemies[1]);
    EXPECT_FALSE(Shown(ZoneOf(1).wallEnd));
    EXPECT_TRUE(Shown(ZoneOf(1).wallStart));
    EXPECT_TRUE(ZoneOf(1).objectAppearWhenClear.front()->ActiveSelf());
    EXPECT_TRUE(ui->arrowGoRight->ActiveSelf());
    EXPECT_EQ(LastInt(EventID::MoveCameraToNewZone), 1);
    // The lock of 2 to 30 gives way to the map's own margins, which lets the view move beyond the
    // opened wall.
    EXPECT_EQ(cameraFollow->marginLeft, 0);
    EXPECT_EQ(cameraFollow->marginRight, 100);

    // 10 units a second towards the hero, then ClearZone.
    Frames(30);
    // Thirty frames are half a second, which is 5 units at this speed; the hero is not reached
    // yet, so ClearZone must still be missing.
    EXPECT_NEAR(cameraFollow->transform().Position().x, cameraX + 5, 0.2);
    EXPECT_EQ(Posts(EventID::ClearZone), 0);
    Frames(60);
    // The ninety frames allow 15 units of travel, yet the camera stops at the hero's x 20 instead
    // of running past him.
    EXPECT_NEAR(cameraFollow->transform().Position().x, 20, 1e-3);
    EXPECT_EQ(Posts(EventID::ClearZone), 1);
    EXPECT_EQ(LastInt(EventID::ClearZone), 1);
}

TEST_F(MapTest, AZoneWithoutMainUnitsClearsOnEntry) {
    ClearFirstZone();
    // The middle of zone 2's Enter trigger.
    MoveHero({33, 2});
    Frames(2);
    EXPECT_EQ(LastInt(EventID::EnterZone), 2);
    EXPECT_EQ(map->CurrentZoneId(), 2);
    EXPECT_EQ(map->passedZones, (std::vector<int>{1}));
    // With no main unit to wait for, entering leads straight to the clear: the camera event
    // carries zone 2 within the same two frames and both walls are down.
    EXPECT_EQ(LastInt(EventID::MoveCameraToNewZone), 2);
    EXPECT_TRUE(map->transform().Find("Zone 2/Reward")->gameObject().ActiveSelf());
    EXPECT_FALSE(Shown(ZoneOf(2).wallStart));
    EXPECT_FALSE(Shown(ZoneOf(2).wallEnd));
    EXPECT_FALSE(map->transform().Find("Zone 2/Enter")->gameObject().ActiveSelf());  // one use

    // Walking through again does nothing more.
    MoveHero({20, 2});
    Frames(2);
    MoveHero({33, 2});
    Frames(2);
    EXPECT_EQ(Posts(EventID::EnterZone), 1);
}

TEST_F(MapTest, TheFinalZonesLastKillRunsTheSlowMotionThenFinishes) {
    Kill(*enemies[0]);
    Kill(*enemies[1]);
    // Jumps over zone 2's trigger right to that of zone 3, so zones need not be entered one after
    // the other.
    MoveHero({63, 2});
    Frames(2);
    EXPECT_EQ(map->CurrentZoneId(), 3);
    EXPECT_EQ(map->remainingMainUnit, 1);

    Kill(*enemies[3]);
    EXPECT_TRUE(Shown(ZoneOf(3).wallStart) && Shown(ZoneOf(3).wallEnd));  // locked for the end
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_FALSE(ui->panelIngameUI->ActiveSelf());
    Frames(200);  // 3.33 s
    EXPECT_EQ(Posts(EventID::FinishStage), 0);
    EXPECT_TRUE(cameraFollow->IsSlowMotionShowing());
    // 212 frames are about 3.53 s, so the finish has to fall between 3.33 s and that.
    Frames(12);
    ASSERT_EQ(Posts(EventID::FinishStage), 1);
    // Reading the last entry as a float also requires FinishStage to be the latest event, because
    // any_cast would throw on an int payload.
    EXPECT_FLOAT_EQ(std::any_cast<float>(posted.back().second), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MapTest, MainUnitsKilledAheadCountDownTheirZone) {
    Kill(*enemies[3]);  // zone 3, not entered yet
    // The count per zone drops at once, while remainingMainUnit covers only the current zone and
    // keeps its 2. On entry to zone 3 the stored 0 is what makes it finish.
    EXPECT_EQ(map->mainEnemies[3], 0);
    EXPECT_EQ(map->remainingMainUnit, 2);
    ClearFirstZone();

    MoveHero({63, 2});
    Frames(2);
    // Nothing left in the final zone: it finishes at once, without a slow motion.
    EXPECT_EQ(Posts(EventID::FinishStage), 1);
    EXPECT_FALSE(cameraFollow->IsSlowMotionShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MapTest, PackTriggersReleaseTheirPackAndMisnamedOnesStayInert) {
    // Capturing starts after the fixture's set-up, so the report made there is not in this log and
    // only a repeated one would show.
    LogCapture log;
    auto& misnamed = map->transform().Find("Packs/two")->gameObject();
    // The pack number is read from the object's name; "two" is not a number, so the trigger holds
    // no id and touching it releases nothing.
    EXPECT_FALSE(misnamed.GetComponent<MapTriggerPoint>()->nextZoneId().has_value());
    MoveHero({40, 2});
    Frames(2);
    MoveHero({45, 2});
    Frames(2);
    EXPECT_EQ(host->packs, (std::vector<int>{2}));
    EXPECT_EQ(log.Text().find("two"), std::string::npos);  // reported once, at set-up
    EXPECT_EQ(map->transform().Find("Packs/2")->gameObject().ActiveSelf(), false);
}

TEST_F(MapTest, EnteringAZoneRemovesTheEnemiesLeftBehindOffScreen) {
    // Without a target the camera stays where SetInitialPoint puts it instead of going back to the
    // hero.
    cameraFollow->SetTarget(nullptr);
    TestEnemy& runner = *static_cast<TestEnemy*>(GetEnemyFromPool(0));
    runner.Active(0, 1, {16, 1});
    runner.zoneId = -1;  // a side spawn belongs to no zone
    controller->AddUnit(runner.gameObject(), runner);

    // The view is centred on x 14, which keeps the knife at 14 and the runner at 16 on screen.
    cameraFollow->SetInitialPoint({14, 4});
    map->OnEnterZone(2);
    EXPECT_TRUE(enemies[2]->gameObject().ActiveSelf());  // left behind, but in view
    EXPECT_TRUE(runner.gameObject().ActiveSelf());

    // Both are now about 30 units from the middle of the view, so the next zone entry puts them
    // away.
    cameraFollow->SetInitialPoint({45, 4});
    map->OnEnterZone(3);
    EXPECT_FALSE(enemies[2]->gameObject().ActiveSelf());
    EXPECT_FALSE(runner.gameObject().ActiveSelf());
    EXPECT_TRUE(enemies[3]->gameObject().ActiveSelf());  // off-screen, but in the zone ahead
    // Each entry adds the zone being left: 1 on entering zone 2, then 2 on entering zone 3.
    EXPECT_EQ(map->passedZones, (std::vector<int>{1, 2}));
}

// The kill plane lies 4 units below the camera's lower bound (y -1 here): a main unit that falls
// through it dies and counts for its zone and is put away at once; one just above it lives; so
// does the hero until he falls through.
TEST_F(MapTest, FallingBelowTheKillPlaneKillsAndCountsForTheZone) {
    EXPECT_FLOAT_EQ(map->KillPlaneY(), -5);
    int kills = 0;
    framework::RegisterListener<EventID::UnitDie>(*listenerOwner,
                                                  [&kills](const UnitDieData&) { ++kills; });
    // The two main units stand 0.01 below and 0.01 above the plane at -5, so a single frame shows
    // on which side the limit acts.
    enemies[0]->transform().SetPosition({10, -5.01f});
    enemies[1]->transform().SetPosition({12, -4.99f});
    Frames(1);
    EXPECT_TRUE(enemies[0]->isDead);
    EXPECT_FALSE(enemies[0]->gameObject().ActiveSelf());
    EXPECT_FALSE(enemies[1]->isDead);
    // The fall posts one death only, although the unit is killed and put away within the same
    // frame.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(map->remainingMainUnit, 1);
    // Four enemies were spawned and one has fallen.
    EXPECT_EQ(LiveEnemies().size(), 3u);

    enemies[1]->transform().SetPosition({12, -40});
    Frames(1);
    EXPECT_EQ(map->remainingMainUnit, 0);
    EXPECT_EQ(LastInt(EventID::MoveCameraToNewZone), 1);  // the zone clears as by shooting

    EXPECT_FALSE(hero->isDead);
    MoveHero({20, -6});
    Frames(1);
    EXPECT_TRUE(hero->isDead);
}

// Keeps clear of MapTest's set-up, so that each test can supply its own map and data.
class AircraftPointsTest : public StageSceneTest {};

TEST_F(AircraftPointsTest, TheMapPlacesTheAircraftTriggerPointsOfItsData) {
    RegisterStageTemplates(engine.Templates());
    SetMapData(
        "9.6",
        Json{{"bomberData",
              {{{"position", {{"x", 20}, {"y", 3}}}, {"isFromLeft", true}, {"levelInNormal", 4}}}},
             {"helicopterData",
              {{{"position", {{"x", 40}, {"y", 3}}}, {"levelInNormal", 6}, {"isFinalBoss", true}},
               {{"position", {{"x", 60}, {"y", 3}}}}}}});
    BuildMap(TiledMap({Prop("stageNameId", "string", "9.6")}, {}));
    map->Init();
    auto* bombers = map->transform().Find("Bomber Trigger Points");
    auto* helicopters = map->transform().Find("Helicopter Trigger Points");
    ASSERT_TRUE(bombers && helicopters);
    ASSERT_EQ(bombers->ChildCount(), 1);
    ASSERT_EQ(helicopters->ChildCount(), 2);
    const auto& bomber = *bombers->GetChild(0)->gameObject().GetComponent<TriggerPointBomber>();
    EXPECT_TRUE(bomber.isFromLeft);
    EXPECT_EQ(bomber.levelInNormal, 4);
    EXPECT_EQ(bombers->GetChild(0)->Position(), (Vec2{20, 3}));
    // The trigger points are children in the order of their records, so child 0 is the boss at x
    // 40.
    const auto& first =
        *helicopters->GetChild(0)->gameObject().GetComponent<TriggerPointHelicopter>();
    const auto& second =
        *helicopters->GetChild(1)->gameObject().GetComponent<TriggerPointHelicopter>();
    EXPECT_TRUE(first.isFinalBoss);
    EXPECT_EQ(first.levelInNormal, 6);
    // The second record gives neither field, so these are the defaults: no final boss, and level
    // 1.
    EXPECT_FALSE(second.isFinalBoss);
    EXPECT_EQ(second.levelInNormal, 1);
}

TEST_F(AircraftPointsTest, AMissingEnemyDataLeavesAnEmptyStageThatClearsOnEntry) {
    // No data is set for 9.7, so Init has to manage with an empty enemy list; it then creates no
    // parent object for bombers either.
    BuildMap(TiledMap({Prop("stageNameId", "string", "9.7")},
                      {ZoneGroup("Zone 1", {Prop("id", "int", 1)}, {})}));
    map->Init();
    EXPECT_TRUE(map->mapData().enemyData.empty());
    EXPECT_EQ(map->transform().Find("Bomber Trigger Points"), nullptr);
    EXPECT_EQ(map->remainingMainUnit, 0);
}

TEST(ZoneLockTest, TheLockDirectionsChooseTheMargins) {
    struct Case {
        CameraLockDirection start, end;
        float left, right;
    };
    using D = CameraLockDirection;
    // The direction decides which margin a wall's x sets, with the start wall at 10 and the end
    // wall at 40. Right and Left swap them, giving left 40 and right 10. The pairs that are not
    // one Left and one Right leave the view open from -1000 to 1000.
    const Case cases[] = {
        {D::Left, D::Right, 10, 40},
        {D::Right, D::Left, 40, 10},
        {D::Left, D::Left, -1000, 1000},
        {D::Up, D::Down, -1000, 1000},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine and camera, so margins set by one case cannot show up in
        // the next.
        engine::Engine engine(engine::EngineConfig{true, 1, 8});
        auto& camera = engine.ActiveScene().CreateObject("Camera").AddComponent<CameraFollow>();
        auto& zoneObject = engine.ActiveScene().CreateObject("Zone");
        // The zone stays inactive until its walls and directions are filled in, because its
        // start-up code hides the walls and needs the references by then.
        zoneObject.SetActive(false);
        auto& zone = zoneObject.AddComponent<Zone>();
        auto& start = engine.ActiveScene().CreateObject("Start");
        auto& end = engine.ActiveScene().CreateObject("End");
        start.transform().SetPosition(Vec2{10, 0});
        end.transform().SetPosition(Vec2{40, 0});
        zone.wallStart = engine::Ref<engine::GameObject>(start);
        zone.wallEnd = engine::Ref<engine::GameObject>(end);
        zone.wallStartLockDir = c.start;
        zone.wallEndLockDir = c.end;
        zoneObject.SetActive(true);
        EXPECT_FALSE(start.ActiveSelf());  // hidden at creation
        zone.Lock();
        EXPECT_TRUE(start.ActiveSelf() && end.ActiveSelf());
        EXPECT_EQ(camera.marginLeft, c.left) << static_cast<int>(c.start);
        EXPECT_EQ(camera.marginRight, c.right) << static_cast<int>(c.start);
        // Destroys the objects while the engine still exists; it goes out of scope at the end of
        // this pass.
        engine.ActiveScene().Clear();
    }
}

}  // namespace
