#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/base_grenade_enemy.h"
#include "enemies/enemy_general.h"
#include "enemies/enemy_grenade.h"
#include "enemies/enemy_knife.h"
#include "enemies/enemy_parachutist.h"
#include "enemy_test_support.h"
#include "weapons/wind_blade.h"

namespace {

using enemies_test::EnemySceneTest;
using engine::Vec2;
using framework::EventID;

// The sequence of throws (T) and shots (S) released by the enemy's animation events.
std::string Actions(const std::vector<enemies_test::AnimationNote>& notes, const BaseEnemy& e) {
    std::string out;
    for (const auto& n : notes)
        if (!n.completion && n.name == e.eventThrowGrenade)
            out += 'T';
        else if (!n.completion && n.name == e.eventShoot)
            out += 'S';
    return out;
}

// Every activation starts with grenades: two throws at least 3 s apart, then three shots, then
// grenades again. The grenades reach the hero.
TEST_F(EnemySceneTest, TheGrenadierThrowsTwiceThenShootsThrice) {
    Floor(-20, 20);
    PlaceHero({-4, 0});
    auto& enemy = SpawnAs<EnemyGrenade>(EnemyId::Grenade, {0, 0});
    enemy.canMove = false;
    Watch(enemy);
    Seconds(20);
    const std::string actions = Actions(notes, enemy);
    ASSERT_GE(actions.size(), 7u) << actions;
    EXPECT_EQ(actions.substr(0, 7), "TTSSSTT");
    const std::vector<float> throws = EventTimes(enemy.eventThrowGrenade);
    EXPECT_GE(throws[1] - throws[0], 3.0f);
    EXPECT_GT(DamageTaken(*shooter), 0);
    EXPECT_TRUE(EffectPlayed(EffectObjectName::BulletImpactExplodeLarge));
}

// A general whose shots reach the hero keeps shooting; one whose shots stop at a wall throws a
// grenade once 3 s have passed since it took the target, then shoots again.
TEST_F(EnemySceneTest, TheGeneralThrowsOnlyAfterThreeSecondsWithoutAHit) {
    Floor(-30, 30);
    PlaceHero({-4, 0});
    auto& hitting = SpawnAs<EnemyGeneral>(EnemyId::General, {0, 0});
    hitting.canMove = false;
    Watch(hitting);
    Seconds(9);
    EXPECT_EQ(Actions(notes, hitting).find('T'), std::string::npos) << Actions(notes, hitting);
    EXPECT_GE(hitsOnPlayer.size(), 3u);

    notes.clear();
    hitting.Deactive();
    Wall({-1.5f, 0.75f}, {0.2f, 1.5f});  // stops the shots, not the lobbed grenade
    auto& missing = SpawnAs<EnemyGeneral>(EnemyId::General, {0, 0});
    ASSERT_EQ(&missing, &hitting) << "the pool hands the same general back; it is still watched";
    missing.canMove = false;
    ASSERT_TRUE(RunUntil([&] { return missing.target.Get() == shooter; }, 1));
    const float acquired = engine::Time::time();
    Seconds(5);
    const std::string actions = Actions(notes, missing);
    const std::vector<float> throws = EventTimes(missing.eventThrowGrenade);
    ASSERT_EQ(throws.size(), 1u) << actions;
    EXPECT_GT(throws[0] - acquired, missing.timeSwitchGrenade);
    EXPECT_EQ(actions.front(), 'S');
    EXPECT_EQ(actions.back(), 'S') << "shoots again after the throw: " << actions;
}

// The knife fighter runs in and strikes the units inside its near sensor at its attack rate.
TEST_F(EnemySceneTest, TheKnifeFighterRunsInAndStrikesAtCloseRange) {
    Floor(-20, 20);
    PlaceHero({-5, 0});
    auto& enemy = SpawnAs<EnemyKnife>(EnemyId::Knife, {0, 0});
    Watch(enemy);
    Seconds(6);
    EXPECT_LT(X(enemy), -3.5f);
    const std::vector<float> strikes = EventTimes(enemy.eventMeleeAttack);
    ASSERT_GE(strikes.size(), 2u);
    for (size_t i = 1; i < strikes.size(); ++i)
        EXPECT_GT(strikes[i] - strikes[i - 1], enemy.stats.AttackRate() - 1e-4f);
    EXPECT_FLOAT_EQ(DamageTaken(*shooter), enemy.stats.damage * strikes.size());
    ASSERT_TRUE(enemy.windEffect);
    EXPECT_TRUE(RunUntil([&] { return enemy.windEffect->gameObject().ActiveSelf(); }, 2))
        << "each swing shows the blade of air";
}

// Closing in, a knife fighter jumps the crate in its way instead of stopping at it.
TEST_F(EnemySceneTest, CloseInJumpsOverALowObstacle) {
    Floor(-20, 20);
    Wall({-2, 0.2f}, {0.4f, 0.4f});
    PlaceHero({-5, 0});
    auto& enemy = SpawnAs<EnemyKnife>(EnemyId::Knife, {0, 0});
    float highest = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        highest = std::max(highest, enemy.transform().Position().y);
    }
    EXPECT_GT(highest, 0.4f);
    EXPECT_LT(X(enemy), -2.5f) << "past the crate";
}

