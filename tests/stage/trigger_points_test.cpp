/*
 * Puts the hero on the trigger points of one map and checks what each sets off: an enemy wave,
 * side spawning, a camera bound, a boss arena and a sliding door. SetUp builds and initialises the
 * map and parks the hero at x 0, clear of the triggers; Visit then jumps it to a trigger and lets
 * the contact report. Results are read from the live enemies, the spawn host, the camera margins
 * and which objects are active. Frame counts stand for time at 60 a second, so they depend on the
 * durations and speeds in play.
 */
#include <gtest/gtest.h>

#include "engine/physics/shape_colliders.h"
#include "stage/trigger_point_boss.h"
#include "stage/trigger_point_helicopter.h"
#include "stage/trigger_points.h"
#include "stage_test_support.h"

namespace {

using engine::Json;
using engine::Vec2;
using framework::EventID;
using namespace stage_test;

// Trigger points along y 2, 10 units apart: a wave (x 10), side spawning on (20), a lock of
// the second kind (30), a boss arena (40, walls 101/102, top 103) with its warning banner, and
// an automatic lab door (60) hiding a reward.
Json Triggers() {
    // Properties of type "object" hold the id of another object, which may sit in another layer:
    // the wave's spawnPointCenter 1 is the point "Wave Centre". Ids therefore have to be unique
    // across the whole map, not just within a layer.
    return TiledMap(
        {Prop("stageNameId", "string", "9.5")},
        {ObjectLayer("Points", {Point(1, "Wave Centre", {12, 1}), Point(103, "Boss Top", {0, 14}),
                                Point(104, "Boss Spawn", {48, 1}), Point(105, "Margin", {28, 0})}),
         ObjectLayer("Walls", {Rect(101, "Boss Left", "ZoneWall", {36, 5}, {0.5f, 10}),
                               Rect(102, "Boss Right", "ZoneWall", {52, 5}, {0.5f, 10})}),
         ObjectLayer(
             "Triggers",
             {Rect(10, "Wave", "TriggerPointSpawnWaveEnemy", {10, 2}, {1, 4},
                   {Prop("totalEnemies", "int", 6), Prop("enemyTemplates", "string", "0,3"),
                    Prop("minLevel", "int", 2), Prop("maxLevel", "int", 3),
                    Prop("spawnPointCenter", "object", 1)}),
              Rect(20, "Side Spawn", "TriggerPointActiveAutoSpawn", {20, 2}, {1, 4}),
              Rect(30, "Lock", "TriggerLockType2", {30, 2}, {1, 4},
                   {Prop("objShow", "object", 31), Prop("objHide", "object", 32),
                    Prop("objHide2", "object", 33), Prop("cameraMarginPoint", "object", 105)}),
              Point(31, "Shown", {30, 5}, {}), Point(32, "Hidden A", {31, 5}),
              Point(33, "Hidden B", {32, 5}),
              Rect(40, "Boss", "TriggerPointBoss", {40, 2}, {1, 4},
                   {Prop("bossTemplate", "int", 1000), Prop("levelInNormal", "int", 15),
                    Prop("lockWallLeft", "object", 101), Prop("lockWallRight", "object", 102),
                    Prop("lockPointTop", "object", 103), Prop("spawnPosition", "object", 104),
                    Prop("isAutoSpawnEnemy", "bool", true)}),
              Rect(41, "Warning", "WarningBoss", {40, 8}, {4, 1},
                   {Prop("displayTime", "float", 1)}),
              Rect(60, "Lab Door", "LabAutoDoorSensor", {60, 3}, {1, 2},
                   {Prop("sensorRadius", "float", 2), Prop("objectShowWhenOpen", "object", 61)}),
              Point(61, "Reward", {62, 1})})});
}

class TriggerPointsTest : public StageSceneTest {
  protected:
    void SetUp() override {
        StageSceneTest::SetUp();
        GameData::currentStage = {"9.5", Difficulty::Normal};
        BuildMap(Triggers());
        // A fatal failure leaves SetUp here, before Init, and gtest then skips the test body.
        ASSERT_TRUE(problems.empty()) << problems.front();
        map->Init();
        MoveHero({0, 2});
        Frames(2);
    }
    // Height 2 is the middle of most triggers. Frames have to run after the move, since contacts
    // are reported after the next physics step; callers can check results straight away.
    void Visit(float x) {
        MoveHero({x, 2});
        Frames(2);
    }
};

TEST_F(TriggerPointsTest, AWaveLandsAroundItsCentreOnceAndGoesForTheHero) {
    Visit(10);
    const auto wave = LiveEnemies();
    ASSERT_EQ(wave.size(), 6u);
    for (TestEnemy* enemy : wave) {
        // The spread is measured from the "Wave Centre" point at x 12, not from the trigger at x
        // 10, so enemies may stand from 7 to 17, with a little slack for rounding.
        EXPECT_LE(std::fabs(enemy->transform().Position().x - 12), 5 + 1e-3);
        EXPECT_EQ(enemy->target.Get(), hero);
        EXPECT_EQ(enemy->level, 1);  // the stage's level in the campaign, not 2-3
    }
    // Leaving and entering again would bring the count to 12 if the trigger could fire twice.
    Visit(0);
    Visit(10);
    EXPECT_EQ(LiveEnemies().size(), 6u);
}

TEST_F(TriggerPointsTest, TheAutoSpawnTriggerSwitchesSideSpawningOnce) {
    Visit(20);
    Visit(0);
    Visit(20);
    // This trigger is given no isActiveAutoSpawn property, so the value true is its default.
    // Comparing the whole list also proves that the second visit made no further call.
    EXPECT_EQ(host->sideSpawn, (std::vector<bool>{true}));
}

TEST_F(TriggerPointsTest, TheSecondLockShowsHidesAndMovesTheLeftBound) {
    EXPECT_TRUE(Object("Triggers/Hidden B").ActiveSelf());
    Visit(30);
    EXPECT_TRUE(Object("Triggers/Shown").ActiveSelf());
    EXPECT_FALSE(Object("Triggers/Hidden A").ActiveSelf());
    EXPECT_FALSE(Object("Triggers/Hidden B").ActiveSelf());
    // 28 is the x of the "Margin" point, not that of the trigger at 30.
    EXPECT_EQ(cameraFollow->marginLeft, 28);
}

TEST_F(TriggerPointsTest, AnyShapeUsesUpTheSecondLockButOnlyTheHeroSwitchesIt) {
    auto& crate = scene().CreateObject("Crate");
    crate.transform().SetPosition(Vec2{30, 2});
    crate.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    crate.AddComponent<engine::BoxCollider2D>();
    // The crate's contact has to be reported before the hero arrives; the order of the two is what
    // this test is about.
    Frames(2);
    Visit(30);
    // The crate came first: the lock is spent, nothing switched.
    EXPECT_TRUE(Object("Triggers/Hidden A").ActiveSelf());
    // The bound is not the 28 that the lock sets when the hero enters first.
    EXPECT_EQ(cameraFollow->marginLeft, -1000);
}

TEST_F(TriggerPointsTest, TheBossArenaLocksWarnsThenLetsTheBossIn) {
    TriggerPointBoss& boss = *Object("Triggers/Boss").GetComponent<TriggerPointBoss>();
    EXPECT_FALSE(Object("Walls/Boss Left").ActiveSelf());  // hidden until the fight
    Visit(40);
    EXPECT_TRUE(Object("Walls/Boss Left").ActiveSelf() && Object("Walls/Boss Right").ActiveSelf());
    // The side bounds are the x of the two walls' centres, and the top bound is the y of the "Boss
    // Top" point.
    EXPECT_EQ(cameraFollow->marginLeft, 36);
    EXPECT_EQ(cameraFollow->marginRight, 52);
    EXPECT_EQ(cameraFollow->marginTop, 14);
    EXPECT_EQ(host->sideSpawn, (std::vector<bool>{true}));
    EXPECT_TRUE(Object("Triggers/Warning").ActiveSelf());
    engine::GameObject& banner = *ui->hudBoss->warning;  // what the player sees
    EXPECT_TRUE(banner.ActiveInHierarchy());
    // The warning's displayTime of 1 second is 60 frames. With the 2 frames of Visit, 57 have
    // passed after this call, so it still shows; the 10 further down make 67, past its end.
    Frames(55);
    EXPECT_TRUE(Object("Triggers/Warning").ActiveSelf());
    EXPECT_TRUE(banner.ActiveInHierarchy());
    Frames(10);
    EXPECT_FALSE(Object("Triggers/Warning").ActiveSelf());  // WarningBossDone posted
    // Checks the banner's own switch, as ActiveInHierarchy would also be false if just a parent
    // were hidden.
    EXPECT_FALSE(banner.ActiveSelf());
    // No boss kind 1000 in this test's roster: the trigger stays locked without one.
    EXPECT_EQ(boss.Boss(), nullptr);
    EXPECT_TRUE(Object("Walls/Boss Left").ActiveSelf());
}

TEST_F(TriggerPointsTest, WithoutAStageWarningTheHudBannerStillWarns) {
    // Removed at once, so the stage warning is already gone when the hero sets off the trigger.
    scene().DestroyImmediate(Object("Triggers/Warning"));
    Visit(40);
    EXPECT_TRUE(ui->hudBoss->warning->ActiveInHierarchy());
    EXPECT_TRUE(Object("Walls/Boss Left").ActiveSelf());
}

TEST_F(TriggerPointsTest, BossLevelsRiseWithTheDifficulty) {
    TriggerPointBoss& boss = *Object("Triggers/Boss").GetComponent<TriggerPointBoss>();
    struct Case {
        Difficulty difficulty;
        int levelInNormal, level;
    };
    // Hard adds 2 and Crazy adds 7, up to a highest level of 20: 2 + 7 is 9, while 15 + 7 is 22
    // and becomes 20.
    const Case cases[] = {{Difficulty::Normal, 15, 15},
                          {Difficulty::Hard, 15, 17},
                          {Difficulty::Crazy, 15, 20},  // 22 clamped
                          {Difficulty::Crazy, 2, 9},
                          {Difficulty::Hard, 0, 2}};
    for (const Case& c : cases) {
        GameData::currentStage.difficulty = c.difficulty;
        boss.levelInNormal = c.levelInNormal;
        EXPECT_EQ(boss.GetLevel(), c.level) << c.levelInNormal;
    }
    // The difficulty is still Hard from the last case, so getting 15 and not 17 shows that
    // survival adds nothing for it.
    GameData::mode = GameMode::Survival;
    boss.levelInNormal = 15;
    EXPECT_EQ(boss.GetLevel(), 15);
}

TEST_F(TriggerPointsTest, TheLabDoorRisesAndShowsWhatItHid) {
    auto& door = Object("Triggers/Lab Door");
    EXPECT_FALSE(Object("Triggers/Reward").ActiveSelf());
    // At 59 the hero is inside the sensor's radius of 2 around x 60 but doesn't touch the door,
    // which starts at 59.5.
    Visit(59);
    EXPECT_TRUE(door.GetComponentInChildren<LabAutoDoorSensor>()->isOpeningDoor);
    Frames(30);  // 2 units a second
    // 30 frames at 2 units a second lift the door by 1; the 2 frames of Visit may add about 0.07,
    // which the tolerance covers.
    EXPECT_NEAR(door.transform().Position().y, 3 + 1.0f, 0.1f);
    EXPECT_FALSE(Object("Triggers/Reward").ActiveSelf());
    // The full rise of 2.35 takes 1.175 seconds, or 71 frames rounded up. Visit's 2, the 30 above
    // and these 40 make 72, so a lower count would stop short. The reward appears only once the
    // door is fully up.
    Frames(40);
    EXPECT_NEAR(door.transform().Position().y, 3 + 2.35f, 1e-4);
    EXPECT_TRUE(Object("Triggers/Reward").ActiveSelf());
}

}  // namespace
