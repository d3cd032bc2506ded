// Bullets in flight on a headless "GamePlay" scene: contacts with walls, enemies and the hero,
// the screen test, piercing, the shotgun blast, the homing rocket and the bomb.
#include <gtest/gtest.h>

#include "data/gun_ids.h"
#include "weapon_test_support.h"
#include "weapons/bomb.h"
#include "weapons/ordinary_bullets.h"

namespace weapons_test {
namespace {

using framework::PoolKind;

// Adds two ways to put a bullet in the air to the weapon scene. Tests of hero bullets mostly shoot
// through a gun, while Fire places one bullet template directly, with a chosen start, angle and
// speed.
class BulletTest : public WeaponSceneTest {
  protected:
    // An enemy shooter (tagged "Enemy"), for enemy bullets.
    unit_test::TestUnit& EnemyShooter() {
        // The shooter stands at x = 8, out of the way: the enemy bullets in these tests start at x
        // = 4 or less and do not fly right. The tag marks its bullets as enemy ones, and level 3
        // must exist among the test assets.
        auto& object = scene().CreateObject("Enemy Shooter");
        object.SetTag(SV::TAG_ENEMY);
        auto& unit = object.AddComponent<unit_test::TestUnit>();
        unit.Active(0, 3, {8, 0});
        return unit;
    }
    // A bullet of a template fired from a point in a direction.
    template <class Bullet = BaseBullet>
    Bullet& Fire(const char* path, PoolKind kind, const AttackData& hit, Vec2 from, float degrees,
                 float speed) {
        // The bullet takes its start and direction from this point, so the point is placed and
        // turned before Active. 0 degrees flies right, 90 up and 180 left.
        auto& point = scene().CreateObject("Release Point");
        point.transform().SetPosition(from);
        point.transform().SetRotation(degrees);
        BaseBullet* bullet = SpawnBullet(kind, path);
        EXPECT_NE(bullet, nullptr);
        bullet->Active(hit, point.transform(), speed);
        // Activation goes through the base pointer as it does for any kind; the cast afterwards
        // gives the test access to members of the concrete type, such as SetTarget.
        auto* typed = dynamic_cast<Bullet*>(bullet);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }
    // An ended bullet is deactivated, not destroyed, so a reference to it can still be asked for
    // its state and last position.
    bool Flying(const BaseBullet& b) const { return b.gameObject().ActiveInHierarchy(); }
};

TEST_F(BulletTest, AHeroBulletEndsAtAWallWithTheNormalImpactAndDamagesNothing) {
    Wall({2, 0}, {0.1f, 4});
    // The enemy stands behind the wall, so any damage to it would mean the bullet got through.
    auto& enemy = Dummy({3, 0});
    BaseGun& gun = Gun(GunId::Uzi);
    gun.Attack(Hit(25));
    ASSERT_EQ(Bullets(PoolKind::BulletUzi).size(), 1u);
    BaseBullet& bullet = *Bullets(PoolKind::BulletUzi)[0];
    EXPECT_TRUE(bullet.gameObject().CompareTag(SV::TAG_BULLET_RAMBO));
    EXPECT_EQ(bullet.gameObject().Layer(), framework::GameLayers::BULLET_RAMBO);
    Frames(30);
    EXPECT_FALSE(Flying(bullet));
    // The wall is at x = 2 and the enemy at x = 3. The limit of 2.3 leaves room for a bullet that
    // stops slightly inside or past the wall.
    EXPECT_LT(bullet.transform().Position().x, 2.3f);
    EXPECT_FLOAT_EQ(DamageTaken(enemy), 0);
    EXPECT_TRUE(EffectPlayed(EffectObjectName::BulletImpactNormal));
}

TEST_F(BulletTest, AHeroBulletHitsTheFirstEnemyOnceWithItsOwnEffect) {
    struct Case {
        int gun;
        PoolKind kind;
        EffectObjectName effect;
    };
    // Both guns run the same scene and differ in the pool the bullet comes from and the effect it
    // plays on impact.
    for (const Case& c :
         {Case{GunId::M4, PoolKind::BulletM4, EffectObjectName::BulletImpactNormal},
          Case{GunId::ScarH, PoolKind::BulletScarH, EffectObjectName::BulletImpactExplodeSmall}}) {
        SCOPED_TRACE(c.gun);
        auto& first = Dummy({2, 0});
        auto& second = Dummy({3, 0});
        BaseGun& gun = Gun(c.gun);
        gun.Attack(Hit(25));
        Frames(40);
        EXPECT_FLOAT_EQ(DamageTaken(first), 25);
        // The second enemy is in line behind the first, so 0 here shows that the bullet ended at
        // its first hit.
        EXPECT_FLOAT_EQ(DamageTaken(second), 0);
        EXPECT_TRUE(Bullets(c.kind).empty());
        EXPECT_TRUE(EffectPlayed(c.effect));
        // The next pass puts new enemies at the same places, so the old ones and the old gun are
        // switched off first.
        for (auto* d : {&first, &second}) d->gameObject().SetActive(false);
        gun.gameObject().SetActive(false);
    }
}

TEST_F(BulletTest, TheScreenTestRemovesBulletsLeftRightAndAboveButNotBelow) {
    // The test camera shows x in [-5, 5] and y up to 4; bullets go 0.7 beyond.
    struct Case {
        float degrees;
        bool removed;
        float limit;  // the coordinate it must not pass
    };
    // The limits are the camera edges plus the margin: 5 + 0.7 = 5.7 sideways and 4 + 0.7 = 4.7
    // upwards. There is no limit for the shot at -90 degrees.
    for (const Case& c :
         {Case{0, true, 5.7f}, Case{180, true, -5.7f}, Case{90, true, 4.7f}, Case{-90, false, 0}}) {
        SCOPED_TRACE(c.degrees);
        auto& b = Fire(BulletTemplates::kUzi, PoolKind::BulletUzi, Hit(1), {0, 0}, c.degrees, 12);
        Frames(120);
        EXPECT_EQ(!Flying(b), c.removed);
        const Vec2 p = b.transform().Position();
        if (c.removed) {
            // At speed 12 a bullet moves 12 / 60 = 0.2 in a frame, so it can be that far past the
            // limit when it is removed; 0.25 covers this. The vertical shot is measured by y, the
            // others by x.
            EXPECT_LT(std::abs(c.degrees == 90 ? p.y : p.x), std::abs(c.limit) + 0.25f);
        } else {
            // 120 frames of 0.2 make about 24 units, so a bullet that is still flying must be
            // below -20.
            EXPECT_LT(p.y, -20) << "it keeps flying below the view";
        }
        // Ends the bullet that survives so that it does not fly on into the next case.
        if (Flying(b)) b.Deactive();
    }
}

TEST_F(BulletTest, InSurvivalABulletTrackingItsLifetimeEndsAfterIt) {
    for (GameMode mode : {GameMode::Campaign, GameMode::Survival}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameData::mode = mode;
        // Shot downwards, where the screen test removes nothing, so its lifetime is the one thing
        // that can end it. At speed 1 it also stays near the view.
        auto& b = Fire(BulletTemplates::kUzi, PoolKind::BulletUzi, Hit(1), {0, 0}, -90, 1);
        b.isTrackingLifeTime = true;
        Frames(115);  // 1.92 s
        EXPECT_TRUE(Flying(b));
        // Ten more frames make 125, about 2.08 s. The bullet was alive at 1.92 s, so the lifetime
        // ends between the two. In Campaign the flag changes nothing and the bullet flies on.
        Frames(10);
        EXPECT_EQ(Flying(b), mode == GameMode::Campaign);
        if (Flying(b)) b.Deactive();
    }
}

TEST_F(BulletTest, EnemyBulletsHitTheHeroAndTellTheBus) {
    auto& enemy = EnemyShooter();
    auto& shape = shooterObject->AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 1.6f});
    // The box is 1.6 high and shifted up by 0.8, so it reaches from the root to 1.6 above it, like
    // a body standing on its feet. The bullet comes in at y = 0.5.
    shape.SetOffset({0, 0.8f});
    auto& b =
        Fire(BulletTemplates::kRifle, PoolKind::BulletRifle, Hit(7, &enemy), {4, 0.5f}, 180, 10);
    EXPECT_TRUE(b.gameObject().CompareTag(SV::TAG_BULLET_ENEMY));
    EXPECT_EQ(b.gameObject().Layer(), framework::GameLayers::BULLET_ENEMY);
    // 40 frames at speed 10 cover about 6.7 units, enough to reach the hero from x = 4 with some
    // to spare.
    Frames(40);
    EXPECT_FALSE(Flying(b));
    EXPECT_FLOAT_EQ(DamageTaken(*shooter), 7);
    // One contact must post one event, which carries the damage and the enemy that fired.
    ASSERT_EQ(hitsOnPlayer.size(), 1u);
    EXPECT_FLOAT_EQ(hitsOnPlayer[0].damage, 7);
    EXPECT_EQ(hitsOnPlayer[0].attacker.Get(), &enemy);
}

