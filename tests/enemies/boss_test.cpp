// Scene tests of the three bosses on a boss arena: a floor, the hero standing on it, a view from
// x = -5 to 5 and round boss numbers at level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "enemies/boss_events.h"
#include "enemies/boss_megatank.h"
#include "enemies/boss_megatron.h"
#include "enemies/boss_templates.h"
#include "enemies/boss_venom.h"
#include "enemies/enemy_test_support.h"
#include "enemies/poison_trap.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "framework/event_dispatcher.h"

namespace enemies_test {
namespace {

using framework::EventID;
using framework::PoolKind;

// The pool and Active take a boss's id as a plain int, so the enum values are converted once here.
constexpr int kMegatron = static_cast<int>(BossType::Megatron);
constexpr int kMegatank = static_cast<int>(BossType::Megatank);
constexpr int kVenom = static_cast<int>(BossType::Venom);
constexpr int kSubmarine = static_cast<int>(BossType::Submarine);
// These paths are the keys under which SetUp stores the numbers. The _lv1 ending goes with the
// level 1 that Fight passes to Active.
constexpr const char* kMegatankLv1 = "Scriptable Object/Boss/Boss Megatank/boss_megatank_lv1";
constexpr const char* kMegatronLv1 = "Scriptable Object/Boss/Boss Megatron/boss_megatron_lv1";
constexpr const char* kVenomLv1 = "Scriptable Object/Boss/Boss Venom/boss_venom_lv1";

// A view whose slow motion lasts its real length, so what follows it comes after it.
class SlowView : public engine::Component, public GameCameraView {
  public:
    int slowMotions = 0;
    // The view registers itself on waking and withdraws when destroyed, so the provider is not
    // left holding a view from a scene that has ended.
    void Awake() override { GameCameraView::Provide(*this, *this); }
    void OnDestroy() override { GameCameraView::Withdraw(*this); }
    ViewEdges Edges() const override { return {{-5, 0}, {5, 0}, {0, 4}, {0, -4}}; }
    bool IsSlowMotionShowing() const override { return false; }
    void AddShake(float, float) override {}
    void ShowSlowMotion(float seconds, std::function<void()> onEnd) override {
        ++slowMotions;
        // onEnd runs from a delayed call and not inside ShowSlowMotion. That leaves a stretch of
        // time after a kill in which a test can check that the stage has not finished yet.
        engine::Tweens().DelayedCall(this, seconds, std::move(onEnd));
    }
};

// Arena shared by all the boss tests: it supplies the numbers, records the events and starts
// fights. Tests start a boss with Fight, let scene time pass with Seconds, Frames or RunUntil,
// then read the boss's own fields or the recorded events.
class BossArenaTest : public EnemySceneTest {
  protected:
    void SetUp() override {
        EnemySceneTest::SetUp();
        auto& assets = unit_test::Assets();
        // The expected values further down come from these numbers. Gun damage is 10, or 20 in
        // rage. Two shots a second give a plasma interval of 1 / 2 = 0.5 s, and
        // _rageAttackTimeSecond 4 gives 1 / 4 = 0.25 s. Change a number here and the literals in
        // the tests must follow.
        engine::Json tank = unit_test::StatsJson(10, 1000, 1.2f, 2);
        tank.update({{"_plasmaDuration", 2},
                     {"_rocketDamage", 100},
                     {"_rocketRadius", 1.5},
                     {"_goreDamage", 150},
                     {"_rageGunDamage", 20},
                     {"_rageRocketDamage", 130},
                     {"_rageGoreDamage", 200},
                     {"_rageAttackTimeSecond", 4},
                     {"_rageBulletSpeed", 9}});
        assets[kMegatankLv1] = tank;
        engine::Json mech = unit_test::StatsJson(10, 1000, 1.5f, 3);
        mech.update({{"_smashDamage", 80}, {"_jumpDamage", 120}});
        assets[kMegatronLv1] = mech;
        engine::Json venom = unit_test::StatsJson(10, 1000, 1.5f, 1);
        venom.update({{"_shootTimes", 3},
                      {"_delayShootTime", 0.6},
                      {"_laserDamage", 30},
                      {"_rageLaserDamage", 40},
                      {"_rageShootTimes", 5},
                      {"_rageDamage", 15},
                      {"_rageBulletSpeed", 7.5}});
        assets[kVenomLv1] = venom;
        Floor(-60, 60);
        // The generic lambda ignores the payload, so events with different argument types can
        // share one recorder.
        testing_support::ListenToEach<
            EventID::FinalBossStart, EventID::BossSurvivalDie, EventID::ShowInfoBossMegatron,
            EventID::RocketMegatankHitPlayer, EventID::RocketMegatankMissPlayer>(
            listenerOwner, [this](EventID id, const auto&...) { events.push_back(id); });
        // FinalBossDie has a listener of its own because the tests need its payload, the id of the
        // boss that died.
        testing_support::ListenToEach<EventID::FinalBossDie>(
            listenerOwner, [this](EventID, const int& bossId) { bossDeaths.push_back(bossId); });
    }
    void TearDown() override {
        // The asset table outlives the fixture, so entries left in it would be seen by later
        // tests.
        for (const char* path : {kMegatankLv1, kMegatronLv1, kVenomLv1})
            unit_test::Assets().erase(path);
        EnemySceneTest::TearDown();
    }

