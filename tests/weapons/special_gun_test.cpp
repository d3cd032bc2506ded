// The special guns on a headless "GamePlay" scene, a table per family: the continuous guns
// (Tesla, laser, flame) tick while fire is held and spend a round per tick that touches a unit;
// the Tesla chains, the laser pierces; the fireball grows and ends at its distance; the energy
// ball's charge scales its shot; the chaser rocket homes on the nearest enemy; the split bullet
// bursts once; the Tesla mini stuns at its chance.
#include <gtest/gtest.h>

#include <cmath>

#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/time_scale.h"
#include "weapon_test_support.h"
#include "weapons/gun_flame.h"
#include "weapons/gun_laser.h"
#include "weapons/gun_tesla.h"
#include "weapons/projectile_guns.h"
#include "weapons/special_bullets.h"

namespace weapons_test {
namespace {

using framework::EventID;
using framework::PoolKind;

// Hits() divides by this to turn damage into a number of hits, so a shot given another damage
// needs its own perHit.
constexpr float kShooterDamage = 10;  // the shooter's hit (Test/unit_lv3)

// Works on level 1 guns with a chosen number of rounds. Beams are driven by the fire button's
// event and most projectile guns by calling Attack, and results are read from the dummies' damage,
// the ammo left and the posted events. Tests that loop over cases switch their guns and dummies
// off after each one, so a case does not fire at or with the last one's.
class SpecialGunTest : public WeaponSceneTest {
  protected:
    void SetUp() override {
        WeaponSceneTest::SetUp();
        GameData::staticGunData.emplace(
            RequireJsonResource<_StaticGunData::Items>("JSON/Static Data/static_gun_data"));
    }
    void TearDown() override {
        // The time scale is global. A pause test that stopped early on a failed ASSERT would
        // otherwise leave time frozen for the next test.
        framework::TimeScale::ReleaseAll();
        WeaponSceneTest::TearDown();
    }
    template <class G>
    G& Loaded(int id, int rounds) {
        auto* gun = dynamic_cast<G*>(&Gun(id));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns a reference.
        EXPECT_NE(gun, nullptr);
        gun->ammo = rounds;
        return *gun;
    }
    // Posts the button event instead of calling the gun, as the beams listen for it. Static, so
    // the lambdas without captures in the stop table below can call it.
    static void Press(bool pressed) { framework::PostEvent<EventID::ClickButtonShoot>(pressed); }
    int Hits(const BaseUnit& unit, float perHit = kShooterDamage) const {
        // Rounds to the nearest whole hit, so a damage of 29.9999 still counts as 3. Right only
        // for a unit whose hits all took perHit.
        return static_cast<int>(std::lround(DamageTaken(unit) / perHit));
    }
    int OutOfAmmoPosts() const {
        return static_cast<int>(std::count(events.begin(), events.end(), EventID::OutOfAmmo));
    }
    // Replaces a gun's level 1 asset by the shipped one with some fields changed.
    static void PatchAsset(const std::string& path, const engine::Json& changes) {
        // Starts from whatever the loader gives for this path, so fields not named in the changes
        // keep their values, and patching the same path twice builds on the first patch. Call it
        // before the gun is created, since the gun reads its numbers from the asset.
        engine::Json asset = *LoadJsonResource(path);
        for (const auto& [key, value] : changes.items()) asset[key] = value;
        unit_test::Assets()[path] = asset;
    }
};

// ---------------------------------------------------------------------------------------------
// Continuous guns

struct BeamCase {
    int id;
    const char* loop;
    float tick;  // seconds; 0: the asset's _timeApplyDamage
};
// The flame is the only beam with a fixed tick; the zeros send TickOf to the gun's own asset.
constexpr BeamCase kBeams[] = {
    {GunId::Tesla, "sfx_gun_tesla_loop", 0},
    {GunId::Laser, "sfx_gun_laser", 0},
    {GunId::Flame, "sfx_gun_flame", Flame::kTick},
};

// Tries the Tesla first and takes anything else for a laser. The reference cast throws
// std::bad_cast on another type, so a new beam with its tick in its asset needs its own branch
// here.
float TickOf(const BeamCase& c, const BaseGun& gun) {
    if (c.tick > 0) return c.tick;
    if (const auto* t = dynamic_cast<const GunTesla*>(&gun)) return t->TimeApplyDamage();
    return dynamic_cast<const GunLaser&>(gun).TimeApplyDamage();
}

TEST_F(SpecialGunTest, AHeldBeamTicksAtItsRateAndSpendsOneRoundPerTickThatTouchesAUnit) {
    for (const BeamCase& c : kBeams) {
        SCOPED_TRACE(c.id);
        // 100 rounds are more than 60 frames can use even at one per frame, so the ammo never ends
        // the beam here.
        auto& gun = Loaded<ContinuousGun>(c.id, 100);
        auto& enemy = Dummy({1.8f, 0.1f});
        audio->ClearCalls();
        Press(true);
        Frames(30);
        Press(true);  // a repeated press: no tick restarted, no loop restarted
        Frames(30);
        EXPECT_TRUE(gun.IsBeamOn());
        const float tick = TickOf(c, gun);
        // Damage can only fall on a frame, so the tick is rounded up to whole frames: 0.1 s gives
        // 6, and 0.12 s gives 7.2 and so 8. Taking off 1e-3 keeps a float result just above 6 from
        // becoming 7.
        const int framesPerTick = static_cast<int>(std::ceil(tick * 60 - 1e-3f));
        const int expected = 60 / framesPerTick;
        // One tick of slack, since the first tick may fall on the press itself or a full interval
        // later.
        EXPECT_NEAR(Hits(enemy), expected, 1);
        EXPECT_EQ(100 - gun.ammo, Hits(enemy)) << "one round per tick that burnt something";
        EXPECT_EQ(Plays(c.loop), 1);

        Press(false);
        EXPECT_FALSE(gun.IsBeamOn());
        const float before = DamageTaken(enemy);
        Frames(30);
        EXPECT_EQ(DamageTaken(enemy), before);

        // Nothing in front: the beam stays on and spends nothing.
        enemy.gameObject().SetActive(false);
        // The enemy is hidden but the trigger is pressed again, so any round lost now would have
        // been spent on empty air.
        const int rounds = gun.ammo;
        Press(true);
        Frames(40);
        Press(false);
        EXPECT_EQ(gun.ammo, rounds);
        // Off before the next case, whose button events should drive only its own gun.
        gun.gameObject().SetActive(false);
    }
}

TEST_F(SpecialGunTest, NRoundsGiveNTicksThenTheBeamReportsOutOfAmmo) {
    for (const BeamCase& c : kBeams) {
        SCOPED_TRACE(c.id);
        // The list keeps growing through the test, so each beam needs a fresh start for its
        // OutOfAmmo count.
        events.clear();
        auto& gun = Loaded<ContinuousGun>(c.id, 3);
        auto& enemy = Dummy({1.8f, 0.1f});
        Press(true);
        // 1.5 s leaves time for more than three ticks, so exactly three hits show that the ammo
        // ended the beam and not the clock.
        Frames(90);
        EXPECT_EQ(Hits(enemy), 3);
        EXPECT_EQ(gun.ammo, 0);
        EXPECT_EQ(OutOfAmmoPosts(), 1) << "reported with the last round";
        EXPECT_FALSE(gun.IsBeamOn());
        Press(false);
        Press(true);  // a press on an empty gun stays off and reports again
        EXPECT_FALSE(gun.IsBeamOn());
        // One post from the last round and one from the press on the empty gun.
        EXPECT_EQ(OutOfAmmoPosts(), 2);
        Press(false);
        gun.gameObject().SetActive(false);
        enemy.gameObject().SetActive(false);
    }
}

TEST_F(SpecialGunTest, ReleaseSwitchDeathAndPauseStopTheBeam) {
    struct Stop {
        const char* what;
        // A plain function pointer, so a stop can reach only its two arguments and static
        // functions.
        void (*stop)(BaseUnit& shooter, BaseGun& gun);
    };
    const Stop stops[] = {
        {"release", [](BaseUnit&, BaseGun&) { Press(false); }},
        {"switch", [](BaseUnit&, BaseGun& gun) { gun.gameObject().SetActive(false); }},
        {"death", [](BaseUnit& shooter, BaseGun&) { shooter.isDead = true; }},
        {"pause",
         [](BaseUnit&, BaseGun&) {
             framework::TimeScale::Request(framework::TimeScaleReason::Pause, 0);
         }},
    };
    for (const BeamCase& c : kBeams) {
        for (const Stop& s : stops) {
            SCOPED_TRACE(std::to_string(c.id) + " " + s.what);
            shooter->isDead = false;
            auto& gun = Loaded<ContinuousGun>(c.id, 100);
            auto& enemy = Dummy({1.8f, 0.1f});
            Press(true);
            Frames(20);
            // The beam must have burnt something first, or finding no further damage below would
            // prove nothing.
            ASSERT_GT(DamageTaken(enemy), 0);
            s.stop(*shooter, gun);
            // Death merely sets a flag and a pause merely changes the time scale, so the gun gets
            // one frame to notice.
            Frames(1);
            EXPECT_FALSE(gun.IsBeamOn());
            const float before = DamageTaken(enemy);
            const int rounds = gun.ammo;
            // Time has to run again for the 30 frames below to mean anything. In every case but
            // the release the button is still held, so a beam that had only been frozen would go
            // on burning.
            framework::TimeScale::ReleaseAll();
            shooter->isDead = true;  // keeps the paused case from resuming for the check
            Frames(30);
            EXPECT_EQ(DamageTaken(enemy), before);
            EXPECT_EQ(gun.ammo, rounds);
            Press(false);
            shooter->isDead = false;
            gun.gameObject().SetActive(false);
            enemy.gameObject().SetActive(false);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Tesla chain and laser pierce

TEST_F(SpecialGunTest, TheTeslaChainsToTheNearestEnemiesInFrontAndInViewAtMostThree) {
    const std::string asset = "Scriptable Object/Gun/Tesla/gun_tesla_lv1";
    struct Case {
        // What the asset asks for and how many units should be hit: asking for 5 still gives 3.
        int chain, chained;
        float facing;  // -1: the shooter mirrored, everything on its left
    };
    for (const Case c : {Case{0, 0, 1}, Case{2, 2, 1}, Case{5, 3, 1}, Case{5, 3, -1}}) {
        SCOPED_TRACE(std::to_string(c.chain) + (c.facing < 0 ? " facing left" : ""));
        PatchAsset(asset, {{"_numberEnemyChain", c.chain}});
        // A negative x scale mirrors the shooter. The at() helper below flips the dummies the same
        // way, so both facings share one set of positions and expectations.
        shooterObject->transform().SetLocalScale({c.facing, 1});
        auto& gun = Loaded<GunTesla>(GunId::Tesla, 100);
        const auto at = [&c](float x, float y) { return Vec2{x * c.facing, y}; };
        auto& victim = Dummy(at(1.8f, 0.1f));
        // Chain candidates off the beam's line, nearest to the victim first.
        std::vector<unit_test::TestUnit*> chain = {&Dummy(at(2.3f, 2.5f)), &Dummy(at(2.8f, -2.5f)),
                                                   &Dummy(at(3.6f, 2.8f)), &Dummy(at(4.2f, -2.9f)),
                                                   &Dummy(at(4.6f, 3.2f))};
        auto& behind = Dummy(at(-1.5f, 2.5f));
        auto& outOfView = Dummy(at(2.5f, 5.2f));  // above the view widened by half a unit
        Press(true);
        Frames(30);
        Press(false);
        // The number of ticks is measured on the struck unit instead of computed, and each chained
        // unit must match it exactly.
        const int ticks = Hits(victim);
        ASSERT_GT(ticks, 0);
        // The candidates lie about 2.45, 2.79, 3.24, 3.84 and 4.18 from the victim. They are
        // listed in that order, so a chain of n must hit the first n and leave the rest untouched.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Hits(*chain[static_cast<size_t>(i)]), i < c.chained ? ticks : 0) << i;
        EXPECT_EQ(Hits(behind), 0);
        EXPECT_EQ(Hits(outOfView), 0);
        EXPECT_EQ(100 - gun.ammo, ticks) << "one round per tick, however many it chains";
        gun.gameObject().SetActive(false);
        // All dummies go, bystanders included, or they would be chain candidates in the next case.
        for (auto* d : dummies) d->gameObject().SetActive(false);
    }
}

TEST_F(SpecialGunTest, AWallStopsTheTeslaBeforeTheEnemyAndSwitchesItsChainOff) {
    auto& gun = Loaded<GunTesla>(GunId::Tesla, 100);
    // Covers x from 1.1 to 1.3, between the shooter and the enemy at 2.
    Wall({1.2f, 0}, {0.2f, 3});
    auto& enemy = Dummy({2, 0.1f});
    // Close to the enemy and off the beam's line, so it could only be hurt by a chain. With no
    // unit struck there is nothing to chain from.
    auto& other = Dummy({2.5f, 2});
    Press(true);
    Frames(30);
    EXPECT_EQ(DamageTaken(enemy), 0);
    EXPECT_EQ(DamageTaken(other), 0);
    EXPECT_EQ(gun.ammo, 100);
    // The bolt ends at the near side of the wall, not at its full reach.
    EXPECT_LT(gun.tesla->endPoint.x, 1.2f);
    for (const auto& sub : gun.tesla->subs) EXPECT_FALSE(sub->gameObject().ActiveSelf());
    // A straight line would need just two points.
    EXPECT_GT(gun.tesla->lineRenderer->PositionCount(), 2) << "a jagged bolt";
}

TEST_F(SpecialGunTest, TheLaserPiercesThreeUnitsAndStopsAtWalls) {
    struct Case {
        float wallX;  // 0: none
        int pierced;
    };
    // Without a wall the fourth unit is the one beyond the pierce limit. The wall at 2.7 stands
    // between the second unit at 2.1 and the third at 3.3, so it cuts the beam off before the
    // limit does.
    for (const Case c : {Case{0, 3}, Case{2.7f, 2}}) {
        SCOPED_TRACE(c.wallX);
        auto& gun = Loaded<GunLaser>(GunId::Laser, 100);
        engine::GameObject* wall = c.wallX > 0 ? &Wall({c.wallX, 0}, {0.2f, 3}) : nullptr;
        std::vector<unit_test::TestUnit*> row;
        // Narrow dummies, 0.2 wide, so that the row and the wall fit without overlapping.
        for (float x : {1.5f, 2.1f, 3.3f, 3.9f}) row.push_back(&Dummy({x, 0.1f}, 3, {0.2f, 0.6f}));
        Press(true);
        Frames(30);
        Press(false);
        const int ticks = Hits(*row[0]);
        ASSERT_GT(ticks, 0);
        for (size_t i = 0; i < row.size(); ++i)
            EXPECT_EQ(Hits(*row[i]), static_cast<int>(i) < c.pierced ? ticks : 0) << i;
        EXPECT_EQ(100 - gun.ammo, ticks);
        gun.gameObject().SetActive(false);
        for (auto* d : dummies) d->gameObject().SetActive(false);
        if (wall) wall->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Projectile guns

TEST_F(SpecialGunTest, AFireballGrowsBurnsEachUnitInsideOncePerTickAndEndsAtItsDistance) {
    // Shortened to 3 so that the distance ends the flight, not the edge of the screen.
    PatchAsset("Scriptable Object/Gun/Fire Ball/gun_fire_ball_lv1", {{"_distance", 3.0}});
    auto& gun = Loaded<GunFireBall>(GunId::FireBall, 5);
    auto& big = Dummy({2.2f, 0.1f}, 3, {0.6f, 0.8f});
    gun.Attack(Hit(kShooterDamage));
    // The round is spent at the shot, not when the ball burns something.
    EXPECT_EQ(gun.ammo, 4);
    const auto balls = Bullets(PoolKind::BulletFireBall);
    ASSERT_EQ(balls.size(), 1u);
    auto* ball = dynamic_cast<FireBall*>(balls[0]);
    ASSERT_NE(ball, nullptr);
    const engine::Vec2 start = ball->transform().Position();
    Frames(15);
    EXPECT_NEAR(ball->scale, 1.5f, 0.05f);
    Frames(15);
    // Half a second into the flight the ball has reached its largest size.
    EXPECT_NEAR(ball->scale, FireBall::kMaxScale, 1e-4f);
    Frames(2);
    EXPECT_FALSE(ball->gameObject().ActiveInHierarchy());
    // The ball covers 3 units in about 32 frames, roughly 0.09 a frame, so the tolerance allows
    // for stopping one step late.
    EXPECT_NEAR(Vec2::Distance(ball->transform().Position(), start), 3, 0.11f)
        << "ended at its distance, still on screen";
    // Inside the unit through the ticks at 0.2 and 0.4 s: burnt twice with the shot's damage,
    // whatever the number of contacts, and never compounding.
    EXPECT_FLOAT_EQ(DamageTaken(big), 2 * kShooterDamage);
}

TEST_F(SpecialGunTest, TheEnergyBallsChargeScalesDamageSpeedAndSize) {
    struct Case {
        const char* what;
        int heldFrames;  // charge time 1.2 s = 72 frames
        float p;
    };
    // The share is the held time over 72 frames, never below a half and never above 1: 0 and 36
    // frames both give 0.5, 54 give 0.75, and 74 pass the full charge by two frames.
    const Case cases[] = {
        {"tap", 0, 0.5f}, {"half", 36, 0.5f}, {"three quarters", 54, 0.75f}, {"full", 74, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& gun = Loaded<GunKamePower>(GunId::KamePower, 5);
        Press(true);
        // Both parts are needed for a shot: the press starts the charge and Attack arms it. The
        // end of this test leaves Attack out.
        gun.Attack(Hit(kShooterDamage));  // the hero's cadence arms a shot
        for (int f = 0; f < c.heldFrames; ++f) {
            if (f == 20) Press(true);  // repeated: the charge goes on
            Frames(1);
        }
        if (c.p < 1) Press(false);  // a full charge leaves by itself
        const auto balls = Bullets(PoolKind::BulletKamePower);
        ASSERT_EQ(balls.size(), 1u);
        auto* ball = dynamic_cast<BulletKamePower*>(balls[0]);
        // Damage, speed and visual size below must all follow this one share, so a half charge
        // means half of each.
        EXPECT_NEAR(ball->percentCharge, c.p, 0.02f);
        EXPECT_NEAR(ball->attackData.damage, kShooterDamage * c.p, 0.2f);
        EXPECT_NEAR(ball->moveSpeed, gun.bulletSpeed * c.p, 0.2f);
        EXPECT_NEAR(ball->visual->transform().LocalScale().x, c.p, 0.02f);
        EXPECT_EQ(gun.ammo, 4);
        Press(false);  // after a full ball nothing is armed: the release fires nothing
        EXPECT_EQ(Bullets(PoolKind::BulletKamePower).size(), 1u);
        // Back to the pool, so the next case counts only its own ball.
        ball->Deactive();
        gun.gameObject().SetActive(false);
    }
    // Released before the cadence armed a shot: nothing leaves, nothing is spent.
    auto& gun = Loaded<GunKamePower>(GunId::KamePower, 5);
    Press(true);
    // More than half the full charge, which shows that charging alone does not arm a shot.
    Frames(40);
    Press(false);
    EXPECT_TRUE(Bullets(PoolKind::BulletKamePower).empty());
    EXPECT_EQ(gun.ammo, 5);
}

TEST_F(SpecialGunTest, TheEnergyBallsImpactGrowsWithItsChargeAndWallsDoNotStopIt) {
    struct Case {
        float p;
        EffectObjectName effect;
        bool shakes;
    };
    const Case cases[] = {{1, EffectObjectName::BulletImpactExplodeLarge, true},
                          {0.8f, EffectObjectName::BulletImpactExplodeMedium, false},
                          {0.5f, EffectObjectName::BulletImpactNormal, false}};
    // Takes the place of a gun's muzzle. The ball is spawned without a gun here, so each case can
    // set its charge exactly.
    auto& from = scene().CreateObject("Release").transform();
    from.SetPosition({0, 0.1f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        // Stops what the last case left playing, so that EffectPlayed below can only find this
        // case's impact. An entry may be empty, hence the check.
        for (auto* p : particles)
            if (p) p->Stop(true, true);
        camera->shakes.clear();
        audio->ClearCalls();
        // Stands between the release point at 0 and the enemy at 2.5, so damage on the enemy means
        // the ball went through it.
        auto& wall = Wall({1, 0}, {0.2f, 3});
        auto& enemy = Dummy({2.5f, 0.1f});
        auto* ball = dynamic_cast<BulletKamePower*>(
            SpawnBullet(PoolKind::BulletKamePower, BulletTemplates::kKamePower));
        ASSERT_NE(ball, nullptr);
        // Speed falls with the charge as well. The slowest ball does 5 units a second, or about
        // 3.3 in the 40 frames below, enough to reach the enemy.
        ball->Active(Hit(kShooterDamage * c.p), from, 10 * c.p, c.p);
        Frames(40);
        EXPECT_FLOAT_EQ(DamageTaken(enemy), kShooterDamage * c.p) << "through the wall";
        EXPECT_FALSE(ball->gameObject().ActiveInHierarchy());
        EXPECT_TRUE(EffectPlayed(c.effect));
        EXPECT_EQ(!camera->shakes.empty(), c.shakes);
        EXPECT_EQ(Plays(SV::SOUND_SFX_EXPLOSIVE), c.shakes ? 1 : 0);
        wall.SetActive(false);
        enemy.gameObject().SetActive(false);
    }
}

TEST_F(SpecialGunTest, AChaserRocketHomesOnTheNearestEnemyWithinFifteenElseFliesStraight) {
    struct Case {
        const char* what;
        std::vector<Vec2> enemies;
        // Index into enemies of the one to be chased; nullopt when the rocket should find no
        // target.
        std::optional<size_t> chased;
    };
    // The expected target is not the first in the list, so simply taking the first enemy found
    // would fail. In the second case the single enemy is 17 away, beyond the search range.
    const Case cases[] = {
        {"nearest", {{4.5f, -3}, {2.5f, 2.5f}, {-3, 1}}, 1},
        {"none within 15", {{17, 0.9f}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& gun = Loaded<GunRocketChaser>(GunId::RocketChaser, 5);
        std::vector<unit_test::TestUnit*> enemies;
        for (Vec2 at : c.enemies) enemies.push_back(&Dummy(at));
        gun.Attack(Hit(kShooterDamage));
        const auto rockets = Bullets(PoolKind::BulletRocketChaser);
        ASSERT_EQ(rockets.size(), 1u);
        auto* rocket = dynamic_cast<BulletRocketChaser*>(rockets[0]);
        EXPECT_FLOAT_EQ(rocket->attackData.radiusDealDamage, gun.stats->RadiusDealDamage());
        Frames(12);  // 0.2 s to the ready point
        // The rocket first moves to the gun's ready point; the target and heading are checked only
        // from there on.
        ASSERT_TRUE(rocket->isReady);
        EXPECT_LT(Vec2::Distance(rocket->transform().Position(),
                                 gun.rocketReadyPosition->transform().Position()),
                  0.05f);
        const Vec2 heading = rocket->transform().Right();
        if (c.chased) {
            ASSERT_TRUE(rocket->target);
            // It aims at the body's centre, not at the unit's origin.
            EXPECT_EQ(*rocket->target, enemies[*c.chased]->BodyCenterPoint());
            Frames(40);
            EXPECT_GT(DamageTaken(*enemies[*c.chased]), 0) << "it got there";
        } else {
            EXPECT_FALSE(rocket->target);
            Frames(10);
            // Compared exactly: without a target the direction must not change at all.
            EXPECT_EQ(rocket->transform().Right(), heading) << "straight on";
            // Nothing has ended this flight, so the rocket is put back by hand before the next
            // case counts the live ones.
            rocket->Deactive();
        }
        gun.gameObject().SetActive(false);
        for (auto* d : dummies) d->gameObject().SetActive(false);
    }
}

TEST_F(SpecialGunTest, ARocketBlastHitsEachUnitOnceFromTheOriginalDamageByItsDistance) {
    auto& gun = Loaded<GunRocketChaser>(GunId::RocketChaser, 5);
    const float radius = gun.stats->RadiusDealDamage();
    auto& struck = Dummy({3, 0.9f});  // the nearest: the rocket chases it
    auto& beside = Dummy({3, 1.9f});  // reached through two of its colliders
    auto& extra = scene().CreateObject("Extra Shape", &beside.transform());
    extra.SetLayer(framework::GameLayers::BODY_ENEMY);
    extra.AddComponent<engine::BoxCollider2D>(Vec2{0.3f, 0.3f}).SetTrigger(true);
    auto& far = Dummy({3.2f, 4});  // out of reach
    gun.Attack(Hit(100));
    auto* rocket = dynamic_cast<BulletRocketChaser*>(Bullets(PoolKind::BulletRocketChaser)[0]);
    Frames(60);
    // Only after the blast is the rocket's position the centre that the distances below are
    // measured from.
    ASSERT_FALSE(rocket->gameObject().ActiveInHierarchy());
    const Vec2 centre = rocket->transform().Position();  // where it blew up
    const auto share = [&](const BaseUnit& unit) {
        const float d = Vec2::Distance(centre, unit.BodyCenterPoint());
        // Full damage up to 0.5 from the centre, falling evenly to 60 at the radius; half way
        // between the two it is 80. The clamp keeps a unit closer than 0.5 from getting more than
        // 100.
        return 100 * (1 - 0.4f * std::clamp((d - 0.5f) / (radius - 0.5f), 0.0f, 1.0f));
    };
    EXPECT_NEAR(DamageTaken(struck), share(struck), 0.01f);
    EXPECT_NEAR(DamageTaken(beside), share(beside), 0.01f) << "once, not once per collider";
    // Guards against both having been hit from the same distance, which would leave the falloff
    // untested.
    EXPECT_LT(DamageTaken(beside), DamageTaken(struck));
    EXPECT_EQ(DamageTaken(far), 0);
    EXPECT_EQ(Plays(SV::SOUND_SFX_EXPLOSIVE), 1);
    EXPECT_TRUE(EffectPlayed(EffectObjectName::BulletImpactExplodeMedium));
}

TEST_F(SpecialGunTest, ASplitBulletBurstsIntoFiveFragmentsOnceThatPassTheUnitItSplitOn) {
    auto& gun = Loaded<GunSplit>(GunId::Split, 5);
    const float split = gun.stats->DamageSplit();
    auto& first = Dummy({2, 0.1f});
    auto& second = Dummy({3.6f, 0.1f});
    gun.Attack(Hit(kShooterDamage));
    size_t most = 0;
    for (int f = 0; f < 40; ++f) {
        // Looks after every single frame, since the burst and the fragments' ends can fall
        // anywhere in the 40 frames and one look at the end would miss the peak.
        Frames(1);
        const auto live = Bullets(PoolKind::BulletSplit);
        most = std::max(most, live.size());
        for (BaseBullet* b : live) {
            // A bullet with isSplit off is a fragment and must carry the asset's split damage, not
            // the damage of the shot.
            if (!dynamic_cast<BulletSplitGun*>(b)->isSplit) {
                EXPECT_FLOAT_EQ(b->attackData.damage, split);
            }
        }
    }
    // The first bullet is gone once it bursts, so the peak is the five fragments alone. A fragment
    // that split again on the second unit would push it higher.
    EXPECT_EQ(most, 5u) << "five fragments, and they never split again";
    EXPECT_FLOAT_EQ(DamageTaken(first), kShooterDamage) << "fragments pass the unit they split on";
    EXPECT_FLOAT_EQ(DamageTaken(second), split) << "the straight fragment";
    // The fragments cost no ammo of their own.
    EXPECT_EQ(gun.ammo, 4);
    EXPECT_EQ(Plays(BulletSplitGun::kBurstSound), 1);
}

TEST_F(SpecialGunTest, TheTeslaMiniStunsAtItsChanceOverManyShots) {
    // A fixed seed gives the same rolls in each run, so the result does not change from one run to
    // the next.
    engine::Random::Seed(23);
    BaseGun& gun = Gun(GunId::TeslaMini);
    const auto* stats = dynamic_cast<const SO_GunTeslaMiniStats*>(gun.baseStats.get());
    ASSERT_NE(stats, nullptr);
    constexpr int kShots = 2000;
    int stuns = 0;
    for (int i = 0; i < kShots; ++i) {
        gun.Attack(Hit(1));
        for (BaseBullet* b : Bullets(PoolKind::BulletTeslaMini)) {
            for (const DebuffData& d : b->attackData.debuffs) {
                // Adds 1 for a stun and 0 for any other debuff.
                stuns += d.type == DebuffType::Stun;
                EXPECT_FLOAT_EQ(d.duration, stats->StunDuration());
            }
            // Without this the bullet would still be live at the next shot, and its stun would be
            // counted again.
            b->Deactive();
        }
    }
    // The asset holds the chance in percent.
    const double p = stats->StunChance() / 100.0;
    // The spread of a count of independent rolls. With a chance of 20, for example, 400 stuns are
    // expected with a deviation of about 18, so the check allows about 72 either way.
    const double sd = std::sqrt(kShots * p * (1 - p));
    EXPECT_NEAR(stuns, kShots * p, 4 * sd);
}

}  // namespace
}  // namespace weapons_test
