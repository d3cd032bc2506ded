/*
 * Drives the damage numbers, the CRIT text and the particle effects of a real EffectController in
 * the GamePlay scene. The fixture swaps the recording feedback object for that controller, after
 * which striking a unit is enough to make texts appear. Tests either call the spawn methods or let
 * a unit take damage, then step frames and inspect the live components, the pool's count and the
 * shakes the camera recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "modes/effect_controller.h"
#include "modes_test_support.h"

namespace {

using modes_test::GamePlaySceneTest;
using unit_test::TestUnit;

class EffectControllerTest : public GamePlaySceneTest {
  protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        // The recorder of the units' tests steps aside for the real effects.
        scene().DestroyImmediate(feedback->gameObject());
        feedback = nullptr;
        RegisterEffectTemplates(engine.Templates());
        effects = &scene().CreateObject("EffectController").AddComponent<EffectController>();
    }

    // The false argument leaves inactive objects out, so a text that has gone back to the pool is
    // not counted as live.
    std::vector<TextDamage*> LiveTexts() {
        std::vector<TextDamage*> out;
        for (auto* t : scene().FindObjectsOfType<TextDamage>(false)) out.push_back(t);
        return out;
    }

    EffectController* effects = nullptr;
};

TEST_F(EffectControllerTest, DamageNumbersAreTenTimesTheHitWithinFifteenPercent) {
    TestUnit& attacker = MakeUnit("Attacker");
    const AttackData hit(&attacker, 12.34f);
    // Both start values lie on the wrong side of the expected range, so the first number drawn
    // replaces them.
    long long low = 1000, high = 0;
    for (int i = 0; i < 400; ++i) {
        TextDamage* text = effects->SpawnTextDamage(hit, {0, 0}, nullptr);
        ASSERT_NE(text, nullptr);
        const long long shown = std::stoll(text->Text());
        low = std::min(low, shown), high = std::max(high, shown);
        // The number has been read already; deactivating it keeps 400 live texts from piling up.
        text->Deactive();
    }
    // Ten times 12.34 is 123.4. At the low end 123.4 * 0.85 = 104.89 shows as 105, at the high end
    // 123.4 * 1.15 = 141.91 shows as 142.
    EXPECT_GE(low, 105);
    EXPECT_LE(high, 142);
    // If the draw is even, roughly one number in eight falls below 110 and as many above 137, so
    // 400 draws missing either end is practically impossible.
    EXPECT_LT(low, 110);  // the draw covers the range
    EXPECT_GT(high, 137);
    EXPECT_EQ(TextDamage::DamageNumber(12.34f, 0.85f), 105);
    EXPECT_EQ(TextDamage::DamageNumber(12.34f, 1.15f), 142);
}

TEST_F(EffectControllerTest, GrenadeStyleWinsOverCriticalStyle) {
    TestUnit& attacker = MakeUnit("Attacker");
    TextDamage* text = effects->SpawnTextDamage(
        AttackData(&attacker, 10, 2, true, WeaponType::Grenade), {0, 0}, nullptr);
    ASSERT_NE(text, nullptr);
    struct Case {
        AttackData hit;
        engine::Color color;
        float size;
    };
    // The first two hits are both critical, yet the grenade keeps its own look. The last row shows
    // that a special gun without a critical hit gets the normal style.
    const Case cases[] = {
        {AttackData(&attacker, 10, 2, true, WeaponType::Grenade), text->colorGrenadeDamage,
         text->sizeGrenadeDamage},
        {AttackData(&attacker, 10, 0, true, WeaponType::NormalGun), text->colorCriticalDamage,
         text->sizeCritDamage},
        {AttackData(&attacker, 10, 0, false, WeaponType::SpecialGun), text->colorNormalDamage,
         text->sizeNormalDamage},
    };
    for (const Case& c : cases) {
        const TextDamage::Style style = text->StyleFor(c.hit);
        EXPECT_EQ(style.color, c.color);
        EXPECT_EQ(style.size, c.size);
    }
    // StyleFor only returns a style; this checks that spawning applied one to the text, for a hit
    // that is grenade and critical at once.
    EXPECT_EQ(text->textDamage->fontSize, text->sizeGrenadeDamage);
}

TEST_F(EffectControllerTest, AUnitsHitRisesFadesAndReturnsToThePool) {
    TestUnit& victim = MakeUnit("Victim", 1, {4, 0});
    TestUnit& attacker = MakeUnit("Attacker");
    victim.TakeDamage(AttackData(&attacker, 5));
    auto live = LiveTexts();
    ASSERT_EQ(live.size(), 1u);
    TextDamage* text = live[0];
    const float startY = text->transform().Position().y;
    // The victim stands at height 0, so the number starts at least one unit above its position.
    EXPECT_GE(startY, 1);
    // Remembered before the fade begins, to compare with the outline after the text has been
    // reused.
    const float outlineAlpha = text->textDamage->style.outlineColor.a;
    EXPECT_GT(outlineAlpha, 0);
    // After 20 frames the number is still rising; 40 more, a full second at sixty frames a second,
    // and it is gone.
    Frames(20);
    EXPECT_GT(text->transform().Position().y, startY);
    Frames(40);
    EXPECT_TRUE(LiveTexts().empty());
    EXPECT_EQ(
        framework::PoolingController::Instance()->Pool(framework::PoolKind::TextDamage).Count(), 1);

    // The next number reuses the pooled text.
    victim.TakeDamage(AttackData(&attacker, 5));
    ASSERT_EQ(LiveTexts().size(), 1u);
    EXPECT_EQ(LiveTexts()[0], text);
    EXPECT_FALSE(text->Text().empty());
    // A reused number is drawn as a fresh one, outline included, until its own fade.
    Frames(5);
    EXPECT_EQ(text->textDamage->color().a, 1);
    EXPECT_EQ(text->textDamage->style.outlineColor.a, outlineAlpha);
}

TEST_F(EffectControllerTest, ACriticalHitShowsCritShakesAndReturns) {
    TestUnit& victim = MakeUnit("Victim");
    TestUnit& attacker = MakeUnit("Attacker");
    victim.TakeDamage(AttackData(&attacker, 5, 0, true));
    auto crits = scene().FindObjectsOfType<EffectTextCRIT>(false);
    ASSERT_EQ(crits.size(), 1u);
    // The text appears one unit above the victim, not above the attacker.
    EXPECT_EQ(crits[0]->transform().Position(), (engine::Vec2{0, 1}));
    ASSERT_EQ(camera->shakes.size(), 1u);
    EXPECT_FLOAT_EQ(camera->shakes[0].first, 0.1f);
    Frames(60);
    EXPECT_TRUE(scene().FindObjectsOfType<EffectTextCRIT>(false).empty());
}

TEST_F(EffectControllerTest, ParticleEffectsMoveAndPlayTheirSystem) {
    auto& fx = scene().CreateObject("fxBulletImpact").AddComponent<engine::ParticleSystem>();
    effects->SetParticleEffect(EffectObjectName::BulletImpactNormal, &fx);
    effects->SpawnParticleEffect(EffectObjectName::BulletImpactNormal, {3, 2});
    // The registered system itself is moved and played; no copy of it is spawned.
    EXPECT_EQ(fx.transform().Position(), (engine::Vec2{3, 2}));
    EXPECT_TRUE(fx.IsPlaying());
    effects->SpawnParticleEffect(EffectObjectName::None, {9, 9});
    effects->SpawnParticleEffect(EffectObjectName::GroundSmoke, {9, 9});  // unset: nothing
    EXPECT_EQ(fx.transform().Position(), (engine::Vec2{3, 2}));
}

}  // namespace