    // A boss as its trigger brings it in: a fresh copy, its base, level 1, the hero as target.
    template <class Boss>
    Boss& Fight(int id, Vec2 at, Vec2 base) {
        // The base is set before Active, so the entrance already has its destination when it
        // starts. AddUnit then registers the boss with the controller, which is how GetUnit finds
        // units from their colliders. The returned reference is good only until the boss is
        // destroyed, a frame after Deactive or at the end of its death animation; a test that runs
        // past that point should hold an engine::Ref.
        BaseEnemy* enemy = GetEnemyFromPool(id);
        EXPECT_NE(enemy, nullptr);
        enemy->basePosition = base;
        enemy->Active(id, 1, at);
        enemy->SetTarget(shooter);
        controller->AddUnit(enemy->gameObject(), *enemy);
        auto* boss = dynamic_cast<Boss*>(enemy);
        EXPECT_NE(boss, nullptr);
        return *boss;
    }
    static std::string Playing(const BaseEnemy& boss, int track = 0) {
        // Gives an empty string both when the track has no entry and when it holds the empty
        // animation, so callers can compare names without a null check.
        auto entry = boss.skeletonAnimation->State().GetCurrent(track);
        return entry && !entry->IsEmptyAnimation() ? entry->AnimationName() : "";
    }
    void SetHpPercent(BaseUnit& unit, float percent) {
        // Takes a share from 0 to 1, so 0.5f is half health. It writes hp directly and bypasses
        // TakeDamage, so nothing that reacts to a hit runs.
        unit.stats.hp = unit.stats.MaxHp() * percent;
    }
    float HeroDamage() const { return DamageTaken(*shooter); }

    // The Megatank at its base with its first rocket in the air.
    BossMegatank& TankWithRocketInTheAir(Vec2 heroAt) {
        PlaceHero(heroAt);
        // Start and base are the same point, so the tank is at x = 4 when it fires. The eight
        // seconds cover its entrance and the arming of the cannon.
        auto& tank = Fight<BossMegatank>(kMegatank, {4, 0}, {4, 0});
        EXPECT_TRUE(RunUntil([&] { return !Rockets().empty(); }, 8));
        return tank;
    }
    // The live rockets (all bullet kinds share one group).
    std::vector<RocketBossMegatank*> Rockets() {
        std::vector<RocketBossMegatank*> out;
        // The cast leaves out bullets of other kinds, which the shared group may also return.
        for (BaseBullet* b : Bullets(PoolKind::RocketMegatank))
            if (auto* rocket = dynamic_cast<RocketBossMegatank*>(b)) out.push_back(rocket);
        return out;
    }
    // Puts the rocket away as the view's edge does: it leaves without a contact.
    void RocketLeaves() {
        // Rockets() returns a separate vector, so putting rockets away does not disturb the loop.
        // The tank hears of it as a RocketMegatankMissPlayer event.
        for (RocketBossMegatank* rocket : Rockets()) rocket->Deactive();
    }

