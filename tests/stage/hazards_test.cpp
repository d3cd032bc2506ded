/*
 * Plays stage hazards, moving platforms and vehicles against the real hero and checks his health,
 * position and seat. A typical test describes its objects as Tiled data, builds them into a live
 * map, spawns the hero and then steps frames, fetching components from the map by object name.
 * Links between objects are properties that hold the target's id. The boat tests add a launch
 * helper that seats the hero in a boat, and read crashes, splashes and stops from events the
 * fixture records. Build has to come before the lookups, and the difficulty before the boat that
 * reads it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "stage/auto_move_bar.h"
#include "stage/automatic_elevator.h"
#include "stage/chasing_submarine.h"
#include "stage/custom_maps.h"
#include "stage/destructible_unit.h"
#include "stage/drop_containter.h"
#include "stage/elevator.h"
#include "stage/explosive_bridge.h"
#include "stage/hazard_templates.h"
#include "stage/move_by_waypoints.h"
#include "stage/poison_water.h"
#include "stage/rubber_boat.h"
#include "stage/trigger_open_transport_door.h"
#include "stage_test_support.h"
#include "units/rambo_test_support.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vec2;
using framework::EventID;
using stage_test::Point;
using stage_test::Prop;
using stage_test::Rect;

// The real hero on the test floor (top at y 0, x -10 to 10) with the stage objects of a Tiled
// fixture around him.
class HazardSceneTest : public rambo_test::RamboSceneTest {
  protected:
    // The base SetUp comes first because it makes the floor that is tagged here.
    void SetUp() override {
        rambo_test::RamboSceneTest::SetUp();
        RegisterHazardTemplates(engine.Templates());
        scene().Find("Floor")->SetTag("Map");  // the stage's ground, as in a map
        testing_support::ListenToEach<EventID::BoatTriggerWater, EventID::BoatTriggerObstacle,
                                      EventID::BoatStop>(
            listenerOwner, [this](EventID id, const auto&... payload) {
                // An event without a payload is kept as an empty std::any, so one list holds
                // events of different shapes in the order they came.
                posted.push_back({id, std::any(payload...)});
            });
    }

    // Turns the objects into a map with a single layer, Objects, and keeps it in `map`, where
    // Object() and Get() look things up.
    Map& Build(std::vector<Json> objects, std::vector<Json> mapProps = {}) {
        mapProps.push_back(Prop("stageNameId", "string", "9.1"));
        auto& root = scene().CreateObject("Map");
        // The root stays inactive until the whole map is built, so no object is live while others
        // it links to are still absent.
        root.SetActive(false);
        problems = BuildTiledMap(
            stage_test::TiledMap(std::move(mapProps),
                                 {stage_test::ObjectLayer("Objects", std::move(objects))}),
            root);
        root.SetActive(true);
        // The message is evaluated when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        map = root.GetComponent<Map>();
        return *map;
    }
    GameObject& Object(const std::string& name) {
        // Looks in the map's own layer first and then in the whole scene, which also finds objects
        // that were not placed there.
        engine::Transform* found = map->transform().Find("Objects/" + name);
        if (!found) found = scene().Find(name) ? &scene().Find(name)->transform() : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found->gameObject();
    }
    template <class T>
    T& Get(const std::string& name) {
        T* component = Object(name).GetComponent<T>();
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }
    // A unit of the enemy side: a body-part trigger at `at`, registered.
    unit_test::TestUnit& Enemy(const std::string& name, Vec2 at, int level = 1) {
        unit_test::TestUnit& unit = MakeUnit(name, level, at);
        unit.gameObject().SetTag("Enemy");
        unit.gameObject().SetLayer(framework::GameLayers::BODY_ENEMY);
        // A kinematic body is not pulled down by gravity, and its trigger does not block the hero,
        // so the unit stays where the test puts it.
        unit.gameObject().AddComponent<engine::Rigidbody2D>().SetBodyType(
            engine::RigidbodyType2D::Kinematic);
        unit.gameObject().AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 1}).SetTrigger(true);
        // Units are looked up by their game object through the controller, so one that is not
        // added here could not be found that way.
        controller->AddUnit(unit.gameObject(), unit);
        return unit;
    }
    float Hp() const { return hero->stats.hp; }

    Map* map = nullptr;
    std::vector<std::string> problems;
};

// -----------------------------------------------------------------------------------------
// Breakables and poison water

TEST_F(HazardSceneTest, ABarrelChainBlastsEnemiesAndBreakablesNearbyButNeverTheHero) {
    // A Rect is given by its centre and size: 0.9 high with its centre at 0.45, a barrel stands on
    // the floor at 0.
    const auto barrel = [](int id, const char* name, float x) {
        return Rect(id, name, "DestructibleUnit", {x, 0.45f}, {0.7f, 0.9f},
                    {Prop("hp", "float", 10), Prop("damage", "float", 40),
                     Prop("isDealDamageAround", "bool", true)});
    };
    Build({barrel(1, "Barrel A", 2), barrel(2, "Barrel B", 3),
           Rect(3, "Crate", "DestructibleUnit", {3.9f, 0.5f}, {1, 1}, {Prop("hp", "float", 100)})});
    SpawnHero({1.2f, 0.05f});
    // The enemy stands between the barrels, within reach of both. The hero is 0.8 from barrel A,
    // closer than barrel B is, so his distance is not what spares him.
    unit_test::TestUnit& enemy = Enemy("Enemy", {2.5f, 0.5f});
    Frames(2);
    auto& a = Get<DestructibleUnit>("Barrel A");
    auto& b = Get<DestructibleUnit>("Barrel B");
    auto& crate = Get<DestructibleUnit>("Crate");
    ASSERT_EQ(controller->GetUnit(a.gameObject()), &a) << "bullets find the barrel";
    const float heroHp = Hp();

    // No frame runs between this call and the checks after it, so the whole chain has to finish
    // inside the call.
    a.TakeDamage(hero->GetCurentAttackData());
    // A blasts the enemy and B; B, breaking, blasts the enemy and the crate; A, already going,
    // ignores B's blast, so the chain ends.
    EXPECT_TRUE(a.isDead);
    EXPECT_TRUE(b.isDead);
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    EXPECT_EQ(controller->GetUnit(b.gameObject()), nullptr);
    // Two blasts of 40 leave the enemy 20 of 100. The crate is 0.9 from B and 1.9 from A, so B's
    // blast alone reaches it and leaves 60.
    EXPECT_FLOAT_EQ(enemy.stats.hp, 100 - 40 - 40);
    EXPECT_FLOAT_EQ(crate.stats.hp, 100 - 40);
    EXPECT_FALSE(crate.isDead);
    EXPECT_FLOAT_EQ(Hp(), heroHp);
    // Two more frames would bring out damage that arrives later than the blast itself.
    Frames(2);
    EXPECT_FLOAT_EQ(Hp(), heroHp);
}

TEST_F(HazardSceneTest, PoisonWaterHurtsWadersTwiceASecondAndForgetsTheDeadAndTheRiders) {
    Build({Rect(1, "Poison", "PoisonWater", {4, 0.5f}, {6, 1})});
    SpawnHero({3, 0.05f});
    unit_test::TestUnit& enemy = Enemy("Enemy", {5, 0.5f}, 2);
    unit_test::TestUnit& rider = Enemy("Rider", {6, 0.5f});
    // Set before the first frames, so the rider already counts as being on a vehicle when the
    // water first touches him.
    rider.isOnVehicle = true;
    auto& pool = Get<PoisonWater>("Poison");
    Frames(2);
    ASSERT_TRUE(pool.IsVictim(*hero));
    EXPECT_TRUE(pool.IsVictim(enemy));
    EXPECT_FALSE(pool.IsVictim(rider));

    const float heroHp = Hp(), enemyHp = enemy.stats.hp;
    Frames(180);  // 3 s: a tick every 0.5 s (strictly more), 20 each
    const float lost = heroHp - Hp();
    // Three seconds hold five or six ticks, depending on how far the current half second had run
    // when the count began.
    EXPECT_TRUE(lost == 100 || lost == 120) << lost;
    EXPECT_FLOAT_EQ(enemyHp - enemy.stats.hp, lost);
    EXPECT_FLOAT_EQ(rider.stats.hp, 100);

    enemy.TakeDamage(1000);  // dies of something else: forgotten
    EXPECT_FALSE(pool.IsVictim(enemy));
    // The pool spans x 1 to 7, so this takes the hero out of it. The enemy is dead and the rider
    // was not a victim, which leaves none.
    hero->Rigid()->SetPosition({-5, 0.05f});
    Frames(2);
    EXPECT_EQ(pool.VictimCount(), 0u);
    const float outside = Hp();
    Frames(60);
    EXPECT_FLOAT_EQ(Hp(), outside);
}

TEST_F(HazardSceneTest, TheBridgeBlowsOnceAfterItsDelayAndTheHeroFalls) {
    // The c4 property holds the id of the Charge object, which ends up in the bridge's list.
    Build({Rect(1, "Bridge", "ExplosiveBridge", {-6, 2}, {3, 0.5f},
                {Prop("c4", "object", 2), Prop("delayExplode", "float", 0.5f)}),
           Rect(2, "Charge", "Decoration", {-6, 1.7f}, {0.5f, 0.3f},
                {Prop("art", "string", "Art/Stage/Hazard/c4")})});
    auto& bridge = Get<ExplosiveBridge>("Bridge");
    ASSERT_EQ(bridge.c4.size(), 1u);
    // The top of the bridge is at 2.25, so the hero drops onto it while the spawn settles, and
    // that arms it.
    SpawnHero({-6, 2.3f});
    EXPECT_TRUE(bridge.IsArmed());
    EXPECT_TRUE(bridge.c4[0]->IsPlaying(ExplosiveBridge::kChargeClip));
    // The delay of 0.5 s is 30 frames, and the limit of 40 leaves some slack.
    ASSERT_TRUE(RunUntil([&] { return !bridge.gameObject().ActiveSelf(); }, 40));
    EXPECT_EQ(std::count(feedback->particles.begin(), feedback->particles.end(),
                         EffectObjectName::ExplosionBomb),
              1);
    // The fall is from the top of the bridge at 2.25 to the floor at 0. Comparing two positions of
    // the hero cancels out his own height above the ground.
    const float y = Position().y;
    Frames(40);
    EXPECT_NEAR(Position().y, y - 2.25f, 0.01f) << "down on the floor below";
}

// -----------------------------------------------------------------------------------------
// Movers

TEST_F(HazardSceneTest, TheLiftStartsASecondAfterTheHeroStepsInCarriesHimBetweenItsWallsOnce) {
    // The Lift object is the area that notices the hero, and the Cage is what moves. Properties
    // such as sideColliders and sideColliders2 fill one list, so both walls end up in it.
    Build({Rect(1, "Lift", "Elevator", {4, 1}, {1.4f, 1.5f},
                {Prop("destination", "object", 2), Prop("baseElevator", "object", 3),
                 Prop("top", "object", 4), Prop("moveSpeed", "float", 2),
                 Prop("sideColliders", "object", 5), Prop("sideColliders2", "object", 6)}),
           Point(2, "Lift Top", {4, 6}), Rect(3, "Cage", "Ground", {4, 0.15f}, {2, 0.3f}),
           Rect(4, "Hatch", "Ground", {4, 5}, {2.4f, 0.3f}),
           Rect(5, "Wall Left", "Ground", {2.9f, 1.3f}, {0.2f, 2}),
           Rect(6, "Wall Right", "Ground", {5.1f, 1.3f}, {0.2f, 2})});
    auto& lift = Get<Elevator>("Lift");
    auto& cage = Object("Cage");
    ASSERT_EQ(lift.sideColliders.size(), 2u);
    Frames(1);
    // The walls are off while the lift waits, or the hero could not step in.
    EXPECT_FALSE(lift.sideColliders[0]->Enabled());
    SpawnHero({4, 0.35f});
    // The cage's height less the hero's while he stands on it. A larger difference during the ride
    // means that he sinks into the cage.
    const float stance = cage.transform().Position().y - Position().y;
    ASSERT_TRUE(lift.IsUsed());
    EXPECT_TRUE(lift.sideColliders[1]->Enabled());
    EXPECT_FALSE(lift.top->Enabled()) << "the hatch opens for the cage";
    Frames(30);  // 50 frames since he stepped in: not yet a second
    EXPECT_FLOAT_EQ(cage.transform().Position().y, 0.15f);

    Stick(1, 0);  // pushing against the right wall all the way up
    float worstSink = 0, furthest = 0;
    // The lift disables itself on arrival. The way up is 5.85 units at 2 a second, about 176
    // frames, well inside the limit of 400.
    ASSERT_TRUE(RunUntil(
        [&] {
            worstSink = std::max(worstSink, cage.transform().Position().y - Position().y - stance);
            furthest = std::max(furthest, Position().x);
            return !lift.Enabled();
        },
        400));
    EXPECT_EQ(cage.transform().Position(), (Vec2{4, 6}));
    EXPECT_LT(worstSink, 0.05f) << "he stands on the cage";
    // The right wall is centred at 5.1 and 0.2 wide, so its inner face is at 5.0.
    EXPECT_LT(furthest, 5.0f) << "the wall keeps him in";
    EXPECT_FALSE(lift.sideColliders[0]->Enabled());
    Stick(0, 0);
    Frames(60);
    EXPECT_NEAR(Position().y, 6 - stance, 0.01f);
    EXPECT_EQ(cage.transform().Position(), (Vec2{4, 6})) << "it never goes back";
}

TEST_F(HazardSceneTest, TheShuttleLiftRidesUpWaitsAndComesDownWithTheHeroOnIt) {
    Build({Rect(1, "Shuttle", "AutomaticElevator", {-5, 3}, {1, 1},
                {Prop("elevator", "object", 2), Prop("botPoint", "object", 3),
                 Prop("topPoint", "object", 4), Prop("speed", "float", 2.5f),
                 Prop("waitTime", "float", 1.5f)}),
           Rect(2, "Platform", "Ground", {-5, 0.15f}, {2, 0.3f}), Point(3, "Bottom", {-5, 0.15f}),
           Point(4, "Top", {-5, 5.15f})});
    auto& platform = Object("Platform");
    SpawnHero({-5, 0.35f});
    const auto platformY = [&] { return platform.transform().Position().y; };
    const float stance = Position().y - platformY();
    float worstGap = 0;
    int frames = 0;
    // Steps frames until the condition holds, counting them and keeping the largest change in the
    // hero's height above the platform. The count runs on between calls, so the test resets it
    // before timing the rest at the top.
    const auto ride = [&](auto done) {
        return RunUntil([&] {
            ++frames;
            worstGap = std::max(worstGap, std::abs(Position().y - platformY() - stance));
            return done();
        });
    };
    // 5 units at 2.5 a second: 2 s up (the hero's 20 settling frames included).
    ASSERT_TRUE(ride([&] { return platformY() == 5.15f; }));
    EXPECT_NEAR(frames + 20, 120, 4);
    frames = 0;
    // The comparisons with == and < depend on the platform being put exactly on its end point when
    // it arrives. The rest ends with the first frame below it.
    ASSERT_TRUE(ride([&] { return platformY() < 5.15f; }));
    EXPECT_NEAR(frames, 90, 4) << "a 1.5 s rest at the top";
    ASSERT_TRUE(ride([&] { return platformY() == 0.15f; }));
    EXPECT_LT(worstGap, 0.05f) << "he neither sinks nor floats off";
    EXPECT_NEAR(Position().x, -5, 0.01f);
}

TEST_F(HazardSceneTest, AWaypointBarLoopsItsRouteCarryingTheHeroWithoutSliding) {
    Build({Rect(1, "Bar", "MoveByWaypoints", {-6, 1}, {2, 0.3f},
                {Prop("speed", "float", 4), Prop("waypoints", "object", 2),
                 Prop("waypoints2", "object", 3), Prop("waypoints3", "object", 4)}),
           Point(2, "W0", {-6, 1}), Point(3, "W1", {-2, 1}), Point(4, "W2", {-2, 3}),
           Rect(5, "Once", "MoveByWaypoints", {6, 4}, {1, 0.3f},
                {Prop("speed", "float", 4), Prop("loop", "bool", false),
                 Prop("waypoints", "object", 6), Prop("waypoints2", "object", 7)}),
           Point(6, "V0", {6, 4}), Point(7, "V1", {8, 4})});
    auto& bar = Object("Bar");
    auto& mover = Get<MoveByWaypoints>("Bar");
    std::vector<int> reached;
    // The bar begins on waypoint 0, so the first one it reports is 1, and the 0 at the end closes
    // the loop.
    mover.onStepComplete = [&](int index) { reached.push_back(index); };
    SpawnHero({-6, 1.2f});
    // The hero's place relative to the bar at the start; the drift is the furthest he gets from it
    // in either direction.
    const Vec2 seat = Position() - bar.transform().Position();
    float drift = 0;
    ASSERT_TRUE(RunUntil([&] {
        drift = std::max(drift, Vec2::Distance(Position() - bar.transform().Position(), seat));
        return reached.size() == 3;
    }));
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(bar.transform().Position(), (Vec2{-6, 1}));
    EXPECT_LT(drift, 0.05f);
    EXPECT_TRUE(mover.IsMoving()) << "round again";
    // Its 2 units at 4 a second take half a second, so it has long finished while the looping bar
    // went round.
    auto& once = Get<MoveByWaypoints>("Once");
    EXPECT_FALSE(once.IsMoving());
    EXPECT_EQ(Object("Once").transform().Position(), (Vec2{8, 4})) << "rests at the last one";
}

TEST_F(HazardSceneTest, ASupplyCrateFallsWhenReleasedAndStaysWhereItLands) {
    Build(
        {Rect(1, "Crate", "DropContainter", {-7, 4}, {1, 1}),
         Rect(2, "Bumped", "DropContainter", {-3, 2.2f}, {1, 1}),
         Rect(3, "Released", "DropContainter", {4, 4}, {1, 1}, {Prop("dropTrigger", "object", 4)}),
         Rect(4, "Release Here", "StageEventTrigger", {2, 1}, {1, 2})});
    // Three ways to release a crate are tried: a direct call, a bump from below, and a trigger
    // linked by dropTrigger.
    auto& crate = Get<DropContainter>("Crate");
    auto& bumped = Get<DropContainter>("Bumped");
    SpawnHero({-3, 0.05f});
    EXPECT_EQ(Object("Crate").transform().Position(), (Vec2{-7, 4})) << "held in the air";
    crate.Drop();
    ASSERT_TRUE(RunUntil([&] { return crate.isGrounded; }, 120));
    // Once landed, the crate turns kinematic, so gravity and contacts no longer move it. Its
    // centre rests at 0.5, half its height above the floor.
    EXPECT_EQ(crate.rigid->BodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(camera->shakes.back(), (std::pair<float, float>{0.5f, 0.3f}));
    const Vec2 landed = Object("Crate").transform().Position();
    EXPECT_NEAR(landed.y, 0.5f, 0.05f);
    Frames(30);
    EXPECT_EQ(Object("Crate").transform().Position(), landed);

    EXPECT_FALSE(bumped.IsDropped());
    Tap(engine::Button::Jump);
    ASSERT_TRUE(RunUntil([&] { return bumped.IsDropped(); }, 60)) << "the hero jumps into it";

    auto& released = Get<DropContainter>("Released");
    // Half a second passes without the hero near the trigger, to show that the crate does not fall
    // by itself.
    Frames(30);
    EXPECT_FALSE(released.IsDropped());
    // The trigger spans x 1.5 to 2.5, so this puts the hero inside it, and the two frames let the
    // contact be noticed.
    hero->Rigid()->SetPosition({2, 0.05f});
    Frames(2);
    EXPECT_TRUE(released.IsDropped()) << "an authored event: the hero walked into its trigger";
}

// -----------------------------------------------------------------------------------------
// The rubber boat

class BoatSceneTest : public HazardSceneTest {
  protected:
    // A stage begun on the boat at (-8, 3), a mine on the water at x 0, the end marker at x 8
    // and the shore point at x 9.
    RubberBoat& Launch(Difficulty difficulty = Difficulty::Normal) {
        // The difficulty is set before the boat exists, because the boat takes its crash damage
        // from it when it starts.
        GameData::currentStage = {"9.1", difficulty};
        Build(
            {Point(1, "Spawn", {-8, 3}),
             Rect(2, "Mine", "DestructibleUnit", {0, 3.3f}, {0.6f, 0.6f},
                  {Prop("isTrigger", "bool", true), Prop("hp", "float", 10)}),
             Rect(3, "Get Out", "GetOutVehicle", {8, 3.5f}, {0.5f, 3}), Point(4, "Shore", {9, 3})},
            {Prop("controllerType", "string", "Boat"), Prop("playerSpawnPoint", "object", 1)});
        SpawnHero({-8, 3});
        // The hero must be in the scene by now: Init makes the boat and seats him in it.
        map->GetComponent<CustomMapRacingBoat>()->Init(*map);
        RubberBoat* boat = map->GetComponent<CustomMapRacingBoat>()->Boat();
        EXPECT_NE(boat, nullptr);
        // The map data here does not link the shore point, so it is set by hand, before the boat
        // can reach the end marker.
        boat->playerStopPoint = engine::Ref<GameObject>(Object("Shore"));
        Frames(1);
        return *boat;
    }
    float BoatX(const RubberBoat& boat) const { return boat.transform().Position().x; }
};

TEST_F(BoatSceneTest, TheStageStartsWithTheHeroSeatedInARunningBoat) {
    RubberBoat& boat = Launch();
    EXPECT_EQ(hero->transform().Parent(), &boat.spawnHeroPosition->transform());
    EXPECT_TRUE(hero->isOnVehicle);
    // His body is out of the simulation, so he is carried along as a child of the boat's seat.
    EXPECT_FALSE(hero->Rigid()->Simulated());
    EXPECT_EQ(controller->GetUnit(boat.gameObject()), &boat);
    EXPECT_TRUE(boat.gameObject().CompareTag("Player")) << "enemy shots find the boat";
    const float x = BoatX(boat);
    Frames(60);
    EXPECT_NEAR(BoatX(boat) - x, 3.6f, 0.2f) << "180 × the 0.02 s step: 3.6 units a second";
    EXPECT_NEAR(boat.transform().Position().y, 3, 1e-4f);
}

TEST_F(BoatSceneTest, ASteeredBoatFollowsTheStickOutsideItsDeadZone) {
    RubberBoat& boat = Launch();
    // With this on, the boat drives itself; turned off, the stick decides.
    boat.autoMove = false;
    struct Case {
        float stick, velocity;  // the velocity after a few steps; the one before if unchanged
    };
    // moveForce 280 × the 0.02 s step: 5.6 units/s at full stick.
    for (const Case c : {Case{0.5f, 2.8f}, Case{0.2f, 2.8f}, Case{-1, -5.6f}, Case{-0.2f, -5.6f},
                         Case{0.21f, 1.176f}}) {
        // The rows share one boat, so order matters: 0.2 is inside the dead zone and keeps the 2.8
        // of the row before, as -0.2 keeps -5.6. Just outside it, 0.21 gives 0.21 × 5.6 = 1.176.
        Stick(c.stick, 0);
        Frames(5);
        EXPECT_NEAR(boat.Rigid()->Velocity().x, c.velocity, 1e-3f) << c.stick;
    }
}

TEST_F(BoatSceneTest, TheJumpButtonLiftsTheBoatAndItsLandingSplashesOnce) {
    RubberBoat& boat = Launch();
    const float seatY = hero->transform().Position().y;
    // The jump is asked for by the button's event, which is what the boat reacts to.
    Post<EventID::ClickButtonJump>();
    EXPECT_TRUE(boat.isJumping);
    float highest = seatY;
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, hero->transform().Position().y);
            return !boat.isJumping;
        },
        120));
    EXPECT_GT(highest, seatY + 1) << "the hero goes up with it";
    EXPECT_EQ(Posted(EventID::BoatTriggerWater), 1);
    EXPECT_NEAR(Payloads<Vec2>(EventID::BoatTriggerWater)[0].x, BoatX(boat), 0.1f);
    // The splash comes with the end of the jump; ten more frames let the boat settle at its old
    // height.
    Frames(10);
    EXPECT_NEAR(hero->transform().Position().y, seatY, 0.1f);
}

TEST_F(BoatSceneTest, CrashDamageFollowsTheDifficulty) {
    struct Case {
        Difficulty difficulty;
        float obstacle, boss;
    };
    for (const Case c : {Case{Difficulty::Normal, 30, 50}, Case{Difficulty::Hard, 50, 80},
                         Case{Difficulty::Crazy, 70, 100}}) {
        GameData::currentStage = {"9.1", c.difficulty};
        GameObject* object = engine.Instantiate(RubberBoat::kTemplatePath, {0, 8});
        ASSERT_NE(object, nullptr);
        // The boat takes its damage values from the difficulty in its first frame.
        Frames(1);
        const auto& boat = *object->GetComponent<RubberBoat>();
        EXPECT_EQ(boat.obstacleCrashDamage, c.obstacle);
        EXPECT_EQ(boat.bossCrashDamage, c.boss);
        // The next boat appears at the same place, so this one has to be gone first.
        scene().Destroy(*object);
        Frames(1);
    }
}

TEST_F(BoatSceneTest, RammingTheMineCostsTheRiderTheHardCrashDamageAndHidesTheMine) {
    RubberBoat& boat = Launch(Difficulty::Hard);
    const float hp = Hp();
    GameObject& mine = Object("Mine");
    // The mine is 8 units ahead at 3.6 a second, about 133 frames. The 50 lost is the obstacle
    // damage on Hard, and it comes off the hero, not the boat.
    ASSERT_TRUE(RunUntil([&] { return Posted(EventID::BoatTriggerObstacle) == 1; }, 300));
    EXPECT_FLOAT_EQ(hp - Hp(), 50);
    EXPECT_FALSE(mine.ActiveSelf());
    EXPECT_FALSE(boat.isDead);
}

TEST_F(BoatSceneTest, ItStopsWhenTheRiderDiesAndGoesOnAfterHisRevive) {
    RubberBoat& boat = Launch();
    Frames(10);
    // The event is posted without killing the hero, so his health can still be compared below.
    Post<EventID::PlayerDie>();
    EXPECT_TRUE(boat.isEmergencyStop);
    Frames(90);
    EXPECT_LT(std::abs(boat.Rigid()->Velocity().x), 0.05f);
    const float hp = Hp();
    boat.TakeDamage(100);
    EXPECT_FLOAT_EQ(Hp(), hp) << "immortal while stopped";

    // The boat moves on a second after the revive: at 50 frames it still waits, at 65 it has
    // started.
    Post<EventID::ReviveByGem>();
    Frames(50);
    EXPECT_TRUE(boat.isEmergencyStop) << "not yet a second";
    Frames(15);
    EXPECT_FALSE(boat.isEmergencyStop);
    Frames(30);
    EXPECT_NEAR(boat.Rigid()->Velocity().x, 3.6f, 0.01f);
    EXPECT_EQ(hero->transform().Parent(), &boat.spawnHeroPosition->transform())
        << "revived in the boat";
    EXPECT_TRUE(boat.isImmortal);
    // Counted from the revive, the boat is still immortal after 95 frames and no longer after 195,
    // either side of the 180 that make 3 s.
    Frames(100);
    EXPECT_FALSE(boat.isImmortal) << "3 s after the revive";
}

TEST_F(BoatSceneTest, AtTheEndMarkerItGlidesAshoreAndTheHeroStepsOut) {
    RubberBoat& boat = Launch();
    // The mine lies on the way, so the boat rams it before it comes to the marker.
    ASSERT_TRUE(RunUntil([&] { return Posted(EventID::BoatStop) == 1; }, 600));
    EXPECT_TRUE(boat.breakMove);
    ASSERT_TRUE(RunUntil([&] { return boat.IsAshore(); }, 600));
    EXPECT_EQ(boat.transform().Position(), (Vec2{9, 3}));
    // What boarding changed is undone here: the parent, the vehicle flag and the body's part in
    // the simulation. The boat also gives up the Player tag.
    EXPECT_EQ(hero->transform().Parent(), nullptr);
    EXPECT_FALSE(hero->isOnVehicle);
    EXPECT_TRUE(hero->enableMoving);
    EXPECT_TRUE(hero->Rigid()->Simulated());
    EXPECT_EQ(hero->Rigid()->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(boat.gameObject().CompareTag("Untagged"));
}

TEST_F(BoatSceneTest, TheFerryTakesTheWalkingHeroAcrossAndAnEnemyCraftRamsIt) {
    GameData::currentStage = {"9.1", Difficulty::Normal};
    Build({Rect(1, "Ferry", "CustomMapTranportBoat", {-6, 1}, {2, 2},
                {Prop("stopPoint", "object", 2)}),
           Point(2, "Landing", {8, 1}), Rect(3, "Get Out", "GetOutVehicle", {5, 1}, {0.5f, 3})});
    // The craft is made by hand as a tagged trigger at x 0, on the ferry's way from -6 to 8.
    GameObject& craft = scene().CreateObject("Craft");
    craft.SetTag("Enemy");
    craft.SetLayer(framework::GameLayers::SENSOR);
    craft.transform().SetPosition({0, 1});
    craft.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    craft.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 2}).SetTrigger(true);
    SpawnHero({-9, 0.05f});
    // The boat is fetched before boarding and kept, since the Ferry object is switched off once
    // the hero is on board while the boat goes on.
    RubberBoat* boat = Get<CustomMapTranportBoat>("Ferry").Boat();
    ASSERT_NE(boat, nullptr);
    Stick(1, 0);
    Frames(30);
    EXPECT_EQ(boat->transform().Position(), (Vec2{-6, 1})) << "an empty ferry waits";
    ASSERT_TRUE(RunUntil([&] { return hero->isOnVehicle; }, 120));
    EXPECT_TRUE(boat->autoMove);
    EXPECT_FALSE(Object("Ferry").ActiveSelf());

    const float hp = Hp();
    ASSERT_TRUE(RunUntil([&] { return boat->isKnocking; }, 300));
    // On Normal an obstacle costs 30 and a boss crash 50, so ramming an enemy craft counts as the
    // latter.
    EXPECT_FLOAT_EQ(hp - Hp(), 50) << "the enemy craft's crash damage on Normal";
    // The stick is released so that the hero does not walk on once he is put ashore.
    Stick(0, 0);
    ASSERT_TRUE(RunUntil([&] { return boat->IsAshore(); }, 900));
    EXPECT_EQ(boat->transform().Position(), (Vec2{8, 1}));
    EXPECT_FALSE(hero->isOnVehicle);
    Frames(60);
    EXPECT_NEAR(Position().x, 8, 0.3f);
    EXPECT_NEAR(Position().y, 0, 0.1f) << "ashore on the floor";
}

TEST_F(BoatSceneTest, TheSubmarineClosesInAUnitPerRammedObstacleAndFallsBackAtTheStop) {
    Build({Rect(1, "Submarine", "ChasingSubmarine", {-15, 1}, {4, 1})});
    SpawnHero({0, 0.05f});
    auto& submarine = Get<ChasingSubmarine>("Submarine");
    // No boat takes part here: the events alone drive the submarine. Two rammed obstacles bring
    // the offset from 7.5 down to 5.5.
    Post<EventID::BoatTriggerObstacle>();
    Post<EventID::BoatTriggerObstacle>();
    EXPECT_FLOAT_EQ(submarine.offset, 5.5f);
    Frames(300);
    // The offset is a distance to the left of the hero, who stands at x 0. The height stays as
    // placed.
    EXPECT_NEAR(submarine.transform().Position().x, -5.5f, 0.05f);
    EXPECT_FLOAT_EQ(submarine.transform().Position().y, 1);
    // The stop puts the offset back to 7.5, undoing both steps at once.
    Post<EventID::BoatStop>();
    EXPECT_FLOAT_EQ(submarine.offset, 7.5f);
}

// -----------------------------------------------------------------------------------------
// The floor change

TEST_F(HazardSceneTest, TheLiftDoorsTakeTheHeroUpstairsAndSwapTheFloorsObjects) {
    // The doors move the camera's left margin when they are used, so the camera has to exist by
    // then.
    scene().CreateObject("Main Camera").AddComponent<CameraFollow>();
    Build({Rect(1, "Doors", "TriggerOpenTransportDoor", {6, 1}, {1, 2},
                {Prop("startDoor", "object", 2), Prop("startDoorOpenPosition", "object", 3),
                 Prop("endDoor", "object", 4), Prop("endDoorOpenPosition", "object", 5),
                 Prop("playerPoint", "object", 6), Prop("wallLockLeftUpstairs", "object", 7),
                 Prop("objectsHide", "object", 8), Prop("objectsShow", "object", 9)}),
           Rect(2, "Door Below", "", {6, 1.1f}, {1.4f, 2.2f}), Point(3, "Below Open", {6, 3.3f}),
           Rect(4, "Door Above", "", {-6, 7.1f}, {1.4f, 2.2f}), Point(5, "Above Open", {-6, 9.3f}),
           Point(6, "Upstairs", {-6, 6.2f}), Point(7, "Wall Upstairs", {-8.5f, 7}),
           Rect(8, "Downstairs Sign", "", {3, 1}, {1, 1}),
           [] {
               Json hidden = Rect(9, "Upstairs Sign", "", {-4, 7}, {1, 1});
               // The sign starts hidden, so finding it active later shows that the doors turned it
               // on.
               hidden["visible"] = false;
               return hidden;
           }(),
           Rect(10, "Upper Floor", "Ground", {-6, 6}, {6, 0.2f})});
    auto& doors = Get<TriggerOpenTransportDoor>("Doors");
    SpawnHero({3, 0.05f});
    EXPECT_TRUE(doors.isOpeningDoor);
    // The trigger that takes the hero upstairs is checked once the lower door has finished
    // opening.
    ASSERT_TRUE(RunUntil([&] { return !doors.isOpeningDoor; }, 120));
    EXPECT_EQ(Object("Door Below").transform().Position(), (Vec2{6, 3.3f}));
    EXPECT_TRUE(doors.triggerPlayerEnter->Enabled());

    Stick(1, 0);
    ASSERT_TRUE(RunUntil([&] { return doors.IsUsed(); }, 120));
    Stick(0, 0);
    EXPECT_FALSE(Object("Downstairs Sign").ActiveSelf());
    EXPECT_TRUE(Object("Upstairs Sign").ActiveSelf());
    // The hero should now be at the Upstairs point, just above the upper floor.
    Frames(2);
    EXPECT_NEAR(Position().x, -6, 0.05f);
    EXPECT_GT(Position().y, 6);
    // The new margin is the x of the wall point linked as wallLockLeftUpstairs.
    EXPECT_FLOAT_EQ(CameraFollow::Instance()->marginLeft, -8.5f);
    ASSERT_TRUE(RunUntil([&] { return !doors.isClosingDoor; }, 120));
    // The upper door ends at the height the map gave it, which is its closed place.
    EXPECT_NEAR(Object("Door Above").transform().Position().y, 7.1f, 1e-4f);
    Frames(30);
    // The upper floor is 0.2 thick with its centre at 6, so its top is at 6.1.
    EXPECT_NEAR(Position().y, 6.1f, 0.1f) << "on the upper floor";
}

}  // namespace
