/*
 * Drives the houses, the military base and the lab door of one small hand-built map and checks
 * their timing frame by frame, at 60 frames to the second. A test builds the map with the hero at
 * x 0, out of reach of every sensor, then moves him onto a set piece and runs a known number of
 * frames. Doors are judged by position, spawns by the number of living enemies, and stage ends by
 * the recorded FinishStage events. Frame counts add up within a test, so changing one wait shifts
 * the checks after it.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "stage/house_spawn_enemy.h"
#include "stage/military_base.h"
#include "stage/trigger_points.h"
#include "stage_test_support.h"

namespace {

using engine::Json;
using engine::Vec2;
using framework::EventID;
using namespace stage_test;

// A house at x 20 (sensor radius 3, door 101) and a military base at x 50 (sensor radius 3,
// door 201 rising to 202, half door 203, two spawn points).
Json SetPieces(bool finalHouse) {
    // Properties of type object refer to other objects by id, across layers: the house's door 101
    // is a plain rectangle beside it, and its top lock 102 is a point in the first layer. The lab
    // door names no door or destination, because it moves itself.
    return TiledMap(
        {Prop("stageNameId", "string", "9.3"), Prop("marginTop", "object", 1)},
        {ObjectLayer("Points",
                     {Point(1, "Top", {0, 12}), Point(102, "House Top", {0, 9}),
                      Point(103, "House Door Point", {20, 1}), Point(104, "House Left", {16, 1}),
                      Point(105, "House Right", {18, 1}), Point(202, "Open", {50, 3}),
                      Point(204, "Spawn A", {49, 1}), Point(205, "Spawn B", {51, 1})}),
         ObjectLayer(
             "Set Pieces",
             {Rect(100, "House", "HouseSpawnEnemy", {20, 2}, {4, 4},
                   {Prop("isFinalHouse", "bool", finalHouse), Prop("totalUnits", "int", 3),
                    Prop("levelUnit", "int", 1), Prop("timeDelaySpawn", "float", 1),
                    Prop("enemyTemplates", "string", "0, 3"), Prop("lockPointTop", "object", 102),
                    Prop("spawnPoint", "object", 103), Prop("mostLeftPoint", "object", 104),
                    Prop("mostRightPoint", "object", 105), Prop("door", "object", 101),
                    Prop("sensorRadius", "float", 3)}),
              Rect(101, "House Door", "", {20, 1}, {1, 2}),
              Rect(200, "Base", "MilitaryBase", {50, 2}, {6, 4},
                   {Prop("totalUnits", "int", 3), Prop("timeBetweenSpawn", "float", 3),
                    Prop("doorMoveSpeed", "float", 1), Prop("enemyTemplates", "string", "0"),
                    Prop("door", "object", 201), Prop("doorDestination", "object", 202),
                    Prop("halfTopDoor", "object", 203), Prop("spawnPoints", "object", 204),
                    Prop("spawnPoints2", "object", 205), Prop("sensorRadius", "float", 3)}),
              Rect(201, "Base Door", "", {50, 1}, {2, 2}),
              Rect(203, "Half Door", "", {50, 2.5f}, {2, 1}),
              Rect(300, "Lab Door", "LabDoorSpawnEnemy", {80, 2}, {2, 2},
                   {Prop("totalUnits", "int", 2), Prop("timeBetweenSpawn", "float", 2),
                    Prop("doorMoveSpeed", "float", 2), Prop("enemyTemplates", "string", "3"),
                    Prop("spawnPoints", "object", 301), Prop("sensorRadius", "float", 3)}),
              Point(301, "Lab Spawn", {80, 1})})});
}

class SetPieceTest : public StageSceneTest {
  protected:
    // The stage is chosen before the map is built and initialised. The hero starts at x 0 because
    // the nearest sensor, the house's, begins at 20 - 3 = 17, so nothing is set off until a test
    // moves him.
    void Build(bool finalHouse) {
        GameData::currentStage = {"9.3", Difficulty::Normal};
        BuildMap(SetPieces(finalHouse));
        map->Init();
        MoveHero({0, 1});
        Frames(2);
    }
    // Counts the living only, so a kill lowers it; totals including the dead come from a set
    // piece's own counters.
    int Spawned() const { return static_cast<int>(LiveEnemies().size()); }
    // Frames run until `count` enemies are up (at most `limit`).
    int FramesUntilSpawned(int count, int limit = 600) {
        // Steps one frame at a time to catch the exact frame. At least one frame runs even if the
        // count already holds.
        for (int frames = 1; frames <= limit; ++frames) {
            Frames(1);
            if (Spawned() == count) return frames;
        }
        // A timeout gives -1, which lies outside the tolerance of the checks that use it and so
        // fails them.
        return -1;
    }
    int Finishes() const { return Posts(EventID::FinishStage); }
};

TEST_F(SetPieceTest, AHouseOpensItsDoorThenLetsItsUnitsOutOneASecond) {
    Build(false);
    ASSERT_TRUE(problems.empty()) << problems.front();
    auto& house = *Object("Set Pieces/House").GetComponent<HouseSpawnEnemy>();
    auto& door = Object("Set Pieces/House Door");
    MoveHero({20, 1});
    Frames(2);
    EXPECT_EQ(cameraFollow->marginTop, 9);
    EXPECT_FALSE(Object("Set Pieces/House/Sensor").ActiveSelf());

    // 47 frames have run since the hero arrived, so the door should be at 1 + 1.4 * 47 / 90, about
    // 1.73, with no unit out before it is fully up.
    Frames(45);  // the door rises 1.4 over 1.5 s
    EXPECT_NEAR(door.transform().Position().y, 1 + 1.4f * 47 / 90.0f, 0.05);
    EXPECT_EQ(Spawned(), 0);
    Frames(45);
    EXPECT_NEAR(door.transform().Position().y, 2.4f, 1e-3);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_TRUE(house.isActive);
    // This brings the total to 150 frames, just short of one second after the first unit; the next
    // 4 frames cross that mark. Together they pin timeDelaySpawn from both sides.
    Frames(58);
    EXPECT_EQ(Spawned(), 1);
    Frames(4);
    EXPECT_EQ(Spawned(), 2);
    Frames(60);
    EXPECT_EQ(Spawned(), 3);
    Frames(120);
    EXPECT_EQ(Spawned(), 3);  // totalUnits, no more

    for (TestEnemy* unit : LiveEnemies()) {
        EXPECT_EQ(unit->zoneId, -1);
        EXPECT_FALSE(unit->canMove);
        const float x = unit->transform().Position().x;
        EXPECT_GE(x, 16 - 1e-3);  // walked out to a spot in front of the house
        EXPECT_LE(x, 18 + 1e-3);
        EXPECT_FALSE(unit->isImmortal);
    }
    // Spawning does not lower remainingUnits, only deaths do, so the house stays active until its
    // last unit is killed.
    EXPECT_EQ(house.remainingUnits, 3);
    // LiveEnemies returns a fresh list, so killing units does not disturb the loop.
    for (TestEnemy* unit : LiveEnemies()) Kill(*unit);
    EXPECT_EQ(house.remainingUnits, 0);
    EXPECT_FALSE(house.isActive);
    EXPECT_EQ(cameraFollow->marginTop, 12);  // the map's own top again
    EXPECT_EQ(Finishes(), 0);
}

TEST_F(SetPieceTest, UnitsWalkingOutAreImmuneUntilTheyArrive) {
    Build(false);
    MoveHero({20, 1});
    // The door needs 90 frames, so at 92 the first unit has only just started its walk.
    Frames(92);
    ASSERT_EQ(Spawned(), 1);
    TestEnemy& first = *LiveEnemies().front();
    EXPECT_TRUE(first.isImmortal);
    EXPECT_FALSE(first.Rigid() && first.Rigid()->Simulated());
}

TEST_F(SetPieceTest, TheFinalHousesLastUnitEndsTheStageAfterASlowMotion) {
    Build(true);
    MoveHero({20, 1});
    // Units come out at about frames 90, 150 and 210, which leaves the third some 80 frames to
    // arrive and lose its immunity before the kills.
    Frames(90 + 200);  // the last one has walked out too
    ASSERT_EQ(Spawned(), 3);
    for (TestEnemy* unit : LiveEnemies()) Kill(*unit);
    EXPECT_TRUE(cameraFollow->IsSlowMotionShowing());
    // The two waits bracket the end of the stage: not yet at 205 frames after the last kill, but
    // posted once by 215.
    Frames(205);
    EXPECT_EQ(Finishes(), 0);
    Frames(10);
    EXPECT_EQ(Finishes(), 1);
}

TEST_F(SetPieceTest, AMilitaryBaseOpensAndSpawnsOnItsTimings) {
    Build(false);
    auto& base = *Object("Set Pieces/Base").GetComponent<MilitaryBase>();
    auto& door = Object("Set Pieces/Base Door");
    MoveHero({50, 1});
    Frames(2);
    EXPECT_TRUE(base.isAlarm);
    EXPECT_TRUE(base.isOpeningDoor);
    EXPECT_FALSE(base.sensor->ActiveSelf());

    // The door rises 2 units at 1 a second; the half door goes as it passes 0.76 below the end.
    Frames(60);
    EXPECT_NEAR(door.transform().Position().y, 2, 0.05);
    EXPECT_TRUE(Object("Set Pieces/Half Door").ActiveSelf());
    // The half door goes at 3 - 0.76 = 2.24, which the door reaches after 1.24 s, about frame 74.
    // The checks at frames 62 and 82 lie on either side.
    Frames(20);
    EXPECT_FALSE(Object("Set Pieces/Half Door").ActiveSelf());
    EXPECT_EQ(Spawned(), 0);
    // The first unit comes when the door is within 0.1 of its end (1.9 s after the alarm).
    EXPECT_NEAR(FramesUntilSpawned(1), 114 - 80, 2);
    EXPECT_FALSE(base.isOpeningDoor);
    // The tight tolerance shows that the door is put exactly on its destination, not left up to
    // 0.1 short of it.
    EXPECT_NEAR(door.transform().Position().y, 3, 1e-4);
    TestEnemy& first = *LiveEnemies().front();
    EXPECT_TRUE(first.isRunPassArea && first.canMove && first.canJump);
    EXPECT_EQ(first.zoneId, -1);

    EXPECT_NEAR(FramesUntilSpawned(2), 180, 1);  // timeBetweenSpawn 3 s
    // A kill brings the next one 1 s later instead.
    Frames(30);
    // Half a second of the 3 s wait has passed, so without the kill the next unit would be 150
    // frames away. The kill leaves one alive, so a count of two means a new arrival.
    Kill(*LiveEnemies().front());
    EXPECT_NEAR(FramesUntilSpawned(2), 60, 1);
    EXPECT_EQ(base.unitSpawned, 3);

    // After totalUnits the base switches itself off, alarm included.
    Frames(200);
    EXPECT_FALSE(base.isAlarm);
    // Three were spawned and one was killed, so two living units mean that no fourth came.
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(SetPieceTest, ALabDoorRisesItselfAndLetsItsMutantsOut) {
    Build(false);
    auto& door = Object("Set Pieces/Lab Door");
    MoveHero({80, 1});
    Frames(2);
    // 1.36 units at 2 a second: out within 0.1 of the top after 0.63 s.
    EXPECT_NEAR(FramesUntilSpawned(1), 36, 3);
    // As with the base, the last 0.1 is closed in one step, here to 3.36.
    EXPECT_NEAR(door.transform().Position().y, 2 + 1.36f, 1e-4);
    EXPECT_NEAR(FramesUntilSpawned(2), 120, 1);
    Frames(200);
    EXPECT_EQ(Spawned(), 2);
    EXPECT_FALSE(door.GetComponent<LabDoorSpawnEnemy>()->isAlarm);
    // Coming back does not raise the alarm again.
    MoveHero({70, 1});
    // At x 70 the hero is outside the sensor's span of 77 to 83, so the next move is a true
    // re-entry.
    Frames(2);
    MoveHero({80, 1});
    Frames(200);
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(SetPieceTest, TheMilitaryBaseSpawnsNothingOutsideTheCampaign) {
    // Build sets the stage but leaves the mode alone, so the mode is chosen first. The 200 frames
    // go well past frame 114, when a campaign base would have sent its first unit.
    GameData::mode = GameMode::Survival;
    Build(false);
    MoveHero({50, 1});
    Frames(200);
    EXPECT_EQ(Spawned(), 0);
}

}  // namespace