    // Ids carried by FinalBossDie, in order of arrival; a boss that announced its death twice
    // would appear twice.
    std::vector<int> bossDeaths;
};

// ---- Megatank --------------------------------------------------------------------------------

TEST_F(BossArenaTest, MegatankRollsInThenFiresItsCannonAndAHitTurnsToPlasmaThenCannonAgain) {
    PlaceHero({-1, 0});
    auto& tank = Fight<BossMegatank>(kMegatank, {9, 0}, {4, 0});
    // The roll-in takes about three seconds: it is checked at 2.8 s, before its end, and at 3.1 s,
    // after it.
    Seconds(2.8f);
    EXPECT_EQ(Count(EventID::FinalBossStart), 0) << "still rolling in";
    Seconds(0.3f);
    EXPECT_EQ(Count(EventID::FinalBossStart), 1);
    EXPECT_NEAR(X(tank), 4, 1e-3);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::RocketMegatankHitPlayer) == 1; }, 4));
    EXPECT_FLOAT_EQ(HeroDamage(), 100) << "the rocket's damage, once";
    EXPECT_EQ(Count(EventID::RocketMegatankMissPlayer), 0);
    ASSERT_TRUE(RunUntil([&] { return tank.flagPlasma; }, 1.5f));
    // Two seconds of plasma at two shots a second, then a second to arm the cannon again.
    const float plasma = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return tank.flagCannon; }, 4));
    EXPECT_NEAR(engine::Time::time() - plasma, 3, 0.1f);
    // Two seconds at two shots a second make 4 shots of 10 on top of the rocket's 100, so 140. The
    // tolerance of 10 allows one shot more or less at the edges of the phase.
    EXPECT_NEAR(HeroDamage(), 100 + 4 * 10, 10) << "the plasma shots hit the hero";
}

// The limit of two units is inclusive: 2.0 still gives plasma and 2.1 a charge. In each case
// exactly one of the two must follow.
TEST_F(BossArenaTest, AMissedRocketLeadsToPlasmaWithinTwoUnitsAndToAChargeFarther) {
    const struct {
        float dx;
        bool plasma;
    } cases[] = {{0.5f, true}, {2.0f, true}, {2.1f, false}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        BossMegatank& tank = TankWithRocketInTheAir({-2, 0});
        // The hero moves before the rocket leaves, because the tank chooses by where he is at the
        // miss and not by where the shot was aimed. With the tank at 4 and dx = 2.1 he stands at
        // 1.9.
        PlaceHero({X(tank) - c.dx, 0});
        RocketLeaves();
        EXPECT_EQ(Count(EventID::RocketMegatankMissPlayer), 1) << "leaving counts as a miss";
        // The next phase shows about a second after the miss, so an earlier check would find
        // neither plasma nor charge.
        Seconds(1.05f);
        EXPECT_EQ(tank.flagPlasma, c.plasma);
        EXPECT_EQ(Playing(tank) == "preGore", !c.plasma);
        tank.Deactive();
        Frames(1);
        // Cleared after the old tank has gone, so the next case again expects exactly one miss.
        events.clear();
    }
}

TEST_F(BossArenaTest, AnOutcomeNamingAnotherBossChangesNothing) {
    BossMegatank& tank = TankWithRocketInTheAir({-2, 0});
    BossMegatank& other = Fight<BossMegatank>(kMegatank, {30, 0}, {30, 0});
    ASSERT_NE(&tank, &other) << "each fight has its own copy";
    // Both tanks listen to the same events, and only the unit named in the payload tells them
    // apart. Both outcomes are posted because they lead different ways: a hit wrongly accepted
    // would show as plasma, a miss wrongly accepted as a charge, the hero being six units off.
    framework::PostEvent<EventID::RocketMegatankMissPlayer>(
        BossProjectileOutcome{engine::Ref<BaseUnit>(other)});
    framework::PostEvent<EventID::RocketMegatankHitPlayer>(
        BossProjectileOutcome{engine::Ref<BaseUnit>(other)});
    // Longer than the second or so a tank needs to act on its own rocket's outcome, so a wrong
    // reaction would have shown by now.
    Seconds(1.1f);
    EXPECT_FALSE(tank.flagPlasma);
    EXPECT_NE(Playing(tank), "preGore");
    EXPECT_FALSE(tank.isReadyAttack && (tank.flagCannon || tank.flagPlasma));
}

