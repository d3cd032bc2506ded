// Grenades on a headless "GamePlay" scene: the fuse, what sets them off, the blast's falloff,
// its victim limit and the kill count.
#include <gtest/gtest.h>

#include "weapon_test_support.h"
#include "weapons/base_effect.h"
#include "weapons/base_grenade.h"

namespace weapons_test {
namespace {

// Each test throws grenades made from one hidden level 1 pattern and follows them by frames, by
// the damage on the dummies and by the reported kill counts.
class GrenadeTest : public WeaponSceneTest {
  protected:
    void SetUp() override {
        WeaponSceneTest::SetUp();
        pattern = CreateGrenade(SV::GRENADE_ID_F1, 1, &shooterObject->transform());
        ASSERT_NE(pattern, nullptr);
    }
    BaseGrenade& Throw(Vec2 at, Vec2 impulse, float damage = 100, float radius = 2.5f) {
        BaseGrenade* grenade = pattern->Create();
        EXPECT_NE(grenade, nullptr);
        grenade->Init(1);
        // Damage and radius come from the arguments, 100 and 2.5 unless given, not from the level
        // 1 asset's 20 and 2. Round numbers make the falloff easy to read as percentages.
        grenade->Active(
            AttackData(shooter, damage, radius, false, WeaponType::Grenade, SV::GRENADE_ID_F1), at,
            impulse);
        return *grenade;
    }
    // Frames until the grenade has exploded (is back in its pool), at most `limit`.
    int FramesUntilGone(const BaseGrenade& g, int limit = 300) {
        // A result equal to the limit means the grenade was still there when the wait ended.
        int n = 0;
        while (g.gameObject().ActiveInHierarchy() && n < limit) Frames(1), ++n;
        return n;
    }
    // The box is 0.5 high and centred at -0.25, so its top lies at y = 0.
    void Ground() { Wall({0, -0.25f}, {40, 0.5f}, framework::GameLayers::GROUND); }