TEST_F(BulletTest, APiercingBulletHitsThreeEnemiesWithFallingDamageThroughWalls) {
    for (int id : {GunId::AWP, GunId::SniperRifle}) {
        SCOPED_TRACE(id);
        // Empties the list so that indices 0 to 3 mean this pass's enemies, from nearest to
        // farthest.
        dummies.clear();
        Wall({1.5f, 0}, {0.1f, 4});  // not a unit: neither stops nor counts
        for (float x : {2.0f, 2.8f, 3.6f, 4.4f}) Dummy({x, 0});
        BaseGun& gun = Gun(id);
        gun.Attack(Hit(100));
        Frames(60);
        EXPECT_FLOAT_EQ(DamageTaken(*dummies[0]), 100);
        EXPECT_FLOAT_EQ(DamageTaken(*dummies[1]), 85);
        // The losses build on each other: 100 * 0.85 = 85 for the second enemy, then 85 * 0.7 =
        // 59.5 for the third. The bullet ends there, so the fourth gets nothing.
        EXPECT_FLOAT_EQ(DamageTaken(*dummies[2]), 59.5f);
        EXPECT_FLOAT_EQ(DamageTaken(*dummies[3]), 0);
        EXPECT_TRUE(EffectPlayed(EffectObjectName::BulletImpactExplodeSmall));
        for (auto* d : dummies) d->gameObject().SetActive(false);
        gun.gameObject().SetActive(false);
    }
    // A reused bullet starts its count and damage afresh.
    for (float x : {2.0f}) Dummy({x, 0});
    // If the count or the reduced damage carried over from the earlier shot, this enemy would take
    // less than 100.
    Gun(GunId::AWP).Attack(Hit(100));
    Frames(30);
    EXPECT_FLOAT_EQ(DamageTaken(*dummies.back()), 100);
}