TEST_F(BossArenaTest, ARocketFlyingOutOfTheViewNeverLeavesTheTankWaiting) {
    PlaceHero({-40, 0});  // far past the view's left edge: the rocket leaves the screen
    auto& tank = Fight<BossMegatank>(kMegatank, {4, 0}, {4, 0});
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::RocketMegatankMissPlayer) == 1; }, 10));
    EXPECT_EQ(Count(EventID::RocketMegatankHitPlayer), 0);
    EXPECT_TRUE(RunUntil([&] { return Playing(tank) == "preGore"; }, 1.5f)) << "a far miss charges";
}

TEST_F(BossArenaTest, AChargeHurtsOnceAndKnocksTheHeroDown) {
    BossMegatank& tank = TankWithRocketInTheAir({-2, 0});
    RocketLeaves();
    // The wheel collider is on only while the tank drives at the hero, so its switching on and off
    // marks the start and end of the charge.
    ASSERT_TRUE(RunUntil([&] { return tank.colWheel->gameObject().ActiveSelf(); }, 3));
    ASSERT_TRUE(RunUntil([&] { return !tank.colWheel->gameObject().ActiveSelf(); }, 1.5f));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(HeroDamage(), 150);
    // The fake hero records the argument of each fall. Comparing the whole list checks both the
    // 1.5 and that he fell just once.
    EXPECT_EQ(shooter->falls, std::vector<float>{1.5f});
    EXPECT_NEAR(X(tank), -2, 0.05f) << "it drove to where the hero stood";
}

// The two limits differ at exactly half health: the rage numbers already apply at 0.5, but the
// charge is still a single one. Only below half, as at 0.49, does the tank charge three times
// before plasma.
TEST_F(BossArenaTest, RageStartsAtHalfHealthButChargesRepeatOnlyBelowIt) {
    const struct {
        float hp;
        bool rage;
        int charges;
    } cases[] = {{0.51f, false, 1}, {0.5f, true, 1}, {0.49f, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        BossMegatank& tank = TankWithRocketInTheAir({-30, 0});
        // Health is set while the rocket is still in the air, so the phase that follows the miss
        // is chosen with the new value.
        SetHpPercent(tank, c.hp);
        EXPECT_EQ(tank.IsRage(), c.rage);
        EXPECT_FLOAT_EQ(tank.GunDamage(), c.rage ? 20 : 10);
        EXPECT_FLOAT_EQ(tank.RocketDamage(), c.rage ? 130 : 100);
        EXPECT_FLOAT_EQ(tank.GoreDamage(), c.rage ? 200 : 150);
        EXPECT_FLOAT_EQ(tank.PlasmaInterval(), c.rage ? 0.25f : 0.5f);
        RocketLeaves();
        int charges = 0;
        bool wheels = false;
        for (int frame = 0; frame < 60 * 15 && !tank.flagPlasma; ++frame) {
            const bool now = tank.colWheel->gameObject().ActiveSelf();
            // Counts the frames on which the wheels switch on, not the frames they stay on: off,
            // on, on, off, on makes two charges. The loop ends at the first plasma, or after 15 s
            // at 60 frames a second.
            charges += now && !wheels;
            wheels = now;
            Frames(1);
        }
        EXPECT_TRUE(tank.flagPlasma);
        EXPECT_EQ(charges, c.charges);
        tank.Deactive();
        Frames(1);
    }
}

// ---- Megatron --------------------------------------------------------------------------------

TEST_F(BossArenaTest, MegatronDropsInIsPresentedAndOnlyThenCanBeHitAndStartsShooting) {
    PlaceHero({-3, 0});
    auto& mech = Fight<BossMegatron>(kMegatron, {2, 9}, {2, 0});
    Seconds(0.95f);
    EXPECT_NEAR(mech.transform().Position().y, 0, 0.05f) << "dropped onto its base";
    // Head and foot carry what can be hit, so neither may be active before the presentation is
    // over.
    EXPECT_FALSE(mech.head->ActiveSelf() || mech.foot->ActiveSelf()) << "not hittable yet";
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::ShowInfoBossMegatron) == 1; }, 1.2f));
    Seconds(2);
    EXPECT_EQ(Count(EventID::FinalBossStart), 0) << "waits for the presentation";
    EXPECT_TRUE(Bullets(PoolKind::BulletMegatron).empty());
    // The test plays the part of the presentation screen. The boss reacts inside PostEvent, so the
    // checks below need no frame in between.
    framework::PostEvent<EventID::ShowInfoBossDone>();
    EXPECT_EQ(Count(EventID::FinalBossStart), 1);
    EXPECT_TRUE(mech.head->ActiveSelf() && mech.foot->ActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return !Bullets(PoolKind::BulletMegatron).empty(); }, 2.5f));
}