    BaseGrenade* pattern = nullptr;
};

TEST_F(GrenadeTest, ThePatternIsHiddenAndCarriesTheLevelsNumbers) {
    EXPECT_FALSE(pattern->gameObject().ActiveInHierarchy());
    ASSERT_NE(pattern->baseStats, nullptr);
    EXPECT_FLOAT_EQ(pattern->baseStats->Damage(), 20);
    EXPECT_FLOAT_EQ(pattern->baseStats->Radius(), 2);
    EXPECT_FLOAT_EQ(pattern->baseStats->Cooldown(), 3);
}

TEST_F(GrenadeTest, OnTheGroundItExplodesHalfASecondAfterTheFirstTouchWhileRolling) {
    Ground();
    BaseGrenade& grenade = Throw({0, 0.6f}, {1.5f, 0});
    int toTouch = 0;
    while (!grenade.isExploding && toTouch < 120) Frames(1), ++toTouch;
    // isExploding turns true at the touch, while the fuse still runs. Reaching 120 frames would
    // mean the grenade never landed, and the fuse count below would mean nothing.
    ASSERT_LT(toTouch, 120);
    const float xAtTouch = grenade.transform().Position().x;
    const int fuse = FramesUntilGone(grenade);
    // Half a second is 30 frames at 60 per second, with one frame of slack on either side.
    EXPECT_GE(fuse, 29);
    EXPECT_LE(fuse, 31);
    EXPECT_GT(grenade.transform().Position().x, xAtTouch + 0.2f) << "it rolled meanwhile";
    EXPECT_EQ(counts, std::vector<int>{0}) << "a blast that kills nobody reports 0";
    EXPECT_EQ(Plays(SV::SOUND_SFX_EXPLOSIVE), 1);
    ASSERT_EQ(camera->shakes.size(), 1u);
    EXPECT_FLOAT_EQ(camera->shakes[0].first, 0.15f);
    EXPECT_FLOAT_EQ(camera->shakes[0].second, 0.35f);
    EXPECT_TRUE(EffectPlayed(EffectObjectName::BulletImpactExplodeLarge));
    auto* bang = scene().FindObjectOfType<EffectTextBANG>();
    ASSERT_NE(bang, nullptr);
    EXPECT_NEAR(bang->transform().Position().y, grenade.transform().Position().y + 1.5f, 1e-3f);
}

TEST_F(GrenadeTest, TouchingAnEnemyExplodesAtOnce) {
    auto& enemy = Dummy({2, 0.6f});
    Frames(1);
    BaseGrenade& grenade = Throw({0, 0.6f}, {6, 1});
    int frames = 0;
    while (!grenade.isExploding && frames < 60) Frames(1), ++frames;
    ASSERT_LT(frames, 60);
    EXPECT_FALSE(grenade.gameObject().ActiveInHierarchy()) << "same frame as the touch";
    // The falloff never goes below 60 % inside the radius, so more than 60 of 100 shows the enemy
    // was hit well inside the rim.
    EXPECT_GT(DamageTaken(enemy), 60);
}

TEST_F(GrenadeTest, TheHeroNeverSetsItOff) {
    // An enemy's grenade meets the hero's body; its root is tagged "Player".
    auto& body = shooterObject->AddComponent<engine::BoxCollider2D>(Vec2{2, 0.4f});
    // Half the height of 0.4 minus the offset of 0.2 puts the top edge level with the hero's
    // origin, which is what the resting height below is measured against.
    body.SetOffset({0, -0.2f});
    BaseGrenade& grenade = Throw({0, 0.8f}, {});
    grenade.gameObject().SetLayer(framework::GameLayers::BULLET_ENEMY);
    // 90 frames are 1.5 s, three times the fuse, so a touch that had lit it would have shown by
    // now.
    Frames(90);
    EXPECT_FALSE(grenade.isExploding);
    EXPECT_TRUE(grenade.gameObject().ActiveInHierarchy());
    EXPECT_GT(grenade.transform().Position().y, -0.1f) << "it rests on the hero";
}

TEST_F(GrenadeTest, EachVictimGetsTheOriginalDamageTimesItsOwnFalloff) {
    // Radius 2.5: full damage within 0.5, 80 % half way to the rim, 60 % at the rim.
    const Vec2 centre{0, 5};
    // The share is 1 - 0.4 * (d - 0.5) / (2.5 - 0.5), with the fraction held between 0 and 1. At
    // 0.3 it is 1; at 1.5 the fraction is 0.5 and the share 0.8; at 2.5 the share is 0.6.
    auto& near = Dummy(centre + Vec2{0.3f, 0}, 3, {0.15f, 0.15f});
    auto& mid = Dummy(centre + Vec2{-1.5f, 0}, 3, {0.15f, 0.15f});
    auto& rim = Dummy(centre + Vec2{0, -2.5f}, 3, {0.15f, 0.15f});
    auto& outside = Dummy(centre + Vec2{3, 0}, 3, {0.15f, 0.15f});
    Frames(3);  // a physics step places the dummies
    BaseGrenade& grenade = Throw(centre, {});
    // Called directly, so the blast is exactly at the centre, with no fall or fuse to shift it.
    grenade.Explode();
    EXPECT_FLOAT_EQ(DamageTaken(near), 100);
    EXPECT_FLOAT_EQ(DamageTaken(mid), 80);
    EXPECT_FLOAT_EQ(DamageTaken(rim), 60);
    EXPECT_FLOAT_EQ(DamageTaken(outside), 0);
    // Were a victim's reduced damage written back here, the next victim's falloff would start from
    // the smaller number.
    EXPECT_FLOAT_EQ(grenade.attackData.damage, 100) << "the throw's hit is left as it was";
    EXPECT_FALSE(grenade.gameObject().ActiveInHierarchy());
}

TEST_F(GrenadeTest, TheKillCountNamesEachEnemyTheBlastKilledOnce) {
    const Vec2 centre{0, 5};
    Dummy(centre + Vec2{0.2f, 0}, 1, {0.15f, 0.15f});  // 100 hit points: dies
    Dummy(centre + Vec2{1.5f, 0}, 1, {0.15f, 0.15f});  // takes 80: lives
    // Killed through two colliders: its root and a body part.
    auto& twoParts = Dummy(centre + Vec2{-0.3f, 0}, 1, {0.15f, 0.15f});
    auto& part = scene().CreateObject("Body Part", &twoParts.transform());
    part.SetTag(SV::TAG_ENEMY_BODY_PART);
    part.SetLayer(framework::GameLayers::BODY_ENEMY);
    part.AddComponent<engine::BoxCollider2D>(Vec2{0.3f, 0.3f}).SetTrigger(true);
    // Registers the part under the same unit as the root, so both colliders lead to one victim
    // that must be counted once.
    controller->AddUnit(part, twoParts);
    auto& alreadyDead = Dummy(centre + Vec2{0, 0.2f}, 1, {0.15f, 0.15f});
    // Far more than its 100 hit points, so it is dead before the blast and must not add to the
    // count.
    alreadyDead.TakeDamage(1000.0f);
    Frames(3);
    Throw(centre, {}).Explode();
    // The two are the dummy at 0.2 and the one with two parts.
    EXPECT_EQ(counts, std::vector<int>{2});
    EXPECT_EQ(Count(framework::EventID::GrenadeKillEnemyAtOnce), 1);
}

TEST_F(GrenadeTest, OnlyTheFirstTenCollidersFoundAreHit) {
    const Vec2 centre{0, 5};
    // Twelve dummies, 30 degrees apart on a circle of radius 1, all well inside the blast of 2.5,
    // so only the victim limit can spare any.
    for (int i = 0; i < 12; ++i)
        Dummy(centre + Vec2::FromAngle(30.0f * static_cast<float>(i)) * 1.0f, 3, {0.1f, 0.1f});
    Frames(3);
    Throw(centre, {}).Explode();
    int hit = 0;
    for (auto* d : dummies) hit += DamageTaken(*d) > 0;
    // Only the number is checked, since which ones are found first is up to the physics query.
    EXPECT_EQ(hit, BaseGrenade::kMaxVictims);
}

TEST_F(GrenadeTest, AThrowIsPooledAndComesBackClean) {
    Ground();
    BaseGrenade& first = Throw({0, 0.6f}, {});
    FramesUntilGone(first);
    BaseGrenade& second = Throw({3, 0.6f}, {});
    // The same object is handed out again, so anything the first throw left behind would show in
    // the checks below.
    EXPECT_EQ(&second, &first);
    EXPECT_FALSE(second.isExploding);
    EXPECT_TRUE(second.gameObject().ActiveInHierarchy());
    EXPECT_NEAR(second.transform().Position().x, 3, 1e-4f);
    EXPECT_GT(FramesUntilGone(second), 25) << "a fresh fuse, not the old one";
}

}  // namespace
}  // namespace weapons_test
