#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/enemy_rifle.h"
#include "enemy_test_support.h"

namespace {

using enemies_test::EnemySceneTest;
using engine::Vec2;

// ---- patrol ----------------------------------------------------------------------------------

struct PlatformCase {
    const char* name;
    float floorLeft, floorRight;
    float wallAt;  // a wall's left face, or NAN for none
};

class PatrolTest : public EnemySceneTest, public testing::WithParamInterface<PlatformCase> {};

// With no hero around, a rifleman idles and walks between random points; over half a minute it
// visits both sides of its start and never leaves the platform: it turns at the wall and at the
// drop.
TEST_P(PatrolTest, StaysOnItsPlatformTurningAtWallsAndDrops) {
    const PlatformCase c = GetParam();
    Floor(c.floorLeft, c.floorRight);
    if (!std::isnan(c.wallAt)) Wall({c.wallAt + 0.5f, 1}, {1, 2});
    PlaceHero({100, 0});
    BaseEnemy& enemy = Spawn(EnemyId::Rifle, {0, 0});
    const float right = std::isnan(c.wallAt) ? c.floorRight : c.wallAt;
    float minX = 0, maxX = 0;
    int turns = 0;
    bool facingRight = enemy.IsFacingRight();
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1);
        minX = std::min(minX, X(enemy));
        maxX = std::max(maxX, X(enemy));
        if (enemy.IsFacingRight() != facingRight) ++turns, facingRight = !facingRight;
        ASSERT_GT(enemy.transform().Position().y, -0.1f) << "fell off at frame " << frame;
    }
    EXPECT_GT(minX, c.floorLeft);
    EXPECT_LT(maxX, right);
    EXPECT_LT(minX, -1.0f) << "never walked left";
    EXPECT_GT(maxX, 1.0f) << "never walked right";
    EXPECT_GE(turns, 2);
    EXPECT_EQ(enemy.target.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PatrolTest,
                         testing::Values(PlatformCase{"DropsBothSides", -2.5f, 2.5f, NAN},
                                         PlatformCase{"WallOnTheRight", -2.5f, 8, 2.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemySceneTest, AnEnemyThatCannotMoveNeverPatrols) {
    BaseEnemy& enemy = LoneRifle(10);
    enemy.canMove = false;
    Seconds(10);
    EXPECT_EQ(enemy.state, EnemyState::Idle);
    EXPECT_NEAR(X(enemy), 0, 0.01f);
}

// ---- detection and shooting ------------------------------------------------------------------

// The hero steps into the far sensor: the rifleman takes it as target, aims, and fires its first
// shot no sooner than the aim animation (0.1 s) plus 0.5 s later; then one shot per attack rate.
TEST_F(EnemySceneTest, FirstShotWaitsForTheAimThenShotsFollowTheAttackRate) {
    Floor(-10, 10);
    PlaceHero({100, 0});
    auto& enemy = SpawnAs<EnemyRifle>(EnemyId::Rifle, {0, 0});
    enemy.canMove = false;
    Watch(enemy);
    Seconds(3);  // long past one attack interval: only the aim holds the first shot back
    PlaceHero({-4, 0});
    ASSERT_TRUE(RunUntil([&] { return enemy.target.Get() == shooter; }, 1));
    const float acquired = engine::Time::time();
    EXPECT_EQ(enemy.state, EnemyState::Attack);
    EXPECT_FALSE(enemy.IsFacingRight());

    Seconds(8);
    const std::vector<float> shots = EventTimes(enemy.eventShoot);
    ASSERT_GE(shots.size(), 5u);
    EXPECT_GE(shots[0] - acquired, 0.1f + 0.5f - 1e-3f);
    EXPECT_LT(shots[0] - acquired, 0.1f + 0.5f + 0.1f);
    const float rate = enemy.stats.AttackRate();
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GT(shots[i] - shots[i - 1], rate) << "shot " << i;
        EXPECT_LT(shots[i] - shots[i - 1], rate + 0.05f) << "shot " << i;
    }
    // The shots are bullets that reach the hero.
    EXPECT_GT(DamageTaken(*shooter), 0);
    EXPECT_GE(hitsOnPlayer.size(), shots.size() - 1);
}

TEST_F(EnemySceneTest, AWallInTheLineOfSightHoldsFireUntilItIsGone) {
    Floor(-10, 10);
    PlaceHero({-4, 0});
    auto& wall = Wall({-2, 1.5f}, {0.3f, 3});
    auto& enemy = SpawnAs<EnemyRifle>(EnemyId::Rifle, {0, 0});
    enemy.canMove = false;
    Watch(enemy);
    Seconds(4);
    EXPECT_EQ(enemy.target.Get(), shooter);
    EXPECT_TRUE(enemy.isReadyAttack);
    EXPECT_TRUE(EventTimes(enemy.eventShoot).empty());
    scene().Destroy(wall);
    Seconds(2);
    EXPECT_FALSE(EventTimes(enemy.eventShoot).empty());
}

// A rifleman shoots only from inside the view (x -5 to 5 here), as the hero's bullets end at
// its edge: one standing just out of sight aims and goes through the motions, but nothing
// leaves its gun.
TEST_F(EnemySceneTest, EnemiesOutOfTheViewHoldTheirFire) {
    struct Case {
        const char* what;
        float enemyX, heroX;
        bool hits;
    };
    const Case cases[] = {{"in view", 3, -2, true}, {"just out of view", 5.5f, 0.5f, false}};
    Floor(-20, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hitsOnPlayer.clear();
        notes.clear();
        PlaceHero({c.heroX, 0});
        auto& enemy = SpawnAs<EnemyRifle>(EnemyId::Rifle, {c.enemyX, 0});
        enemy.canMove = false;
        Watch(enemy);
        Seconds(5);
        EXPECT_EQ(enemy.target.Get(), shooter);
        EXPECT_FALSE(EventTimes(enemy.eventShoot).empty()) << "it tried";
        EXPECT_EQ(!hitsOnPlayer.empty(), c.hits);
        enemy.Deactive();
    }
}

// Leaving the far sensor: a runner re-arms the sensor and, half a second later, runs on to a
// patrol point; an enemy that cannot move drops the target at once. Coming back is a fresh entry.
TEST_F(EnemySceneTest, LosingTheHeroFromTheFarSensor) {
    Floor(-20, 20);
    PlaceHero({-4, 0});
    BaseEnemy& runner = Spawn(EnemyId::Rifle, {0, 0});
    BaseEnemy& guard = Spawn(EnemyId::Rifle, {-8, 0});
    guard.canMove = false;
    Frames(3);
    ASSERT_EQ(runner.target.Get(), shooter);
    ASSERT_EQ(guard.target.Get(), shooter);
    PlaceHero({60, 0});
    Frames(3);
    EXPECT_EQ(guard.target.Get(), nullptr);
    EXPECT_EQ(guard.state, EnemyState::Idle);
    EXPECT_EQ(runner.target.Get(), shooter);  // still, until the sensor is back
    Seconds(0.6f);
    EXPECT_EQ(runner.target.Get(), nullptr);
    EXPECT_EQ(runner.state, EnemyState::Patrol);
    EXPECT_TRUE(runner.isRunning);
    PlaceHero({X(runner) + 3, 0});
    Frames(3);
    EXPECT_EQ(runner.target.Get(), shooter);
    EXPECT_EQ(runner.state, EnemyState::Attack);
}

TEST_F(EnemySceneTest, AHeroInsideTheNearRadiusAtFirstContactStartsNoRun) {
    Floor(-10, 10);
    PlaceHero({-1, 0});
    BaseEnemy& enemy = Spawn(EnemyId::Rifle, {0, 0});
    Frames(3);
    ASSERT_EQ(enemy.target.Get(), shooter);
    EXPECT_FALSE(enemy.flagGetCloseToTarget);
    const auto body = enemy.skeletonAnimation->State().GetCurrent(BaseEnemy::kTrackBody);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->AnimationName(), enemy.idle);
}