TEST_F(BossArenaTest, InSurvivalMegatronFightsAsSoonAsItLands) {
    // Survival skips the presentation, so no ShowInfoBossDone is needed. Later tests use this mode
    // as a short way to a Megatron that can be hit.
    GameData::mode = GameMode::Survival;
    PlaceHero({-3, 0});
    Fight<BossMegatron>(kMegatron, {2, 9}, {2, 0});
    Seconds(1);
    EXPECT_EQ(Count(EventID::ShowInfoBossMegatron), 0);
    EXPECT_EQ(Count(EventID::FinalBossStart), 1);
}

// The landing point is random within two units of the hero, then held between -3 and 3, two units
// inside the view's edges. A hero at 2.5 gives 0.5 to 4.5, cut to 0.5 to 3; a hero at -5 gives -7
// to -3, which leaves only -3.
TEST_F(BossArenaTest, MegatronLandsWithinTwoUnitsOfTheHeroAndTwoInsideTheView) {
    PlaceHero({0, 0});
    auto& mech = Fight<BossMegatron>(kMegatron, {2, 0}, {2, 0});
    const struct {
        float heroX, lo, hi;
    } cases[] = {{0, -2, 2}, {-5, -3, -3}, {5, 3, 3}, {2.5f, 0.5f, 3}};
    for (const auto& c : cases)
        for (int draw = 0; draw < 40; ++draw) {
            // LandingX is called directly and draws anew each time, so forty draws a case test the
            // range without forty jumps.
            const float x = mech.LandingX(c.heroX);
            EXPECT_GE(x, c.lo - 1e-4f) << c.heroX;
            EXPECT_LE(x, c.hi + 1e-4f) << c.heroX;
        }
}

// Both limits are strict: exactly half health keeps the default skin and exactly a quarter keeps
// skin50. One boss goes through the steps from high health to low, as in a fight.
TEST_F(BossArenaTest, MegatronsArmourCracksBelowHalfAndAQuarterOfItsHealth) {
    auto& mech = Fight<BossMegatron>(kMegatron, {2, 0}, {2, 0});
    const struct {
        float hpAfter;
        const char* skin;
    } steps[] = {{0.6f, "default"},
                 {0.5f, "default"},
                 {0.4f, "skin50"},
                 {0.25f, "skin50"},
                 {0.2f, "skin25"}};
    for (const auto& s : steps) {
        // A hit of one point from just above the wanted share lands on it.
        mech.stats.hp = mech.stats.MaxHp() * s.hpAfter + 1;
        // The last point is taken by a real hit because setting hp directly would not run the code
        // that changes the skin.
        mech.TakeDamage(AttackData(shooter, 1));
        EXPECT_STREQ(mech.GetSkeleton()->GetSkin()->Name().c_str(), s.skin) << s.hpAfter;
    }
}

TEST_F(BossArenaTest, AHitOnMegatronsFeetCostsItEightyPercent) {
    GameData::mode = GameMode::Survival;
    auto& mech = Fight<BossMegatron>(kMegatron, {2, 0}, {2, 0});
    Seconds(1);
    ASSERT_TRUE(mech.foot->ActiveSelf());
    // The feet are looked up by their collider, and the controller must answer with a unit other
    // than the boss. That unit passes its damage on: 100 on the feet takes 100 × 0.8 = 80 from the
    // Megatron.
    BaseUnit* feet = controller->GetUnit(*mech.foot->GetComponent<engine::Collider2D>());
    ASSERT_NE(feet, nullptr) << "the feet are a unit of their own";
    ASSERT_NE(feet, &mech);
    feet->TakeDamage(AttackData(shooter, 100));
    EXPECT_FLOAT_EQ(DamageTaken(mech), 80);
}

