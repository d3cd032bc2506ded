/*
 * Puts units into a small scene and checks how stats, modifiers, hits and deaths change them. The
 * fixture makes the units and records popups, events and deaths, so each test acts on a unit and
 * then reads its stats and these records. TakeDamage is the common intake; TakeHit is the hero's,
 * with blocking, evasion and damage reduction. Modifiers only show in the stats after a reset to
 * the base values followed by ApplyModifier. Unless a test says otherwise, a unit is level 1 with
 * 100 hit points and 10 damage.
 */
#include <gtest/gtest.h>

#include "unit_test_support.h"

namespace {

using framework::EventID;
using unit_test::TestUnit;

class BaseUnitTest : public unit_test::UnitSceneTest {};

TEST_F(BaseUnitTest, ActiveRenewsToTheLevelsAsset) {
    TestUnit& unit = MakeUnit("Unit", 2, {3, 4});
    EXPECT_FLOAT_EQ(unit.stats.MaxHp(), 200);
    EXPECT_FLOAT_EQ(unit.stats.HP(), 200);
    EXPECT_EQ(unit.level, 2);
    EXPECT_EQ(unit.transform().Position(), (engine::Vec2{3, 4}));
    // Level 2 has no attacks per second: it never attacks.
    EXPECT_FALSE(unit.stats.CanAttack());

    // Leaves the unit dead, stunned and at 50 hit points, so that Renew has both flags and the
    // health to restore.
    unit.isDead = unit.isStun = true;
    unit.stats.AdjustStats(-150, StatsType::Hp);
    unit.Renew();
    EXPECT_FALSE(unit.isDead || unit.isStun);
    EXPECT_FLOAT_EQ(unit.stats.HP(), 200);
}

TEST_F(BaseUnitTest, HpPercentIsClampedAndZeroWithoutMaximum) {
    TestUnit& unit = MakeUnit("Unit");
    unit.stats.AdjustStats(-25, StatsType::Hp);
    EXPECT_FLOAT_EQ(unit.HpPercent(), 0.75f);
    // Adds more than was lost: 75 + 100 would be 175 % unclamped.
    unit.stats.AdjustStats(100, StatsType::Hp);
    EXPECT_FLOAT_EQ(unit.HpPercent(), 1);
    // With a maximum of 0 the share would be a division by zero; it has to read as empty.
    unit.stats.SetStats(0, StatsType::MaxHp);
    EXPECT_FLOAT_EQ(unit.HpPercent(), 0);
}

TEST_F(BaseUnitTest, PercentModifiersCompoundOnDamageButShareTheAssetOnMaxHp) {
    TestUnit& unit = MakeUnit("Unit");
    const ModifierData damage(StatsType::Damage, ModifierType::AddPercentBase, 0.1f);
    const ModifierData maxHp(StatsType::MaxHp, ModifierType::AddPercentBase, 0.1f);
    for (const auto& m : {damage, damage, maxHp, maxHp}) unit.AddModifier(m);
    // The reset puts the asset's values back first. Applying the list on top of stats that already
    // include it would count the modifiers twice.
    unit.stats.ResetToBaseStats();
    unit.ApplyModifier();
    // Damage takes each 10 % of the running value, 10 * 1.1 * 1.1 = 12.1, while maximum health
    // takes each from the asset's 100, giving 100 + 10 + 10.
    EXPECT_NEAR(unit.stats.Damage(), 12.1f, 1e-4f);  // +21 %
    EXPECT_NEAR(unit.stats.MaxHp(), 120, 1e-4f);     // +20 %

    // Removing takes out one equal entry.
    unit.RemoveModifier(damage);
    // Same stat and value but another modifier type, so it matches no entry and removes nothing.
    // One damage and two health modifiers remain.
    unit.RemoveModifier(ModifierData(StatsType::Damage, ModifierType::AddPoint, 0.1f));
    unit.stats.ResetToBaseStats();
    unit.ApplyModifier();
    EXPECT_NEAR(unit.stats.Damage(), 11, 1e-4f);
    EXPECT_EQ(unit.Modifiers().size(), 3u);
}

TEST_F(BaseUnitTest, SlowsNeverTakeTheMoveSpeedBelowItsFloor) {
    TestUnit& unit = MakeUnit("Unit");  // move speed 3
    unit.AddModifier(ModifierData(StatsType::MoveSpeed, ModifierType::AddPercentBase, -0.3f));
    unit.stats.ResetToBaseStats();
    unit.ApplyModifier();
    EXPECT_NEAR(unit.stats.MoveSpeed(), 2.1f, 1e-5f);
    // Together the two slows would leave 0.21 if compounded and less than nothing if added; the
    // floor has to catch either.
    unit.AddModifier(ModifierData(StatsType::MoveSpeed, ModifierType::AddPercentBase, -0.9f));
    unit.AddModifier(ModifierData(StatsType::Hp, ModifierType::AddPoint, -1000));  // ignored
    unit.stats.ResetToBaseStats();
    unit.ApplyModifier();
    EXPECT_FLOAT_EQ(unit.stats.MoveSpeed(), UnitStats::kMinMoveSpeed);
    EXPECT_FLOAT_EQ(unit.stats.HP(), 100);
}

TEST_F(BaseUnitTest, HitsAreIgnoredFromImmortalVictimsAndDeadOrGoneAttackers) {
    TestUnit& victim = MakeUnit("Victim");
    TestUnit& attacker = MakeUnit("Attacker");
    victim.isImmortal = true;
    victim.TakeDamage(AttackData(&attacker, 30));
    // Immortality must stop both forms of damage, with and without an attacker.
    victim.TakeDamage(30.0f);
    victim.isImmortal = false;
    attacker.isDead = true;
    victim.TakeDamage(AttackData(&attacker, 30));
    attacker.isDead = false;

    // The hit is made while the attacker still exists, like a bullet already in flight. After the
    // destruction its reference no longer leads to a unit.
    AttackData fromGone(&attacker, 30);
    scene().Destroy(attacker.gameObject());
    Frames(1);
    victim.TakeDamage(fromGone);
    EXPECT_FLOAT_EQ(victim.stats.HP(), 100);
    // A refused hit leaves before any side effect: no bar update and no number.
    EXPECT_EQ(victim.healthBarUpdates, 0);
    EXPECT_TRUE(feedback->numbers.empty());
}

TEST_F(BaseUnitTest, ZeroDamageShowsNothingButDebuffsAndTheBarStillApply) {
    TestUnit& victim = MakeUnit("Victim");
    TestUnit& attacker = MakeUnit("Attacker");
    victim.TakeDamage(
        AttackData(&attacker, 0, 0, false, WeaponType::Grenade, -1,
                   {DebuffData(DebuffType::Stun, 1.5f, 0), DebuffData(DebuffType::Burn, 3, 50)}));
    // The stun reaches the victim with its duration, while the burn takes no health at the moment
    // of the hit.
    EXPECT_EQ(victim.stuns, std::vector<float>{1.5f});
    EXPECT_FLOAT_EQ(victim.stats.HP(), 100);
    EXPECT_EQ(victim.flashes, 0);
    EXPECT_TRUE(feedback->numbers.empty());
    EXPECT_EQ(victim.healthBarUpdates, 1);
}

TEST_F(BaseUnitTest, ACriticalHitShowsCritAboveTheBodyAndPostsTheEvent) {
    TestUnit& victim = MakeUnit("Victim", 1, {2, 0});
    TestUnit& attacker = MakeUnit("Attacker");
    victim.TakeDamage(AttackData(&attacker, 25, 0, true, WeaponType::NormalGun, 3));
    ASSERT_EQ(feedback->crits.size(), 1u);
    // The victim stands at (2, 0), so the crit text appears one unit above it.
    EXPECT_EQ(feedback->crits[0], (engine::Vec2{2, 1}));
    EXPECT_EQ(Count(EventID::GetCriticalHit), 1);
    ASSERT_EQ(feedback->numbers.size(), 1u);
    EXPECT_TRUE(feedback->numbers[0].isCritical);
    EXPECT_FLOAT_EQ(victim.stats.HP(), 75);
    EXPECT_EQ(victim.flashes, 1);
    // The number appears around the damage point: x within 0.5, y up to 0.5 above it.
    const engine::Vec2 at = feedback->numberPositions[0];
    EXPECT_LE(std::abs(at.x - 2), 0.5f);
    EXPECT_GE(at.y, 1);
    EXPECT_LE(at.y, 1.5f);
}

TEST_F(BaseUnitTest, EachVictimGetsItsOwnCopyOfTheHit) {
    TestUnit& healthy = MakeUnit("Healthy");
    TestUnit& hurt = MakeUnit("Hurt");
    TestUnit& attacker = MakeUnit("Attacker");
    hurt.stats.AdjustStats(-60, StatsType::Hp);  // 40 %
    // Against a healthy victim the debuff raises 10 to 15. One const hit serves three calls; if
    // the raise were written back into it, the second call would start from 15 and the hurt unit
    // would take too much.
    const AttackData hit(&attacker, 10, 0, false, WeaponType::NormalGun, 0,
                         {DebuffData(DebuffType::TakeMoreDamageWhenHighHP, 0, 50)});
    for (TestUnit* victim : {&healthy, &healthy, &hurt}) victim->TakeDamage(hit);
    EXPECT_FLOAT_EQ(healthy.stats.HP(), 70);  // 15 twice: 100 % then 85 % are both >= 50 %
    EXPECT_FLOAT_EQ(hurt.stats.HP(), 30);     // the plain 10
    EXPECT_FLOAT_EQ(hit.damage, 10);
}

TEST_F(BaseUnitTest, AReflectionDoesNothingToAFinalBossAndShowsOnOthers) {
    TestUnit& boss = MakeUnit("Boss");
    TestUnit& enemy = MakeUnit("Enemy", 1, {5, 0});
    TestUnit& hero = MakeUnit("Hero");
    boss.finalBoss = true;
    // 4.5 is what a shield sends back from a hit of 30. The Reflect debuff marks the hit as a
    // reflection, which is how the victim can tell it from an ordinary one.
    const AttackData reflected(&hero, 4.5f, 0, false, WeaponType::NormalGun, -1,
                               {DebuffData(DebuffType::Reflect, 0, 4.5f)});
    boss.TakeDamage(reflected);
    EXPECT_FLOAT_EQ(boss.stats.HP(), 100);
    EXPECT_TRUE(feedback->texts.empty());
    EXPECT_TRUE(feedback->numbers.empty());

    enemy.TakeDamage(reflected);
    EXPECT_FLOAT_EQ(enemy.stats.HP(), 95.5f);
    ASSERT_EQ(feedback->texts.size(), 1u);
    EXPECT_EQ(feedback->texts[0].text, "REFLECT");
    EXPECT_EQ(feedback->texts[0].position, (engine::Vec2{5, 0}));
    EXPECT_EQ(feedback->texts[0].size, 3.5f);
}

TEST_F(BaseUnitTest, AShieldedHeroBlocksAndReflectsFifteenPercent) {
    TestUnit& hero = MakeUnit("Hero");
    TestUnit& enemy = MakeUnit("Enemy");
    hero.isImmortal = hero.reflectShield = true;
    hero.TakeHit(AttackData(&enemy, 30));
    EXPECT_FLOAT_EQ(hero.stats.HP(), 100);
    // 15 % of 30 is 4.5, taken from the attacker although the shielded hero loses nothing.
    EXPECT_FLOAT_EQ(enemy.stats.HP(), 95.5f);
    ASSERT_EQ(feedback->texts.size(), 2u);
    EXPECT_EQ(feedback->texts[0].text, "BLOCK");
    EXPECT_EQ(feedback->texts[1].text, "REFLECT");

    // The bare-amount form blocks without reflecting.
    hero.TakeHit(30.0f);
    EXPECT_FLOAT_EQ(enemy.stats.HP(), 95.5f);
    EXPECT_EQ(feedback->texts.back().text, "BLOCK");
}

TEST_F(BaseUnitTest, TheHeroIntakeEvadesReducesAndWarnsAtLowHealth) {
    TestUnit& hero = MakeUnit("Hero");
    TestUnit& enemy = MakeUnit("Enemy");
    // The evade chance is a percentage, and 100 takes luck out of the test. It is an optional,
    // cleared again below so that later hits land.
    hero.evade = 100;
    hero.TakeHit(AttackData(&enemy, 30));
    EXPECT_EQ(feedback->texts.back().text, "EVADE");
    EXPECT_FLOAT_EQ(hero.stats.HP(), 100);

    hero.evade.reset();
    hero.reduction = 50;
    hero.TakeHit(AttackData(&enemy, 30));
    // Half of 30 is 15, shown as 150.
    EXPECT_FLOAT_EQ(hero.stats.HP(), 85);
    ASSERT_FALSE(feedback->texts.empty());
    // The hero's number is the red ×10 text of the damage taken.
    EXPECT_EQ(feedback->texts.back().text, "150");
    EXPECT_EQ(feedback->texts.back().color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(hero.lowHealth, 0);

    hero.TakeHit(AttackData(&enemy, 140));  // 70 after the reduction: 15 left, below 20 %
    EXPECT_EQ(hero.lowHealth, 1);
    // Halved to 50, still more than the 15 hit points left.
    hero.TakeHit(AttackData(&enemy, 100));
    EXPECT_TRUE(hero.isDead);
    EXPECT_EQ(hero.deaths, 1);
}

TEST_F(BaseUnitTest, AKillPostsUnitDieOnceWithTheHit) {
    TestUnit& victim = MakeUnit("Victim");
    TestUnit& attacker = MakeUnit("Attacker");
    victim.TakeDamage(AttackData(&attacker, 60, 0, false, WeaponType::MeleeWeapon, 600));
    // The first hit leaves 40 and this one kills. Health stops at 0 instead of -20, and the two
    // hits after it must not report the death again.
    victim.TakeDamage(AttackData(&attacker, 60, 0, false, WeaponType::MeleeWeapon, 600));
    victim.TakeDamage(AttackData(&attacker, 60));
    victim.TakeDamage(60.0f);
    EXPECT_TRUE(victim.isDead);
    EXPECT_FLOAT_EQ(victim.stats.HP(), 0);
    EXPECT_EQ(victim.deaths, 1);
    ASSERT_EQ(deaths.size(), 1u);
    // The event carries the victim and the killing hit, from which listeners can read the weapon
    // and the attacker.
    EXPECT_EQ(deaths[0].unit.Get(), &victim);
    ASSERT_TRUE(deaths[0].attackData);
    EXPECT_EQ(deaths[0].attackData->weaponId, 600);
    EXPECT_EQ(deaths[0].attackData->attacker.Get(), &attacker);
}

TEST_F(BaseUnitTest, ABareAmountKillCarriesNoHitAndShowsARedNumber) {
    TestUnit& victim = MakeUnit("Victim");
    victim.TakeDamage(12.34f);
    ASSERT_EQ(feedback->texts.size(), 1u);
    // Ten times 12.34 is 123.4, shown rounded.
    EXPECT_EQ(feedback->texts[0].text, "123");
    EXPECT_EQ(feedback->texts[0].size, 3.5f);
    victim.TakeDamage(0.25f);  // 2.5 shows 2: ties go to even
    EXPECT_EQ(feedback->texts.back().text, "2");
    victim.TakeDamage(1000.0f);
    ASSERT_EQ(deaths.size(), 1u);
    // A listener has to test attackData before use, since deaths from bare amounts leave it empty.
    EXPECT_FALSE(deaths[0].attackData);
}

TEST_F(BaseUnitTest, APlainHitIsNeverCritical) {
    TestUnit& unit = MakeUnit("Unit");
    const AttackData hit = unit.GetCurentAttackData();
    EXPECT_EQ(hit.attacker.Get(), &unit);
    EXPECT_FLOAT_EQ(hit.damage, 10);
    EXPECT_FALSE(hit.isCritical);
    EXPECT_EQ(hit.weapon, WeaponType::NormalGun);
    EXPECT_EQ(hit.weaponId, -1);
    EXPECT_TRUE(hit.debuffs.empty());
}

TEST_F(BaseUnitTest, DelayedActionsRunLaterAndEndWithDeactivation) {
    TestUnit& unit = MakeUnit("Unit");
    int calls = 0;
    unit.DelayAction([&] { ++calls; }, 0.5f);
    // At 60 frames a second this is 0.33 s, before the delay of 0.5 s is over; 15 more frames make
    // 0.58 s.
    Frames(20);
    EXPECT_EQ(calls, 0);
    Frames(15);
    EXPECT_EQ(calls, 1);
    unit.DelayAction([&] { ++calls; }, 0.5f);
    // Deactivation drops the pending action: a full second later the count is still 1.
    unit.Deactive();
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseUnitTest, TheHealthBarsParentIsShownAndHidden) {
    TestUnit& unit = MakeUnit("Unit");
    auto& holder = scene().CreateObject("Bar Holder", &unit.transform());
    auto& bar = scene().CreateObject("Bar", &holder.transform());
    // The unit refers to the bar itself, but showing and hiding act on the bar's parent, so
    // whatever else sits under the holder goes with it.
    unit.healthBar = engine::Ref<engine::GameObject>(bar);
    unit.ActiveHealthBar(false);
    EXPECT_FALSE(holder.ActiveSelf());
    unit.ActiveHealthBar(true);
    EXPECT_TRUE(holder.ActiveSelf());
}

}  // namespace