// A parachutist descends at 1 unit per second shooting as it comes, lands on the floor and, shot
// in the air, falls under gravity.
TEST_F(EnemySceneTest, TheParachutistShootsOnTheWayDownAndFallsWhenShot) {
    Floor(-20, 20);
    PlaceHero({-4, 0});
    auto& enemy = SpawnAs<EnemyParachutist>(EnemyId::Parachutist, {0, 6});
    Watch(enemy);
    Seconds(2);
    EXPECT_TRUE(enemy.isParachuting);
    EXPECT_NEAR(enemy.transform().Position().y, 4, 0.1f);
    EXPECT_FALSE(EventTimes(enemy.eventShoot).empty());
    Seconds(4.5f);
    EXPECT_FALSE(enemy.isParachuting);
    EXPECT_NEAR(enemy.transform().Position().y, 0, 0.15f);

    auto& falling = SpawnAs<EnemyParachutist>(EnemyId::Parachutist, {3, 6});
    Frames(2);
    falling.TakeDamage(AttackData(shooter, 1e6f));
    Seconds(1);
    EXPECT_LT(falling.transform().Position().y, 3);
    EXPECT_EQ(falling.Rigid()->BodyType(), engine::RigidbodyType2D::Dynamic);
}

struct KillCase {
    const char* name;
    int id;
    std::optional<EventID> event;
};

class KillEventTest : public EnemySceneTest, public testing::WithParamInterface<KillCase> {};

// A kill posts the kind's event and UnitDie once; later hits find the enemy dead.
TEST_P(KillEventTest, KillsPostTheirEventsExactlyOnce) {
    const KillCase c = GetParam();
    Floor(-20, 20);
    PlaceHero({100, 0});
    BaseEnemy& enemy = Spawn(c.id, {0, 0});
    Frames(2);
    enemy.TakeDamage(AttackData(shooter, enemy.stats.maxHp * 2));
    enemy.TakeDamage(AttackData(shooter, enemy.stats.maxHp * 2));
    enemy.TakeDamage(10.0f);
    Seconds(3);
    EXPECT_EQ(Count(EventID::UnitDie), 1);
    for (EventID id : {EventID::KillEnemyRifle, EventID::KillEnemyKnife, EventID::KillEnemyGeneral,
                       EventID::KillEnemyGrenade})
        EXPECT_EQ(Count(id), c.event == id ? 1 : 0) << static_cast<int>(id);
    EXPECT_FALSE(enemy.gameObject().ActiveSelf()) << "back in its pool after the death animation";
    EXPECT_EQ(controller->GetUnit(enemy.gameObject()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, KillEventTest,
    testing::Values(KillCase{"Rifle", EnemyId::Rifle, EventID::KillEnemyRifle},
                    KillCase{"General", EnemyId::General, EventID::KillEnemyGeneral},
                    KillCase{"Grenade", EnemyId::Grenade, EventID::KillEnemyGrenade},
                    KillCase{"Knife", EnemyId::Knife, EventID::KillEnemyKnife},
                    KillCase{"Parachutist", EnemyId::Parachutist, std::nullopt},
                    KillCase{"Bazooka", EnemyId::Bazooka, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the thrown grenade ----------------------------------------------------------------------

struct BlastCase {
    float radius, distance, share;
};

TEST(EnemyGrenadeFalloff, FullWithinHalfAUnitAndSixtyPercentAtTheRim) {
    for (const BlastCase c :
         {BlastCase{1.0f, 0, 1}, BlastCase{1.0f, 0.5f, 1}, BlastCase{1.0f, 0.75f, 0.8f},
          BlastCase{1.0f, 1.0f, 0.6f}, BlastCase{1.5f, 1.0f, 0.8f}, BlastCase{1.5f, 3, 0.6f},
          BlastCase{0.5f, 0.4f, 1}, BlastCase{0.3f, 0.3f, 1}})
        EXPECT_NEAR(BaseGrenadeEnemy::Falloff(c.distance, c.radius), c.share, 1e-5f)
            << "radius " << c.radius << " distance " << c.distance;
}

// The launch lands level with the start at the target's distance; a flat throw is raised to 5°.
TEST_F(EnemySceneTest, ThrownGrenadesLandWhereTheyAreAimed) {
    Floor(-30, 30);
    PlaceHero({100, 0});
    const float g = 20;
    for (const Vec2 direction : {Vec2{0.7071f, 0.7071f}, Vec2{-0.5f, 0.866f}, Vec2{1, 0}}) {
        const Vec2 v = BaseGrenadeEnemy::LaunchVelocity({0, 1}, {6, 0}, direction, g);
        const float flight = 2 * v.y / g;
        EXPECT_NEAR(std::abs(v.x) * flight, 6, 0.05f) << direction.x;
        EXPECT_EQ(v.x > 0, direction.x > 0);
        EXPECT_GT(v.y, 0);
    }
}

// Each victim's damage comes from the original hit, and a hit on the hero's centre is full.
TEST_F(EnemySceneTest, ABlastHurtsTheHeroByItsDistanceFromTheCentre) {
    Floor(-30, 30);
    PlaceHero({0, 0});
    auto* object = engine::Engine::Current().Instantiate("Enemy Grenade/grenade_enemy");
    ASSERT_NE(object, nullptr);
    auto* grenade = object->GetComponent<BaseGrenadeEnemy>();
    BaseEnemy& thrower = Spawn(EnemyId::General, {10, 0});
    grenade->attackData = AttackData(&thrower, 100, 1.0f);
    grenade->rigid->SetBodyType(engine::RigidbodyType2D::Kinematic);
    grenade->transform().SetPosition({0.75f, 0.8f});  // 0.75 from the hero's centre
    Frames(1);
    grenade->Explode();
    EXPECT_NEAR(DamageTaken(*shooter), 80, 1e-3f);
    EXPECT_FLOAT_EQ(grenade->attackData.damage, 100);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(camera->shakes.back(), std::make_pair(0.15f, 0.35f));
}

}  // namespace