TEST_F(BossArenaTest, MegatronNeverTurnsWhileAnAttackIsPending) {
    GameData::mode = GameMode::Survival;
    PlaceHero({-3, 0});
    auto& mech = Fight<BossMegatron>(kMegatron, {2, 0}, {2, 0});
    Seconds(1);
    EXPECT_FALSE(mech.IsFacingRight());
    // The state is forced by hand, because in a running fight it may last too briefly to be
    // caught. The hero then crosses from the boss's left to its right, which would normally turn
    // it.
    mech.flagShoot = true;
    mech.isReadyAttack = false;  // pending: armed, not yet started
    PlaceHero({8, 0});
    Frames(3);
    EXPECT_FALSE(mech.IsFacingRight());
    mech.flagShoot = false;
    // One frame is enough once nothing is pending, which shows that the flag alone had held the
    // turn back.
    Frames(1);
    EXPECT_TRUE(mech.IsFacingRight());
}

// ---- Venom -----------------------------------------------------------------------------------

// The Venom on the arena's right, the hero on the floor to its left.
class VenomArenaTest : public BossArenaTest {
  protected:
    BossVenom& Venom(float heroX = -2) {
        PlaceHero({heroX, 0});
        return Fight<BossVenom>(kVenom, {4, 1.5f}, {4, 1.5f});
    }
    // Seconds from the beam starting to sweep to its end.
    float SweepLength(BossVenom& venom) {
        // Call this before the sweep begins. If the beam were already sweeping, the first wait
        // would end at once and the measured time would be too short.
        EXPECT_TRUE(RunUntil([&] { return venom.isScanningLaser; }, 6));
        const float start = engine::Time::time();
        EXPECT_TRUE(RunUntil([&] { return !venom.isScanningLaser; }, 5));
        return engine::Time::time() - start;
    }
    std::vector<PoisonTrap*> Traps() {
        std::vector<PoisonTrap*> out;
        // The search can also return traps that are no longer in use, so only those with isActive
        // set are counted.
        for (PoisonTrap* t : scene().FindObjectsOfType<PoisonTrap>())
            if (t->isActive) out.push_back(t);
        return out;
    }
};

// The Venom's long sweep begins strictly below half health: at exactly 0.5 it still lasts 1.5 s,
// whereas the Megatank is already in rage there.
TEST_F(VenomArenaTest, TheLaserSweepsOneAndAHalfSecondsOrThreeBelowHalfHealth) {
    const struct {
        float hp;
        float seconds;
    } cases[] = {{1, 1.5f}, {0.5f, 1.5f}, {0.49f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        BossVenom& venom = Venom();
        SetHpPercent(venom, c.hp);
        EXPECT_NEAR(SweepLength(venom), c.seconds, 0.05f);
        // The poison may start before this check first looks, so a boss that is already busy
        // counts as well as one with flagPoison up.
        EXPECT_TRUE(RunUntil([&] { return venom.flagPoison || !venom.isReadyAttack; }, 1))
            << "poison comes next";
        venom.Deactive();
        Frames(1);
    }
}

TEST_F(VenomArenaTest, StandingInTheBeamCostsTheLaserDamageAtMostOncePerThreeTenths) {
    BossVenom& venom = Venom();
    // Such a large step lets the beam reach the hero almost at once; at its usual pace part of the
    // sweep would pass before it touched him.
    venom.maxDistanceDelta = 60;  // the beam on him from the start of the sweep
    ASSERT_TRUE(RunUntil([&] { return venom.laser->gameObject().ActiveSelf(); }, 4));
    std::vector<float> hits;
    float before = HeroDamage();
    // The time limit keeps the test from hanging if the beam never switches off.
    while (venom.laser->gameObject().ActiveSelf() && engine::Time::time() < 30) {
        Frames(1);
        if (HeroDamage() > before) {
            EXPECT_FLOAT_EQ(HeroDamage() - before, 30);
            hits.push_back(engine::Time::time());
            before = HeroDamage();
        }
    }
    // At one hit per 0.3 s, 1.5 s has room for about five, and four allows for the beam's arrival.
    // Two seconds can hold seven at most, at 0, 0.3 and so on up to 1.8.
    ASSERT_GE(hits.size(), 4u) << "1.5 s of sweep on him";
    EXPECT_LE(hits.size(), 7u) << "2 s of beam in all";
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.3f - 1e-3f);
}

TEST_F(VenomArenaTest, AnObstacleBetweenTheVenomAndTheHeroBlocksTheBeam) {
    Wall({0.5f, 2}, {0.6f, 6});
    BossVenom& venom = Venom();
    ASSERT_TRUE(RunUntil([&] { return venom.laser->gameObject().ActiveSelf(); }, 4));
    // Waits out the whole beam, so that the checks cover the sweep's end too, when a trap would
    // otherwise be laid.
    ASSERT_TRUE(RunUntil([&] { return !venom.laser->gameObject().ActiveSelf(); }, 4));
    EXPECT_FLOAT_EQ(HeroDamage(), 0);
    EXPECT_TRUE(Traps().empty()) << "the wall is not the ground";
}