// Side spawns: half a second after DelayTargetPlayer the enemy has the hero and runs at it, from
// however far away.
TEST_F(EnemySceneTest, DelayTargetPlayerSendsTheEnemyAtTheHeroHalfASecondLater) {
    Floor(-40, 40);
    PlaceHero({-15, 0});
    BaseEnemy& enemy = Spawn(EnemyId::Rifle, {0, 0});
    enemy.DelayTargetPlayer();
    Seconds(0.45f);
    EXPECT_EQ(enemy.target.Get(), nullptr);
    Seconds(0.1f);
    EXPECT_EQ(enemy.target.Get(), shooter);
    EXPECT_TRUE(enemy.flagGetCloseToTarget);
    Seconds(2);
    EXPECT_LT(X(enemy), -1.5f);
}

// The view here spans x from -5 to 5; only the horizontal position counts, with 0.5 of margin.
TEST_F(EnemySceneTest, OutOfScreenLooksOnlyAtTheHorizontalPosition) {
    BaseEnemy& enemy = Spawn(EnemyId::Rifle, {0, 0});
    for (const auto& [at, out] : std::vector<std::pair<Vec2, bool>>{{{5.4f, 0}, false},
                                                                    {{5.6f, 0}, true},
                                                                    {{-5.6f, 0}, true},
                                                                    {{0, 40}, false},
                                                                    {{-5.4f, -40}, false}}) {
        enemy.transform().SetPosition(at);
        EXPECT_EQ(enemy.IsOutOfScreen(), out) << at.x << ", " << at.y;
    }
}