TEST_F(BulletTest, TheShotgunBlastHitsEverythingWithinItsRangeThenEnds) {
    BaseGun& gun = Gun(GunId::Shotgun);
    // Distances are taken from the muzzle, so the test does not depend on where the gun is held.
    // The enemies are 1, 2.5 and 4.2 away, with a wall at 1.8 that must not shield the second.
    const float start = gun.firePoint->transform().Position().x;
    auto& near = Dummy({start + 1, 0});
    auto& mid = Dummy({start + 2.5f, 0});
    auto& far = Dummy({start + 4.2f, 0});
    Wall({start + 1.8f, 0}, {0.1f, 4});
    gun.Attack(Hit(30));
    ASSERT_EQ(Bullets(PoolKind::BulletShotgun).size(), 1u);
    BaseBullet& blast = *Bullets(PoolKind::BulletShotgun)[0];
    // Checked before any frame runs: the shake belongs to the shot and not to a hit.
    ASSERT_EQ(camera->shakes.size(), 1u);
    EXPECT_FLOAT_EQ(camera->shakes[0].first, 0.15f);
    EXPECT_FLOAT_EQ(camera->shakes[0].second, 0.2f);
    Frames(60);
    EXPECT_FALSE(Flying(blast));
    // The blast travels about 3 units, past the enemy at 2.5 and short of the one at 4.2.
    EXPECT_NEAR(blast.transform().Position().x - start, 3, 0.3f);
    EXPECT_FLOAT_EQ(DamageTaken(near), 30);
    EXPECT_FLOAT_EQ(DamageTaken(mid), 30);
    EXPECT_FLOAT_EQ(DamageTaken(far), 0);
    // Running out of range is not an impact, so the normal effect must stay absent.
    EXPECT_FALSE(EffectPlayed(EffectObjectName::BulletImpactNormal));
}