TEST_F(VenomArenaTest, PoisonIsLeftWhereTheBeamFirstTouchesTheGroundAndWhereTheSweepEnds) {
    // A hero the beam passes through: as it comes down on him it meets the floor.
    shooterObject->transform().Find("Hero Body")->gameObject().SetActive(false);
    BossVenom& venom = Venom(-2);
    ASSERT_TRUE(RunUntil([&] { return venom.isScanningLaser; }, 4));
    EXPECT_TRUE(Traps().empty()) << "the beam starts level, over the floor";
    ASSERT_TRUE(RunUntil([&] { return Traps().size() == 1; }, 1.5f)) << "first touch";
    const float first = Traps().front()->transform().Position().x;
    ASSERT_TRUE(RunUntil([&] { return !venom.isScanningLaser; }, 2));
    const auto traps = Traps();
    ASSERT_EQ(traps.size(), 2u) << "and where the sweep ended";
    // The order of the search is not relied on. The first trap has not moved since its x was read,
    // so an exact comparison picks out the other one.
    const PoisonTrap* last = traps[0]->transform().Position().x == first ? traps[1] : traps[0];
    for (const PoisonTrap* trap : traps) EXPECT_NEAR(trap->transform().Position().y, 0, 0.05f);
    // The beam starts level, pointing left, and swings down, so it meets the floor beyond the hero
    // and is then drawn back towards him. The first pool therefore lies left of -2 and the last
    // one near it.
    EXPECT_LT(first, -2) << "the beam came down in front of him";
    EXPECT_NEAR(last->transform().Position().x, -2, 0.6f) << "the sweep ended at his feet";
}

// ---- the poison trap -------------------------------------------------------------------------

TEST_F(VenomArenaTest, APoisonTrapSlowsOnceHurtsEverySecondAndLetsGoOnExitTimeOutAndDeath) {
    BossVenom& venom = Venom(20);  // the hero away from the fight
    Seconds(0.2f);
    venom.SpawnPoisonTrap({-2, 0});
    venom.SpawnPoisonTrap({-1.8f, 0});  // two pools under one hero
    venom.Deactive();                   // the pools stay, and no beam lays more
    const auto slows = [&] {
        // Counts how often the pools' slow is on the hero. It reads the modifier from a live trap,
        // so call it only while one exists; once they are gone the test checks the size of the
        // modifier list instead.
        return std::count(shooter->Modifiers().begin(), shooter->Modifiers().end(),
                          Traps().front()->Slow());
    };
    ASSERT_EQ(Traps().size(), 2u);
    PlaceHero({-1.9f, 0});
    Frames(2);
    EXPECT_EQ(slows(), 1) << "slowed once, not once a pool";
    Seconds(2.05f);
    // Two pools, two ticks each, 5 damage a tick: 20. The wait of 2.05 s goes just past the second
    // tick and stays well short of the third.
    EXPECT_NEAR(HeroDamage(), 2 * 2 * 5, 1e-3) << "each pool's tick, once a second";
    PlaceHero({-8, 0});
    Frames(2);
    EXPECT_EQ(slows(), 0) << "lifted on leaving";
    PlaceHero({-1.9f, 0});
    Frames(2);
    EXPECT_EQ(slows(), 1);
    // More than two of the pools' five seconds have passed, so four more are enough. The hero
    // stays inside, so here the slow is lifted by the pools' end and not by his leaving.
    ASSERT_TRUE(RunUntil([&] { return Traps().empty(); }, 4)) << "pools dry up after 5 s";
    EXPECT_EQ(shooter->Modifiers().size(), 0u) << "lifted when they run out";

    // A new boss is needed because the first was destroyed after Deactive.
    BossVenom& again = Venom(20);
    again.SpawnPoisonTrap({-1.9f, 0});
    again.Deactive();
    PlaceHero({-1.9f, 0});
    Frames(2);
    ASSERT_EQ(shooter->Modifiers().size(), 1u);
    shooter->TakeDamage(1e9f);
    EXPECT_EQ(shooter->Modifiers().size(), 0u) << "lifted at death";
}

