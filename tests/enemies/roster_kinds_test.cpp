/*
 * Drives single enemies through a simulated scene and checks what can be seen from outside:
 * projectiles in the pools, damage on the hero, posted events, sounds, and whether an object is
 * still active. RosterTest prepares what the tests share: the gun table, a log of kill events and
 * a camera view the test can move. The table-driven suites derive from it and take one row per
 * run. A typical test places the hero, spawns an enemy, steps frames until a condition holds or
 * time runs out, and then compares. Enemies and projectiles come from pools, so an object can
 * reappear at the same address, which several checks depend on or guard against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/game_data.h"
#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "enemies/enemy_bomber.h"
#include "enemies/enemy_fire.h"
#include "enemies/enemy_helicopter.h"
#include "enemies/enemy_marine.h"
#include "enemies/enemy_monkey.h"
#include "enemies/enemy_sniper.h"
#include "enemies/enemy_spider.h"
#include "enemies/enemy_tank.h"
#include "enemies/fire.h"
#include "enemies/roster_projectiles.h"
#include "enemy_test_support.h"
#include "weapons/homing_missile.h"

namespace {

using enemies_test::EnemySceneTest;
using engine::Vec2;
using framework::EventID;
using framework::PoolKind;
namespace layers = framework::GameLayers;

// A view whose centre the test moves, as the game camera follows the hero.
class MovableView : public engine::Component, public GameCameraView {
  public:
    Vec2 center;
    float halfWidth = 7, halfHeight = 4;
    void Awake() override { GameCameraView::Provide(*this, *this); }
    void OnDestroy() override { GameCameraView::Withdraw(*this); }
    // Worked out from the centre at each call, so a test that moves the view sees the new edges at
    // the next query. With the centre at (0, 2) the edges lie at x = -7 and 7 and y = -2 and 6.
    ViewEdges Edges() const override {
        return {{center.x - halfWidth, center.y},
                {center.x + halfWidth, center.y},
                {center.x, center.y + halfHeight},
                {center.x, center.y - halfHeight}};
    }
    bool IsSlowMotionShowing() const override { return false; }
    void AddShake(float, float) override {}
    // Slow motion takes no time here: the callback runs before the call returns, so whatever waits
    // for the end goes on at once. An empty callback is skipped, because calling an empty
    // std::function throws.
    void ShowSlowMotion(float, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
};

class RosterTest : public EnemySceneTest {
  protected:
    // The base set-up comes first because the steps below create objects in its scene. TearDown
    // goes the other way round, dropping the gun table before the base is torn down.
    void SetUp() override {
        EnemySceneTest::SetUp();
        // The table is static and outlives the fixture object, so it is filled for each test here
        // and reset in TearDown; nothing of it carries over into the next test.
        GameData::staticGunData.emplace(
            RequireJsonResource<_StaticGunData::Items>("JSON/Static Data/static_gun_data"));
        // The generic parameter pack lets one lambda listen to events with different payloads. The
        // payload is dropped and only the id is kept, in the order of posting.
        const auto log = [this](EventID id, const auto&...) { events.push_back(id); };
        testing_support::ListenToEach<EventID::KillEnemyTank, EventID::KillTankByGrenade,
                                      EventID::KillEnemyFlying, EventID::KillEnemyFire,
                                      EventID::KillEnemySniper, EventID::KillEnemySniperByGunAWP>(
            listenerOwner, log);
        view = &scene().CreateObject("View").AddComponent<MovableView>();
        view->center = {0, 2};
    }
    void TearDown() override {
        GameData::staticGunData.reset();
        EnemySceneTest::TearDown();
    }

    // The live projectiles of a pooled kind that `owner` fired.
    int FiredBy(PoolKind kind, const BaseEnemy& owner) {
        int n = 0;
        // The comparison adds 0 or 1. Matching the attacker by address leaves out projectiles of
        // the same kind that another unit fired.
        for (BaseBullet* b : Bullets(kind)) n += b->attackData.attacker == &owner;
        return n;
    }

    MovableView* view = nullptr;
};

// ---- each kind's attack, and only when its rules allow it ------------------------------------

struct AttackCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* name;
    int id;
    float enemyX, heroX;
    std::optional<float> wallX;    // an obstacle between them
    std::optional<PoolKind> shot;  // what it fires; none: it hurts the hero directly
    // Whether the attack named by `shot` is expected, not whether the enemy does anything at all:
    // the sniper up close has false here and still wounds the hero with its knife.
    bool attacks;
    // The longest wait. A case that expects an attack ends as soon as one is seen, while a case
    // that expects none has to last the whole time, so shortening it weakens that check.
    float seconds;
};

class RosterAttackTest : public RosterTest, public testing::WithParamInterface<AttackCase> {};

// Sets up one row, then polls for its sign of an attack: a projectile of the given kind fired by
// this very enemy, or damage on the hero if the row names no projectile. The result must equal the
// row's `attacks`, so the same code proves both that an enemy fires and that it holds its fire.
TEST_P(RosterAttackTest, AttacksWithItsOwnWeaponOnlyWhenItsRulesAllow) {
    const AttackCase c = GetParam();
    Floor(-20, 20);
    if (c.wallX) Wall({*c.wallX, 2}, {0.3f, 4});
    PlaceHero({c.heroX, 0});
    BaseEnemy* enemy = nullptr;
    if (c.id == EnemyId::Marine) {
        // The marine is brought in by hand, not through Spawn: taken from the pool, flagged,
        // activated below the floor at y = -1.2, given its target and registered with the
        // controller. The flag has to be set before Active for the activation to see it.
        auto* marine = dynamic_cast<EnemyMarine*>(GetEnemyFromPool(c.id));
        ASSERT_NE(marine, nullptr);
        marine->isInvisibleWhenActive = true;
        marine->Active(1, {c.enemyX, -1.2f}, 0);
        marine->SetTarget(shooter);
        controller->AddUnit(marine->gameObject(), *marine);
        enemy = marine;
    } else {
        // The two flying kinds start 3.5 units up, the others at floor height.
        const float y = c.id == EnemyId::Helicopter || c.id == EnemyId::Bomber ? 3.5f : 0.0f;
        enemy = &Spawn(c.id, {c.enemyX, y});
        if (c.id == EnemyId::Helicopter) enemy->SetTarget(shooter);
    }
    bool fired = false;
    const bool hurt = RunUntil(
        [&] {
            // Latched with |=, so a projectile seen in one poll still counts if it has gone back
            // to its pool by a later one.
            if (c.shot) fired |= FiredBy(*c.shot, *enemy) > 0;
            return c.shot ? fired : DamageTaken(*shooter) > 0;
        },
        c.seconds);
    EXPECT_EQ(hurt, c.attacks);
    // No rifle bullet alone would also fit a sniper that did nothing, so the damage must show that
    // it attacked in another way.
    if (c.shot && !c.attacks && c.id == EnemyId::Sniper)
        EXPECT_GT(DamageTaken(*shooter), 0) << "the knife instead of the rifle";
}

INSTANTIATE_TEST_SUITE_P(
    Roster, RosterAttackTest,
    testing::Values(
        AttackCase{"TankShellInSight", EnemyId::Tank, 3, -2, {}, PoolKind::BulletTank, true, 4},
        AttackCase{"TankHoldsFireBehindAWall", EnemyId::Tank, 3, -2, 0.5f, PoolKind::BulletTank,
                   false, 6},
        AttackCase{"CannonLobsOverAWall", EnemyId::TankCannon, 3, -2, 0.5f,
                   PoolKind::BulletTankCannon, true, 4},
        AttackCase{"SpiderSpits", EnemyId::Spider, 3, -2, {}, PoolKind::BulletSpider, true, 5},
        AttackCase{"SpiderNeedsASight", EnemyId::Spider, 3, -2, 0.5f, PoolKind::BulletSpider, false,
                   5},
        AttackCase{
            "SniperRifleAtRange", EnemyId::Sniper, 4, -2, {}, PoolKind::BulletSniper, true, 6},
        AttackCase{
            "SniperKnifeUpClose", EnemyId::Sniper, 0.7f, 0, {}, PoolKind::BulletSniper, false, 4},
        AttackCase{
            "HelicopterMissiles", EnemyId::Helicopter, 4, -2, {}, PoolKind::HomingMissile, true, 6},
        AttackCase{"BomberBombs", EnemyId::Bomber, 6, -2, {}, PoolKind::BulletBomb, true, 3},
        AttackCase{"MonkeyFists", EnemyId::Monkey, 2, 0, {}, {}, true, 5},
        AttackCase{"FlameBurns", EnemyId::Fire, 3, 0, {}, {}, true, 5},
        AttackCase{"MarineStabsOnceOut", EnemyId::Marine, 1, 0, {}, {}, true, 6}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the helicopter --------------------------------------------------------------------------

float SignedAngle(Vec2 from, Vec2 to) {
    // The cross product over the dot product gives the angle with its sign, positive
    // anticlockwise, from -180 to 180 degrees. From (1, 0) to (0, 1) the cross is 1 and the dot 0,
    // which gives +90. The vectors need not have unit length, since a common factor cancels out.
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) *
           engine::kRad2Deg;
}

// Two missiles a salvo (level 1): the fan runs on across salvos, −45°, 0°, then +45°, −45°; it
// hovers 5–7 s after readying (1 s after arriving) and fires nothing on the way to its next point.
TEST_F(RosterTest, TheHelicopterFansItsSalvosAndMovesOnAfterHovering) {
    Floor(-20, 20);
    PlaceHero({-3, 0});
    auto& helicopter = SpawnAs<EnemyHelicopter>(EnemyId::Helicopter, {0, 3.5f});
    helicopter.SetTarget(shooter);
    // The expected fan below holds for two missiles a salvo. If the level 1 stats change, the test
    // stops here instead of failing on puzzling angles.
    ASSERT_EQ(helicopter.HelicopterStats()->NumberOfProjectilePerShot(), 2);
    std::set<const BaseBullet*> flying;  // pooled missiles come back: count each launch
    std::vector<float> angles;
    std::optional<float> arrived, left;
    // At most 720 frames, twelve seconds at 60 frames a second. The loop ends early once the
    // helicopter has set off again.
    for (int frame = 0; frame < 60 * 12 && !left; ++frame) {
        Frames(1);
        // Read anew each frame because the helicopter tilts: the fan is measured from where the
        // release point faces now, not from a fixed direction in the world.
        const Vec2 release = helicopter.missileReleasePoint->transform().Right();
        std::set<const BaseBullet*> now;
        for (BaseBullet* b : Bullets(PoolKind::HomingMissile)) {
            now.insert(b);
            // A missile that was already in flight last frame has been measured. One that went
            // back to the pool and was launched again has been missing from `flying` in between,
            // so it counts as a new launch despite its old address.
            if (flying.count(b)) continue;
            EXPECT_FALSE(helicopter.isMovingToDestination) << "fired on the move";
            // Rounded to whole degrees so that the list can be compared exactly with the expected
            // fan.
            angles.push_back(std::round(SignedAngle(release, b->transform().Right())));
        }
        flying = now;
        // The first frame at rest marks the arrival. The departure needs `arrived` to be set,
        // because the helicopter is also moving while it first flies in.
        if (!arrived && !helicopter.isMovingToDestination) arrived = engine::Time::time();
        if (arrived && !left && helicopter.isMovingToDestination) left = engine::Time::time();
    }
    ASSERT_TRUE(arrived && left);
    // The bounds add the one second between arriving and readying to the hover: 1 + 5 = 6 at the
    // least and 1 + 7 = 8 at the most. The slack of 0.05 s is three frames, as both moments are
    // only sampled once a frame.
    EXPECT_GT(*left - *arrived, 6 - 0.05f);
    EXPECT_LE(*left - *arrived, 8 + 0.05f);
    // Must stop the test when it fails: the comparison below takes the first four angles and would
    // run past the end of a shorter list. Four launches are two salvos, enough to see the fan
    // carry over from one to the next.
    ASSERT_GE(angles.size(), 4u);
    const std::vector<float> fan = {-45, 0, 45, -45};  // the second salvo goes on from +45°
    EXPECT_EQ(std::vector<float>(angles.begin(), angles.begin() + 4), fan);
    EXPECT_NE(helicopter.transform().Rotation(), 0) << "tilted into its flight";
    EXPECT_EQ(Plays("sfx_helicopter"), 2) << "its engine as it comes in and as it moves on";
}

// Shot down, the wreck falls and bursts on the ground; it is put away once.
TEST_F(RosterTest, AShotDownHelicopterFallsAndBurstsOnTheGround) {
    Floor(-20, 20);
    PlaceHero({-30, 0});
    auto& helicopter = SpawnAs<EnemyHelicopter>(EnemyId::Helicopter, {0, 3});
    Frames(2);
    helicopter.TakeDamage(AttackData(shooter, 10000));
    EXPECT_EQ(Count(EventID::KillEnemyFlying), 1);
    ASSERT_TRUE(RunUntil([&] { return !helicopter.gameObject().ActiveSelf(); }, 5));
    // Its position can still be read after it is put away. It started at y = 3, so an end below 2
    // rules out a wreck that vanished in the air.
    EXPECT_LT(helicopter.transform().Position().y, 2) << "it came down first";
    EXPECT_TRUE(EffectPlayed(EffectObjectName::ExplosionBomb));
    helicopter.Deactive();  // already pooled: nothing
    // The first request takes the wreck out of the pool again. Had the second Deactive stored it
    // twice, the next request would hand out the same object, and two enemies would share it.
    EXPECT_EQ(GetEnemyFromPool(EnemyId::Helicopter), &helicopter);
    EXPECT_NE(GetEnemyFromPool(EnemyId::Helicopter), &helicopter) << "stored once";
}

// ---- the bomber ------------------------------------------------------------------------------

struct BomberCase {
    const char* name;
    // `fromLeft` is the side it comes from, so the far edge is the right one when it is true.
    // `dead` chooses between a bomber that flies out by itself and a wreck that the view leaves
    // behind.
    bool fromLeft, dead;
};

class BomberEdgeTest : public RosterTest, public testing::WithParamInterface<BomberCase> {};

// Put away exactly when it is 2 units past the view's far edge, alive (flying there) or dead (the
// view moving on).
TEST_P(BomberEdgeTest, IsPutAwayTwoUnitsPastTheFarEdge) {
    const BomberCase c = GetParam();
    PlaceHero({0, -50});
    // A living bomber starts at 9 or -9, already 2 units outside the near edge at 7 or -7. It must
    // survive there, which shows that the near edge does not put it away. The dead one starts in
    // the middle of the view.
    const float start = c.dead ? 0.0f : (c.fromLeft ? -9.0f : 9.0f);
    auto& bomber = SpawnAs<EnemyBomber>(EnemyId::Bomber, {start, 4});
    bomber.SetFromLeft(c.fromLeft);
    if (c.dead) {
        bomber.TakeDamage(AttackData(shooter, 10000));
        Frames(2);
        ASSERT_TRUE(bomber.gameObject().ActiveSelf());
        const float x = bomber.transform().Position().x;
        // Move the view on until the wreck lies just inside the margin, then just beyond it.
        const float away = c.fromLeft ? -1.0f : 1.0f;
        // Traced for a wreck at x = 0 that came from the left: the centre goes to -8.99, the right
        // edge to -1.99, and the wreck is 1.99 past it. The next step of 0.02 puts the edge at
        // -2.01 and the wreck 2.01 past it, just over the margin. The x was read once, so the
        // check also needs a wreck that no longer drifts sideways.
        view->center.x = x + away * (2 + view->halfWidth - 0.01f);
        Frames(1);
        EXPECT_TRUE(bomber.gameObject().ActiveSelf()) << "not past the margin yet";
        view->center.x += away * 0.02f;
        Frames(1);
        EXPECT_FALSE(bomber.gameObject().ActiveSelf());
        return;
    }
    // The last x at which it was still active. Together with its final x it brackets the moment:
    // the final one must be over the margin, the last active one at most 0.1 past it. From the
    // left, with the right edge at 7, that means beyond 9 and no more than 9.1.
    float lastActiveX = start;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (bomber.gameObject().ActiveSelf()) lastActiveX = bomber.transform().Position().x;
            return !bomber.gameObject().ActiveSelf();
        },
        15));
    const ViewEdges e = view->Edges();
    const float x = bomber.transform().Position().x;
    if (c.fromLeft) {
        EXPECT_GT(x - 2, e.right.x);
        EXPECT_LE(lastActiveX - 2, e.right.x + 0.1f);
    } else {
        EXPECT_LT(x + 2, e.left.x);
        EXPECT_GE(lastActiveX + 2, e.left.x - 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, BomberEdgeTest,
                         testing::Values(BomberCase{"FromTheRight", false, false},
                                         BomberCase{"FromTheLeft", true, false},
                                         BomberCase{"DeadFromTheRight", false, true},
                                         BomberCase{"DeadFromTheLeft", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- the lobbed shell ------------------------------------------------------------------------

struct FalloffCase {
    // `distance` is measured sideways from the hero's body centre, and `share` is the part of the
    // full damage he should take, from 0 to 1.
    float distance, share;
};

class CannonShellTest : public RosterTest, public testing::WithParamInterface<FalloffCase> {};

// Full damage within 0.5 units of the hero's body centre, 60 % at the blast radius (1.0), none
// beyond it.
TEST_P(CannonShellTest, BurstsWithAFalloffFromTheHerosBodyCentre) {
    const FalloffCase c = GetParam();
    PlaceHero({0, 0});
    const Vec2 at{c.distance, 0.8f};  // level with the body centre
    Wall(at, {0.05f, 0.05f}, layers::GROUND);
    // The shell's attacker is a unit 40 units away, far outside the blast, so the hero is hit by
    // somebody else's shell.
    unit_test::TestUnit& gunner = Dummy({40, 0});
    auto* shell = dynamic_cast<BulletTankCannon*>(
        SpawnBullet(PoolKind::BulletTankCannon, EnemyProjectileTemplates::kBulletTankCannon));
    ASSERT_NE(shell, nullptr);
    auto& start = scene().CreateObject("Barrel").transform();
    start.SetPosition(at);
    // Aimed at its own start: it bursts where it is.
    shell->Active(AttackData(&gunner, 100, EnemyTankCannon::kBlastRadius), start, at, {1, 1});
    Frames(3);
    EXPECT_FALSE(shell->gameObject().ActiveSelf());
    // With 100 as the full damage the share reads as a percentage, and the tolerance is half a
    // point.
    EXPECT_NEAR(DamageTaken(*shooter), 100 * c.share, 0.5f);
}

// Between 0.5 and 1.0 the share drops in a straight line from 1 to 0.6. At 0.75, halfway, that is
// 1 - 0.4 / 2 = 0.8. The rows at exactly 0.5 and 1.0 pin both ends, and 1.3 lies outside the
// blast.
INSTANTIATE_TEST_SUITE_P(Roster, CannonShellTest,
                         testing::Values(FalloffCase{0.35f, 1}, FalloffCase{0.5f, 1},
                                         FalloffCase{0.75f, 0.8f}, FalloffCase{1.0f, 0.6f},
                                         FalloffCase{1.3f, 0}));

// ---- kill events by weapon -------------------------------------------------------------------

struct KillCase {
    const char* name;
    int id;
    WeaponType weapon;
    int weaponId;
    // The complete list for this kill: a watched event that is not named here must not be posted,
    // and an empty list means none of them.
    std::vector<EventID> posted;
};

class RosterKillTest : public RosterTest, public testing::WithParamInterface<KillCase> {};

TEST_P(RosterKillTest, PostsTheEventsOfTheKillingWeapon) {
    const KillCase c = GetParam();
    Floor(-20, 20);
    PlaceHero({100, 0});
    const float y = c.id == EnemyId::Helicopter || c.id == EnemyId::Bomber ? 3.0f : 0.0f;
    BaseEnemy& enemy = Spawn(c.id, {0, y});
    Frames(2);
    // Twice the maximum health kills with the first hit. The second hit strikes an enemy that is
    // already dead and must post nothing, or the counts below would be 2.
    enemy.TakeDamage(AttackData(shooter, enemy.stats.maxHp * 2, 0, false, c.weapon, c.weaponId));
    enemy.TakeDamage(AttackData(shooter, enemy.stats.maxHp * 2, 0, false, c.weapon, c.weaponId));
    for (EventID id :
         {EventID::KillEnemyTank, EventID::KillTankByGrenade, EventID::KillEnemyFlying,
          EventID::KillEnemyFire, EventID::KillEnemySniper, EventID::KillEnemySniperByGunAWP}) {
        const bool expected = std::find(c.posted.begin(), c.posted.end(), id) != c.posted.end();
        EXPECT_EQ(Count(id), expected ? 1 : 0) << static_cast<int>(id);
    }
    EXPECT_EQ(Count(EventID::UnitDie), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, RosterKillTest,
    testing::Values(
        KillCase{"TankByGun", EnemyId::Tank, WeaponType::NormalGun, 0, {EventID::KillEnemyTank}},
        KillCase{"TankByGrenade",
                 EnemyId::Tank,
                 WeaponType::Grenade,
                 0,
                 {EventID::KillEnemyTank, EventID::KillTankByGrenade}},
        KillCase{"CannonByGrenade",
                 EnemyId::TankCannon,
                 WeaponType::Grenade,
                 0,
                 {EventID::KillEnemyTank, EventID::KillTankByGrenade}},
        KillCase{"SniperByAwp",
                 EnemyId::Sniper,
                 WeaponType::NormalGun,
                 GunId::AWP,
                 {EventID::KillEnemySniper, EventID::KillEnemySniperByGunAWP}},
        KillCase{"SniperByOtherGun",
                 EnemyId::Sniper,
                 WeaponType::NormalGun,
                 GunId::Uzi,
                 {EventID::KillEnemySniper}},
        // A grenade or melee weapon whose own table id happens to be the AWP's is no AWP.
        KillCase{"SniperByGrenadeOfTheAwpsId",
                 EnemyId::Sniper,
                 WeaponType::Grenade,
                 GunId::AWP,
                 {EventID::KillEnemySniper}},
        KillCase{"SniperByMeleeOfTheAwpsId",
                 EnemyId::Sniper,
                 WeaponType::MeleeWeapon,
                 GunId::AWP,
                 {EventID::KillEnemySniper}},
        KillCase{"SniperWithoutWeaponId",
                 EnemyId::Sniper,
                 WeaponType::NormalGun,
                 -1,
                 {EventID::KillEnemySniper}},
        KillCase{"Helicopter",
                 EnemyId::Helicopter,
                 WeaponType::NormalGun,
                 0,
                 {EventID::KillEnemyFlying}},
        KillCase{"Bomber", EnemyId::Bomber, WeaponType::NormalGun, 0, {EventID::KillEnemyFlying}},
        KillCase{"Fire", EnemyId::Fire, WeaponType::NormalGun, 0, {EventID::KillEnemyFire}},
        KillCase{"Monkey", EnemyId::Monkey, WeaponType::NormalGun, 0, {}},
        KillCase{"Spider", EnemyId::Spider, WeaponType::NormalGun, 0, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the flame -------------------------------------------------------------------------------

int Slows(const BaseUnit& unit) {
    // Counts modifiers and not their strength, so a second slow shows up even if the resulting
    // speed were capped.
    int n = 0;
    for (const ModifierData& m : unit.Modifiers()) n += m.stats == StatsType::MoveSpeed;
    return n;
}

// The hero's second shape entering the flame, the flame lighting again and the flame-thrower's
// death never add a second slow; the last shape out lifts it.
TEST_F(RosterTest, TheFlameSlowsOnceAndLiftsItOnTheLastExit) {
    Floor(-20, 20);
    // A child of the hero's object, so PlaceHero moves both shapes together. It gives him two
    // colliders on the player layer that enter and leave the flame separately.
    auto& second = scene().CreateObject("Hero Head", &shooterObject->transform());
    second.SetLayer(layers::PLAYER);
    second.AddComponent<engine::BoxCollider2D>(Vec2{0.3f, 0.3f}, Vec2{0, 1.4f});
    PlaceHero({-2.2f, 0});
    auto& flamer = SpawnAs<EnemyFire>(EnemyId::Fire, {0, 0});
    flamer.canMove = false;  // keeps its spot: the test moves the hero
    ASSERT_TRUE(RunUntil([&] { return Slows(*shooter) > 0; }, 3)) << "the flame reaches him";
    EXPECT_EQ(Plays("sfx_gun_flame"), 1) << "the flame roars while it burns";
    const float slow = flamer.fire->slowPercent;
    // The stat is in percent and the flame holds a fraction: a stat of 30 would become 0.3.
    EXPECT_NEAR(slow, flamer.FireStats()->SlowPercent() / 100, 1e-6f);
    Seconds(1);
    EXPECT_EQ(Slows(*shooter), 1) << "two shapes inside, one slow";
    EXPECT_GT(DamageTaken(*shooter), 0);
    flamer.fire->Active();  // lit again while burning
    Frames(2);
    EXPECT_EQ(Slows(*shooter), 1);
    PlaceHero({-30, 0});
    Frames(3);
    EXPECT_EQ(Slows(*shooter), 0) << "out of the flame";
    PlaceHero({-2.2f, 0});
    ASSERT_TRUE(RunUntil([&] { return Slows(*shooter) > 0; }, 3));
    EXPECT_EQ(Slows(*shooter), 1);
    // The hero is still standing in the flame, so the slow has to go with the flame itself and not
    // because he walked out.
    flamer.TakeDamage(AttackData(shooter, 10000));
    Frames(2);
    EXPECT_EQ(Slows(*shooter), 0) << "a dead flame-thrower's flame is out";
    EXPECT_EQ(Count(EventID::KillEnemyFire), 1);
    // The damage so far is noted, and one more second beside the dead enemy must not add to it.
    const float burnt = DamageTaken(*shooter);
    Seconds(1);
    EXPECT_EQ(DamageTaken(*shooter), burnt);
}

// ---- the marine ------------------------------------------------------------------------------

// Immortal while it fades in, leaps and rises; hurt once it stands; gone when the submarine dies.
TEST_F(RosterTest, TheMarineCannotBeHurtUntilItHasEmerged) {
    Floor(-20, 20);
    PlaceHero({-6, 0});
    auto* marine = dynamic_cast<EnemyMarine*>(GetEnemyFromPool(EnemyId::Marine));
    ASSERT_NE(marine, nullptr);
    marine->isInvisibleWhenActive = true;
    marine->Active(1, {0, -1.2f}, 0);
    marine->SetTarget(shooter);
    controller->AddUnit(marine->gameObject(), *marine);
    const float full = marine->stats.HP();
    int hitsWhileHidden = 0;
    const bool emerged = RunUntil(
        [&] {
            // Checked before the hit, so no hit lands once the marine has emerged. Each one deals
            // a single point: enough to show in the health if it got through, too little to hide
            // the cause by killing at once.
            if (marine->isAppearDone) return true;
            marine->TakeDamage(AttackData(shooter, 1));
            ++hitsWhileHidden;
            return false;
        },
        4);
    ASSERT_TRUE(emerged);
    // More than 60 hits, over a second at 60 frames a second, show that the immortal phase was
    // really tested and the marine did not appear at once.
    EXPECT_GT(hitsWhileHidden, 60);
    EXPECT_EQ(marine->stats.HP(), full);
    EXPECT_NEAR(marine->transform().Position().y, 0, 0.05f) << "risen to its fighting height";
    marine->TakeDamage(AttackData(shooter, 1));
    EXPECT_LT(marine->stats.HP(), full);
    // No frame runs between posting and checking: the marine has to react within the call, both by
    // going inactive and by leaving the controller's register.
    framework::PostEvent<EventID::BossSubmarineDie>();
    EXPECT_FALSE(marine->gameObject().ActiveSelf());
    EXPECT_EQ(controller->GetUnit(marine->gameObject()), nullptr);
}

// ---- survival waves --------------------------------------------------------------------------

struct SurvivalCase {
    SurvivalEnemy kind;
    // A type_info cannot be copied, hence the reference. It stays valid because typeid objects
    // live until the program ends.
    const std::type_info& type;
};

// Every survival value names a kind with a template, spawned as its own class.
TEST_F(RosterTest, EverySurvivalValueSpawnsItsKind) {
    GameData::mode = GameMode::Survival;
    Floor(-20, 20);
    PlaceHero({-30, 0});
    const SurvivalCase cases[] = {
        {SurvivalEnemy::Sniper, typeid(EnemySniper)},
        {SurvivalEnemy::Fire, typeid(EnemyFire)},
        {SurvivalEnemy::Monkey, typeid(EnemyMonkey)},
        {SurvivalEnemy::Helicopter, typeid(EnemyHelicopter)},
        {SurvivalEnemy::Bomber, typeid(EnemyBomber)},
        {SurvivalEnemy::Tank, typeid(EnemyTank)},
        {SurvivalEnemy::TankCannon, typeid(EnemyTankCannon)},
    };
    for (const SurvivalCase& c : cases) {
        BaseEnemy* enemy = GetEnemyFromPool(c.kind);
        ASSERT_NE(enemy, nullptr) << static_cast<int>(c.kind);
        // On a polymorphic object typeid gives its exact class. A dynamic_cast would also accept a
        // subclass and so miss a wrong template.
        EXPECT_EQ(typeid(*enemy), c.type);
        enemy->Active(static_cast<int>(c.kind), 5, {0, 3});
        EXPECT_EQ(enemy->id, static_cast<int>(c.kind));
        EXPECT_GT(enemy->stats.maxHp, 0) << "its level-5 stats";
    }
    // Walks the enum's own name table, so a value that is absent from the cases above is still
    // checked for having a template, though not for its class.
    for (const auto& item : engine::EnumNames<SurvivalEnemy>::items)
        EXPECT_NE(GetEnemyFromPool(item.value), nullptr) << item.name;
}

}  // namespace