// ---- hits ------------------------------------------------------------------------------------

TEST_F(EnemySceneTest, HitsFlashRedAndShowTheHealthBarForTwoSeconds) {
    BaseEnemy& enemy = LoneRifle(10);
    engine::GameObject& barParent = enemy.healthBar->transform().Parent()->gameObject();
    Frames(1);
    EXPECT_FALSE(barParent.ActiveSelf());
    enemy.TakeDamage(AttackData(shooter, enemy.stats.maxHp / 4));
    EXPECT_TRUE(barParent.ActiveSelf());
    EXPECT_NEAR(enemy.healthBar->transform().LocalScale().x, enemy.healthBarSizeX * 0.75f, 1e-4f);
    EXPECT_TRUE(enemy.isBlinkingEffect);
    Frames(2);
    EXPECT_LT(enemy.GetSkeleton()->GetColor().g, 1);  // red: green and blue fade out
    EXPECT_FLOAT_EQ(enemy.GetSkeleton()->GetColor().r, 1);
    Seconds(0.2f);
    EXPECT_FALSE(enemy.isBlinkingEffect);
    EXPECT_EQ(enemy.GetSkeleton()->GetColor(), engine::Color::White());
    Seconds(1);
    enemy.TakeDamage(AttackData(shooter, 0.5f));  // a second hit restarts the two seconds
    Seconds(1.5f);
    EXPECT_TRUE(barParent.ActiveSelf());
    Seconds(0.6f);
    EXPECT_FALSE(barParent.ActiveSelf());
}

struct StunCase {
    const char* name;
    bool miniBoss, finalBoss, meleeImmune;
    bool stunned;
};

class StunTest : public EnemySceneTest, public testing::WithParamInterface<StunCase> {};

// A stun halts the enemy for its duration; a second stun meanwhile does not extend it. Bosses and
// units melee cannot reach are never stunned.
TEST_P(StunTest, StunsDoNotStackAndSkipBosses) {
    const StunCase c = GetParam();
    BaseEnemy& enemy = LoneRifle(10);
    enemy.isMiniBoss = c.miniBoss;
    enemy.isFinalBoss = c.finalBoss;
    Frames(1);
    enemy.isEffectMeleeWeapon = !c.meleeImmune;
    enemy.GetStun(1);
    EXPECT_EQ(enemy.isStun, c.stunned);
    EXPECT_EQ(enemy.Enabled(), !c.stunned);
    EXPECT_EQ(enemy.effectStun->ActiveSelf(), c.stunned);
    if (!c.stunned) return;
    Seconds(0.5f);
    enemy.GetStun(5);
    Seconds(0.6f);
    EXPECT_FALSE(enemy.isStun);
    EXPECT_TRUE(enemy.Enabled());
    EXPECT_FALSE(enemy.effectStun->ActiveSelf());
    EXPECT_FLOAT_EQ(enemy.Rigid()->AngularDrag(), BaseEnemy::kStunAngularDrag);
}

INSTANTIATE_TEST_SUITE_P(Cases, StunTest,
                         testing::Values(StunCase{"Infantry", false, false, false, true},
                                         StunCase{"MiniBoss", true, false, false, false},
                                         StunCase{"FinalBoss", false, true, false, false},
                                         StunCase{"MeleeImmune", false, false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