TEST_F(BulletTest, TheP100BulletSpinsItsPictureButFliesStraight) {
    BaseGun& gun = Gun(GunId::P100);
    gun.Attack(Hit(1));
    ASSERT_EQ(Bullets(PoolKind::BulletP100).size(), 1u);
    // The cast to a reference throws if the pool holds another type, which fails the test here
    // rather than further down.
    auto& bullet = dynamic_cast<BulletP100&>(*Bullets(PoolKind::BulletP100)[0]);
    ASSERT_TRUE(bullet.sprite);
    const float y = bullet.transform().Position().y;
    Frames(6);  // 0.1 s: 100 degrees
    // 100 degrees in 0.1 s is 1000 degrees per second. The sprite has its own transform; turning
    // the bullet's root instead would bend the flight, as the next two checks would show.
    EXPECT_NEAR(bullet.sprite->transform().LocalRotation(), 100, 0.5f);
    EXPECT_NEAR(bullet.transform().Rotation(), 0, 1e-4f);
    EXPECT_NEAR(bullet.transform().Position().y, y, 1e-4f);
}

TEST_F(BulletTest, TheBazookaRocketFliesStraightThenTurnsTowardItsTarget) {
    auto& enemy = EnemyShooter();
    auto& rocket = Fire<BulletBazooka>(BulletTemplates::kBazooka, PoolKind::BulletBazooka,
                                       Hit(20, &enemy), {4, 3}, 180, 4);
    // The target is below and ahead of the start at (4, 3), so homing has to show as a downward
    // turn.
    rocket.SetTarget({0, 0});
    Frames(15);  // 0.25 s: still within its straight part
    // Right() is the direction of flight, and y = 0 means level. In 15 frames at speed 4 the
    // rocket covers 1 unit without turning.
    EXPECT_NEAR(rocket.transform().Right().y, 0, 1e-4f);
    EXPECT_NEAR(rocket.transform().Position().y, 3, 1e-4f);
    Frames(30);
    // The y part is the sine of the angle, so -0.3 means at least about 17 degrees below level.
    EXPECT_LT(rocket.transform().Right().y, -0.3f) << "turned down toward the target";
    // The hero gets a body only now, so that nothing could stop the rocket while its turn was
    // being measured.
    auto& shape = shooterObject->AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 1.6f});
    shape.SetOffset({0, 0.8f});
    Frames(120);
    EXPECT_FALSE(Flying(rocket));
    EXPECT_FLOAT_EQ(DamageTaken(*shooter), 20);
    EXPECT_TRUE(EffectPlayed(EffectObjectName::BulletImpactExplodeMedium));
    EXPECT_EQ(Plays(SV::SOUND_SFX_EXPLOSIVE), 1);
    ASSERT_FALSE(camera->shakes.empty());
    EXPECT_FLOAT_EQ(camera->shakes.back().second, 0.35f);
    // Both counters are back at 0 after the explosion, so a reused rocket begins with its straight
    // part again.
    EXPECT_FLOAT_EQ(rocket.timer, 0);
    EXPECT_FLOAT_EQ(rocket.countTimeOutChase, 0);
}

TEST_F(BulletTest, ABombFallsAndExplodesAtTheFirstThingItTouches) {
    auto& enemy = EnemyShooter();
    Wall({0, -1}, {20, 0.5f}, framework::GameLayers::GROUND);
    // Released with speed 0, so any movement comes from gravity.
    auto& bomb =
        Fire<Bomb>(BulletTemplates::kBomb, PoolKind::BulletBomb, Hit(20, &enemy), {0, 3}, 0, 0);
    Frames(10);
    EXPECT_LT(bomb.transform().Position().y, 3) << "it falls under gravity";
    Frames(80);
    EXPECT_FALSE(Flying(bomb));
    EXPECT_TRUE(EffectPlayed(EffectObjectName::ExplosionBomb));
    EXPECT_EQ(Plays(SV::SOUND_SFX_EXPLOSIVE), 1);
    EXPECT_EQ(framework::PoolingController::Instance()->Pool(PoolKind::BulletBomb).Count(), 1);
}

}  // namespace
}  // namespace weapons_test