// ---- the death sequence ----------------------------------------------------------------------

class BossDeathTest : public BossArenaTest {
  protected:
    void SetUp() override {
        BossArenaTest::SetUp();
        // Created after the base SetUp, which prepares the scene, and before any boss exists, so
        // every kill in these tests goes through this view.
        view = &scene().CreateObject("Slow View").AddComponent<SlowView>();
    }
    SlowView* view = nullptr;
};

TEST_F(BossDeathTest, AKillPlaysTheSlowMotionNamesTheBossThenFinishesTheStage) {
    for (const int id : {kMegatron, kMegatank, kVenom, kSubmarine}) {
        SCOPED_TRACE(id);
        events.clear();
        bossDeaths.clear();
        // BaseEnemy is enough here, since the death sequence is checked the same way for all four
        // bosses.
        auto& boss = Fight<BaseEnemy>(id, {2, 0}, {2, 0});
        // The Ref turns false when the boss is destroyed. The plain reference must not be used
        // after that, so the wait at the end of the loop asks the Ref.
        const engine::Ref<BaseEnemy> alive(boss);
        Seconds(0.2f);
        boss.TakeDamage(1e9f);
        EXPECT_EQ(bossDeaths, std::vector<int>{id});
        EXPECT_EQ(Count(EventID::FinishStage), 0) << "not before the slow motion ends";
        Seconds(3.6f);
        EXPECT_EQ(Count(EventID::FinishStage), 1);
        EXPECT_EQ(Count(EventID::BossSurvivalDie), 0);
        // The death animation ends the boss for good: it is destroyed, never pooled.
        ASSERT_TRUE(RunUntil([&] { return !alive; }, 6));
    }
    EXPECT_EQ(view->slowMotions, 4);
}

TEST_F(BossDeathTest, InSurvivalAKillEndsInBossSurvivalDieInstead) {
    GameData::mode = GameMode::Survival;
    auto& boss = Fight<BaseEnemy>(kMegatank, {2, 0}, {2, 0});
    Seconds(0.2f);
    boss.TakeDamage(1e9f);
    EXPECT_EQ(bossDeaths, std::vector<int>{kMegatank});
    Seconds(3.6f);
    EXPECT_EQ(Count(EventID::BossSurvivalDie), 1);
    EXPECT_EQ(Count(EventID::FinishStage), 0);
}

// The tank is killed one second into its roll-in of about three, so both the movement and the
// FinalBossStart at its end are still pending. A tween that outlived the boss would move it on or
// post the event.
TEST_F(BossDeathTest, DeathStopsTheBossesTweensAndPendingPhases) {
    PlaceHero({-2, 0});
    auto& tank = Fight<BossMegatank>(kMegatank, {9, 0}, {2, 0});
    const engine::Ref<BaseEnemy> alive(tank);
    Seconds(1);
    const float x = X(tank);
    tank.TakeDamage(1e9f);
    // One second is long enough for a leftover tween to show, yet the death animation is still
    // running, so the tank can still be read.
    Seconds(1);
    EXPECT_FLOAT_EQ(X(tank), x) << "the roll-in stopped where it was";
    Seconds(3);
    EXPECT_FALSE(alive) << "gone after its death animation";
    EXPECT_EQ(Count(EventID::FinalBossStart), 0) << "the roll-in's end never came";
    EXPECT_TRUE(Rockets().empty());
}

TEST_F(BossArenaTest, EveryFightClonesTheBossTemplateNeverAPooledOne) {
    BaseEnemy* first = GetEnemyFromPool(kMegatron);
    BaseEnemy* second = GetEnemyFromPool(kMegatron);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Copied now because first is destroyed by the time the pool is asked.
    const PoolKind kind = first->poolKind;
    const engine::Ref<BaseEnemy> put(first);
    first->Active(kMegatron, 1, {0, 0});
    first->Deactive();
    Frames(1);
    EXPECT_FALSE(put) << "destroyed";
    // Two takes in a row would give different objects from a pool as well. What proves the point
    // is that the boss is destroyed and that the pool has nothing of its kind to hand out.
    EXPECT_EQ(framework::PoolingController::Instance()->Take(kind), nullptr) << "nothing stored";
}

}  // namespace
}  // namespace enemies_test
