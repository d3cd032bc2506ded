#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_knife.h"
#include "enemies/enemy_parachutist.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "modes/campaign_mode_controller.h"
#include "stage/zone.h"
#include "stage_test_support.h"

namespace {

using engine::Json;
using engine::Vec2;
using namespace stage_test;

constexpr float kWallWidth = 0.5f;

Json Wall(int id, float x) {
    return Rect(id, "Wall " + std::to_string(id), "", {x, 5}, {kWallWidth, 10});
}

// Ground from x 0 to 60 with its top at y 0; zone 1 between walls at x 2 and 20, zone 2 between
// 20 and 40.
Json TwoZones(const std::string& stage) {
    const auto zone = [](int id, int start, int end, float x0, float x1) {
        return ZoneGroup("Zone " + std::to_string(id),
                         {Prop("id", "int", id), Prop("wallStart", "object", start),
                          Prop("wallEnd", "object", end)},
                         {ObjectLayer("ZoneWall", {Wall(start, x0), Wall(end, x1)})});
    };
    return TiledMap({Prop("stageNameId", "string", stage), Prop("marginLeft", "object", 1),
                     Prop("marginRight", "object", 2), Prop("marginTop", "object", 3),
                     Prop("marginBottom", "object", 4)},
                    {ObjectLayer("Points", {Point(1, "Left", {0, 0}), Point(2, "Right", {60, 0}),
                                            Point(3, "Top", {0, 12}), Point(4, "Bottom", {0, -2})}),
                     ObjectLayer("Ground", {Rect(5, "Floor", "", {30, -0.5f}, {60, 1})}),
                     zone(1, 10, 11, 2, 20), zone(2, 20, 21, 20, 40)});
}

EnemySpawnData Placed(int id, Vec2 at, int zone) {
    EnemySpawnData d;
    d.id = id;
    d.position = at;
    d.zoneId = zone;
    d.packId = 1;
    d.isCanMove = true;
    return d;
}

// The stage fixture with the shipped infantry standing on real ground under gravity.
class ShippedEnemyStageTest : public StageSceneTest {
  protected:
    void SetUp() override {
        StageSceneTest::SetUp();
        ServeShippedResources();
        RegisterEnemyTemplates(engine.Templates());
        engine::PhysicsWorld::Of(scene()).SetGravity({0, -20});
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = {"9.2", Difficulty::Normal};
        // A main unit in each zone keeps them fights; zone 1 locks at set-up.
        SetMapData("9.2", Json{{"enemyData",
                                {Record(0, 0, {4, 0}, 1, true), Record(1, 0, {38, 0}, 2, true)}}});
        BuildMap(TwoZones("9.2"));
        map->Init();
        cameraFollow->SetCameraSize(4);
    }
    // A placed enemy as the campaign spawns it.
    BaseEnemy& Spawn(const EnemySpawnData& record) {
        BaseEnemy* enemy = GetEnemyFromPool(record.id);
        EXPECT_NE(enemy, nullptr);
        enemy->Active(record);
        map->ConfineToZone(*enemy);
        controller->AddUnit(enemy->gameObject(), *enemy);
        return *enemy;
    }
    void PlaceHero(Vec2 at) {
        MoveHero(at);
        if (auto* body = hero->GetComponent<engine::Rigidbody2D>()) body->SetPosition(at);
    }
    float X(const BaseEnemy& e) const { return e.transform().Position().x; }
};

// A knife fighter runs at the hero standing past a zone's wall: one of the zone stops at the wall
// whether the zone is locked (zone 1) or not yet (zone 2, its walls hidden); one of no zone (a
// side spawn) runs on through, so the hero was within its reach.
TEST_F(ShippedEnemyStageTest, AZonesEnemiesCannotLeaveTheZone) {
    struct Case {
        const char* what;
        int zone;
        float enemyX, heroX;
        float innerWall;  // the face of the wall between them, on the enemy's side
    };
    const float inset = kWallWidth / 2 + Map::kZoneEdgeInset;
    const Case cases[] = {
        {"locked zone", 1, 17, 23, 20 - inset},
        {"zone not locked yet", 2, 23, 17, 20 + inset},
        {"no zone", -1, 17, 23, 20},
    };
    ASSERT_TRUE(map->GetZone(1)->wallEnd->ActiveSelf());
    ASSERT_FALSE(map->GetZone(2)->wallStart->ActiveSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceHero({c.heroX, 0.8f});
        BaseEnemy& knife = Spawn(Placed(EnemyId::Knife, {c.enemyX, 0}, c.zone));
        float nearest = std::abs(X(knife) - c.heroX);
        for (int frame = 0; frame < 240; ++frame) {
            Frames(1);
            nearest = std::min(nearest, std::abs(X(knife) - c.heroX));
        }
        const bool goesRight = c.heroX > c.enemyX;
        if (c.zone < 0) {
            // It stops at its close range, drawn up to kMaxCloseRange; a wall would hold it 3 off.
            EXPECT_LT(nearest, EnemyKnife::kMaxCloseRange + 0.1f) << "it reached the hero";
        } else {
            EXPECT_LT(std::abs(X(knife) - c.innerWall), 0.6f) << "it ran up to the wall";
            if (goesRight)
                EXPECT_LE(X(knife), c.innerWall + 1e-3f);
            else
                EXPECT_GE(X(knife), c.innerWall - 1e-3f);
        }
        knife.Deactive();
    }
}

// A parachutist placed on the ground waits above the view over its spot, drops in under its
// canopy once the view reaches it, and lands on the ground.
TEST_F(ShippedEnemyStageTest, APlacedParachutistDescendsFromAboveTheViewAndLands) {
    PlaceHero({4, 0.8f});
    Frames(60);  // the camera settles at the zone's left wall
    const float spotX = 18;
    ASSERT_GT(spotX, cameraFollow->Right().x) << "the spot starts out of view";
    auto* parachutist =
        dynamic_cast<EnemyParachutist*>(&Spawn(Placed(EnemyId::Parachutist, {spotX, 0}, 1)));
    ASSERT_NE(parachutist, nullptr);
    const auto y = [&] { return parachutist->transform().Position().y; };
    EXPECT_GT(y(), cameraFollow->Top().y);
    EXPECT_TRUE(parachutist->isParachuting);
    Frames(120);
    EXPECT_GT(y(), cameraFollow->Top().y) << "still waiting out of sight";
    EXPECT_FLOAT_EQ(parachutist->transform().Position().x, spotX);

    PlaceHero({14, 0.8f});
    float highestInView = -1;
    for (int frame = 0; frame < 60 * 15 && parachutist->isParachuting; ++frame) {
        Frames(1);
        if (y() < cameraFollow->Top().y) highestInView = std::max(highestInView, y());
    }
    EXPECT_FALSE(parachutist->isParachuting);
    EXPECT_GT(highestInView, 5) << "seen coming down from high up";
    Frames(30);
    EXPECT_NEAR(y(), 0, 0.2f) << "stands on the ground";
    EXPECT_FALSE(parachutist->isDead);
}

// The real campaign mode on a map whose side spawning is switched on and off by trigger points:
// no side spawns before the switch, a round every 2 s while it is on (one side spawn alive at a
// time), none after it is off.
class SideSpawnTest : public StageSceneTest {};

TEST_F(SideSpawnTest, SideSpawningRunsWhileTheStageHasItSwitchedOn) {
    GameData::mode = GameMode::Campaign;
    GameData::currentStage = {"9.4", Difficulty::Normal};
    SetMapData("9.4", Json::object());
    const auto trigger = [](int id, const std::string& name, float x, bool on) {
        return Rect(id, name, "TriggerPointActiveAutoSpawn", {x, 2}, {1, 4},
                    {Prop("isActiveAutoSpawn", "bool", on)});
    };
    const Json tmj = TiledMap(
        {Prop("stageNameId", "string", "9.4"), Prop("marginLeft", "object", 1),
         Prop("marginRight", "object", 2), Prop("marginTop", "object", 3),
         Prop("marginBottom", "object", 4), Prop("playerSpawnPoint", "object", 5),
         Prop("enemyTemplates", "string", "0"), Prop("enemyAutoSpawnTemplates", "string", "0"),
         Prop("timeAutoSpawn", "float", 2)},
        {ObjectLayer("Points", {Point(1, "Left", {-40, 0}), Point(2, "Right", {120, 0}),
                                Point(3, "Top", {0, 12}), Point(4, "Bottom", {0, -2}),
                                Point(5, "Spawn", {5, 1})}),
         ObjectLayer("Ground", {Rect(6, "Floor", "", {40, -0.5f}, {160, 1})}),
         ObjectLayer("Triggers", {trigger(7, "On", 20, true), trigger(8, "Off", 60, false)})});
    engine.Templates().Register("Map/9.4",
                                [tmj](engine::GameObject& root) { BuildTiledMap(tmj, root); });
    auto& campaign = scene().CreateObject("Campaign").AddComponent<CampaignModeController>();
    campaign.InitMode();
    ASSERT_NE(campaign.GetMap(), nullptr);
    const auto sideSpawns = [&] {
        const auto live = LiveEnemies();
        return std::count_if(live.begin(), live.end(),
                             [](const TestEnemy* e) { return e->zoneId == -1; });
    };
    const auto walkTo = [&](float x) {
        for (float at = hero->transform().Position().x; at < x; at += 0.2f) {
            MoveHero({at, 1});
            Frames(1);
        }
    };
    MoveHero({5, 1});
    Frames(1);
    framework::PostEvent<framework::EventID::SelectBoosterDone>();  // START
    Frames(60 * 5);
    ASSERT_TRUE(controller->IsGameStarted());
    EXPECT_EQ(sideSpawns(), 0) << "not switched on yet";

    walkTo(22);
    EXPECT_TRUE(campaign.IsAllowSpawnSideEnemy());
    Frames(60 * 3);
    EXPECT_EQ(sideSpawns(), 1);
    Frames(60 * 4);
    EXPECT_EQ(sideSpawns(), 1) << "one alive at a time";
    const auto killSideSpawns = [&] {
        for (TestEnemy* e : LiveEnemies())
            if (e->isSideSpawn) Kill(*e);
    };
    killSideSpawns();
    EXPECT_EQ(sideSpawns(), 0);
    Frames(60 * 3);
    EXPECT_EQ(sideSpawns(), 1) << "the next round replaces it";

    walkTo(62);
    EXPECT_FALSE(campaign.IsAllowSpawnSideEnemy());
    killSideSpawns();
    Frames(60 * 6);
    EXPECT_EQ(sideSpawns(), 0) << "no round after the switch is off";
}

}  // namespace
