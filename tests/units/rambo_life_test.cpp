/*
 * Puts a spawned hero through damage, healing, death, revival, stun, boosters, kill combos and
 * victory. A test first prepares what the spawn depends on (stat assets, stage ends, chosen
 * boosters), then spawns the hero and acts on him by direct calls or posted events. Results are
 * read from the hero's own fields, from the events recorded so far, and from what the stage, the
 * UI and the feedback texts have recorded. Timed behaviour is stepped with Frames and RunUntil at
 * 60 frames a second, so the frame counts are chosen to fall just before or after a deadline.
 */
#include <gtest/gtest.h>

#include "framework/static_value.h"
#include "rambo_test_support.h"
#include "weapons/item_drop_data.h"

namespace {

using framework::EventID;
using rambo_test::RamboSceneTest;
using unit_test::TestUnit;

// Adds helpers to the shared scene fixture. The survival fixture below derives from it to reuse
// them in another game mode.
class RamboLifeTest : public RamboSceneTest {
  protected:
    // The tag is what makes the unit count as an enemy for kills; a unit straight from MakeUnit
    // does not.
    TestUnit& Enemy(const std::string& name = "Enemy") {
        TestUnit& enemy = MakeUnit(name);
        enemy.gameObject().SetTag(framework::StaticValue::TAG_ENEMY);
        return enemy;
    }
    // Searches every text shown since the test began, so it stays true once a text has appeared.
    // Checks on the latest text use texts.back() instead.
    bool HasText(const std::string& text) const {
        for (const auto& t : feedback->texts)
            if (t.text == text) return true;
        return false;
    }
    // Reads the hero's current skeleton colour, so the hero must have been spawned.
    float Alpha() const { return hero->skeletonAnimation->GetSkeleton().GetColor().a; }
};

TEST_F(RamboLifeTest, HitsTintTheHeroAndLowHealthRaisesTheAlarm) {
    Rambo& rambo = SpawnHero();
    TestUnit& enemy = Enemy();
    // The hero has 1000 HP, so 210 remain and the bar shows 0.21. That is still just above the
    // level that raises the alarm.
    rambo.TakeDamage(AttackData(&enemy, 790));
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 210);
    EXPECT_FLOAT_EQ(ui->hpPlayer->FillAmount(), 0.21f);
    EXPECT_FALSE(ui->alarmRedScreen->ActiveSelf());
    // The hurt flash shows at once and fades away.
    engine::ui::Image& hurt = *ui->takeDamageScreen;
    EXPECT_TRUE(hurt.gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(hurt.GetColor().a, UIController::kTakeDamageScreenAlpha);
    ASSERT_FALSE(feedback->texts.empty());
    EXPECT_EQ(feedback->texts.back().text, "7900");  // ten times the hit points
    Frames(3);
    const engine::Color tint = rambo.skeletonAnimation->GetSkeleton().GetColor();
    // Red stays full while green and blue drop by the same amount, which gives a pure red tint.
    EXPECT_FLOAT_EQ(tint.r, 1);
    EXPECT_LT(tint.g, 1);
    EXPECT_FLOAT_EQ(tint.g, tint.b);
    EXPECT_LT(hurt.GetColor().a, UIController::kTakeDamageScreenAlpha);
    // The tint is gone 13 frames after the hit, while the screen flash takes longer to fade and is
    // checked separately.
    Frames(10);
    EXPECT_EQ(rambo.skeletonAnimation->GetSkeleton().GetColor(), engine::Color::White());
    Frames(20);  // 0.55 s after the hit
    EXPECT_FALSE(hurt.gameObject().ActiveSelf());

    // Leaves 195 of 1000 HP, or 19.5 %, which raises the alarm that 21 % did not.
    rambo.TakeDamage(15.0f);  // hazards hit with bare amounts
    EXPECT_TRUE(ui->alarmRedScreen->ActiveSelf());
    // With false the amount is used as given: 195 + 100 = 295, shown tenfold as 1000. Back at 29.5
    // %, the alarm goes off again.
    rambo.RestoreHP(100, false);
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 295);
    EXPECT_TRUE(HasText("+1000 HP"));
    EXPECT_FALSE(ui->alarmRedScreen->ActiveSelf());
    EXPECT_TRUE(rambo.effectRestoreHP->ActiveSelf());
}

// A health pickup restores half of what is missing, at least 500, never beyond the maximum.
TEST_F(RamboLifeTest, HealthPickupsRestoreAtLeastTheMinimumUpToTheCap) {
    // Must be in place before the hero spawns. The maximum is 1200 because with 1000 half of the
    // missing HP could never exceed the minimum of 500, and that branch would go untested.
    unit_test::Assets()["Scriptable Object/Rambo/0/rambo_0_lv1"] =
        unit_test::StatsJson(10, 1200, 3.2f, 0);
    struct Case {
        float hp, after;
        const char* text;
    };
    // From 100 HP, 1100 are missing and half of that is 550, giving 650. From 1000 the half is
    // only 100, so the minimum of 500 applies and the cap cuts the result to 1200. The text shows
    // the amount before the cap.
    const Case cases[] = {
        {1000, 1200, "+5000 HP"},
        {100, 650, "+5500 HP"},
        {1199, 1200, "+5000 HP"},
    };
    Rambo& rambo = SpawnHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        rambo.stats.SetStats(c.hp, StatsType::Hp);
        // The odd amount shows that a pickup ignores it: with true, the restored HP follow from
        // what is missing.
        rambo.RestoreHP(12345, true);
        EXPECT_FLOAT_EQ(rambo.stats.HP(), c.after);
        EXPECT_EQ(feedback->texts.back().text, c.text);
    }
    // The HP booster gives 40 % of the maximum.
    rambo.stats.SetStats(100, StatsType::Hp);
    Post<EventID::UseBoosterHP>();
    // 40 % of 1200 is 480, added to the 100 left.
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 580);
}

TEST_F(RamboLifeTest, PickUpsHealShowCoinsAndHandGunsOnById) {
    Rambo& rambo = SpawnHero();
    rambo.stats.SetStats(200, StatsType::Hp);
    Post<EventID::GetItemDrop>(ItemDropData{ItemDropType::Health, 50, 100});
    // 800 are missing and half is 400, so the minimum of 500 applies and 200 becomes 700.
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 700);  // the pickup rule, not the carried value
    Post<EventID::GetItemDrop>(ItemDropData{ItemDropType::Coin, 25, 100});
    EXPECT_EQ(feedback->texts.back().text, "+25");
    Post<EventID::GetItemDrop>(ItemDropData{ItemDropType::Ammo, 10, 100});
    // Ammo shows no text of its own, so the coin's is still the latest.
    EXPECT_EQ(feedback->texts.back().text, "+25");
    for (ItemDropType type : {ItemDropType::GunSpread, ItemDropType::GunFlame})
        Post<EventID::GetItemDrop>(ItemDropData{type, 0, 100});
    // Each gun drop is passed on as an event carrying the gun's id, in pickup order. The exact
    // match also shows that health, coins and ammo post none.
    EXPECT_EQ(Payloads<int>(EventID::GetGunDrop), (std::vector<int>{100, 108}));
}

TEST_F(RamboLifeTest, DeathReviveByGemsImmortalThenSecondDeathEndsTheStage) {
    // The stage runs from -10 to 30 and the hero dies at 0, which is 10 of 40 units along: the
    // 0.25 expected in the offer below.
    stage->spawn = {-10, 0};
    stage->end = {30, 0};
    Rambo& rambo = SpawnHero();
    TestUnit& enemy = Enemy();
    rambo.TakeDamage(AttackData(&enemy, 5000));
    EXPECT_TRUE(rambo.isDead);
    EXPECT_EQ(rambo.state, PlayerState::Die);
    EXPECT_EQ(Posted(EventID::PlayerDie), 1);
    EXPECT_TRUE(controller->IsPaused());
    EXPECT_EQ(stage->slowMotions, std::vector<float>{Rambo::kDeathSlowMotion});
    EXPECT_TRUE(stage->greyScale);
    // Death may play any one of several animations, so the test accepts whichever was picked.
    EXPECT_NE(
        std::find(rambo.dieAnimationNames.begin(), rambo.dieAnimationNames.end(), TrackName(0)),
        rambo.dieAnimationNames.end());

    // The dead hero ignores the controls and cannot be thrown out of its death; once the
    // death animation is over, the offer opens.
    Stick(1, 0);
    rambo.FallBackward(0.5f);
    rambo.GetStun(0.5f);
    EXPECT_FALSE(rambo.isKnockBack || rambo.isStun);
    ASSERT_TRUE(RunUntil([&] { return !stage->saveMeOffers.empty(); }, 120));
    EXPECT_NEAR(Position().x, 0, 0.05f);
    EXPECT_NEAR(stage->saveMeOffers[0], 0.25f, 1e-3f);
    // The stage must stay undecided while the offer is open, or a revive would come after the game
    // had ended.
    EXPECT_EQ(Posted(EventID::GameEnd), 0);
    // Released before the revive, so that the living hero does not walk off at once.
    Stick(0, 0);

    Post<EventID::ReviveByGem>();
    EXPECT_FALSE(rambo.isDead);
    EXPECT_EQ(rambo.state, PlayerState::Idle);
    EXPECT_EQ(rambo.countRevive, 1);
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 500);
    EXPECT_FLOAT_EQ(ui->hpPlayer->FillAmount(), 0.5f);
    EXPECT_TRUE(HasText("+50% HP"));
    EXPECT_TRUE(GameData::isUseRevive);
    EXPECT_FALSE(controller->IsPaused());
    EXPECT_EQ(stage->resets, 1);
    EXPECT_FALSE(stage->greyScale);
    EXPECT_TRUE(rambo.isImmortal);
    EXPECT_TRUE(rambo.effectImmortal->ActiveSelf());

    // Immortal for 3 s, blinking: hits are blocked.
    rambo.TakeDamage(AttackData(&enemy, 300));
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 500);
    EXPECT_TRUE(HasText("BLOCK"));
    // A single frame shows only one of the two blink values, so both are collected over the whole
    // span.
    bool dimmed = false, lit = false;
    for (int i = 0; i < 170; ++i) {  // 2.83 s
        Frames(1);
        dimmed |= Alpha() == Rambo::kImmortalBlinkAlpha;
        lit |= Alpha() == 1;
    }
    EXPECT_TRUE(dimmed && lit);
    EXPECT_TRUE(rambo.isImmortal);
    // 185 frames after the revive, or 3.08 s, the protection has run out.
    Frames(15);
    EXPECT_FALSE(rambo.isImmortal);
    EXPECT_FALSE(rambo.effectImmortal->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1);

    // The one revive is used up, so this death posts a lost game without a second offer.
    rambo.TakeDamage(AttackData(&enemy, 5000));
    ASSERT_TRUE(RunUntil([&] { return Posted(EventID::GameEnd) == 1; }, 120));
    EXPECT_EQ(Payloads<bool>(EventID::GameEnd), std::vector<bool>{false});
    EXPECT_EQ(stage->saveMeOffers.size(), 1u);
    EXPECT_EQ(Posted(EventID::PlayerDie), 2);
}

// Falling out of the world kills even an immortal hero; the revive puts him back where he last
// stood on the ground, not down where he fell.
TEST_F(RamboLifeTest, AFallOutOfTheWorldKillsAndTheReviveIsWhereHeLastStood) {
    Rambo& rambo = SpawnHero({3, 0.05f});
    const engine::Vec2 stood = Position();
    // Set directly, to show that the fall does not go through the blocking that stops ordinary
    // hits.
    rambo.isImmortal = true;
    const engine::Vec2 below{3, -30};
    // The transform and the physics body are moved together so that they agree on where the hero
    // is.
    rambo.transform().SetPosition(below);
    rambo.Rigid()->SetPosition(below);
    rambo.FallOutOfWorld();
    EXPECT_TRUE(rambo.isDead);
    EXPECT_EQ(Posted(EventID::PlayerDie), 1);
    ASSERT_TRUE(RunUntil([&] { return !stage->saveMeOffers.empty(); }, 120));
    Post<EventID::ReviveByGem>();
    EXPECT_FALSE(rambo.isDead);
    EXPECT_NEAR(Position().x, stood.x, 0.05f);
    EXPECT_NEAR(Position().y, stood.y, 0.05f);
    // Half a second is long enough for him to drop visibly if he had been put back without ground
    // under him.
    Frames(30);
    EXPECT_NEAR(Position().y, stood.y, 0.1f) << "on the ground again";
}

TEST_F(RamboLifeTest, ReviveByAdsGivesThirtyPercentAndSaveMeProgressIsZeroOnAPointStage) {
    // With both ends at the same point the stage has no length to divide by, and the progress must
    // come out as 0.
    stage->spawn = stage->end = {5, 0};
    Rambo& rambo = SpawnHero();
    rambo.TakeDamage(10000.0f);
    ASSERT_TRUE(RunUntil([&] { return !stage->saveMeOffers.empty(); }, 120));
    EXPECT_FLOAT_EQ(stage->saveMeOffers[0], 0);
    Post<EventID::ReviveByAds>();
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 300);
    EXPECT_TRUE(HasText("+30% HP"));
}

TEST_F(RamboLifeTest, StunAndKnockBackFreezeTheControls) {
    Rambo& rambo = SpawnHero();
    rambo.GetStun(0.5f);
    Stick(1, 0);
    // 20 of the 30 frames of stun: the stick is held over, yet the hero stays put.
    Frames(20);
    EXPECT_TRUE(rambo.isStun);
    EXPECT_TRUE(rambo.effectStun->ActiveSelf());
    EXPECT_NEAR(Position().x, 0, 1e-3f);
    Frames(15);
    EXPECT_FALSE(rambo.isStun);
    EXPECT_FALSE(rambo.effectStun->ActiveSelf());
    // The stick is still held from before, so he moves off without new input once the stun is
    // over.
    Frames(10);
    EXPECT_GT(Position().x, 0.2f);

    Stick(0, 0);
    Frames(5);
    const float x = Position().x;
    rambo.FallBackward(0.6f);  // facing right: thrown to the left
    EXPECT_TRUE(rambo.isKnockBack);
    Frames(10);
    EXPECT_LT(Position().x, x - 0.1f);
    EXPECT_EQ(TrackName(0), rambo.fallBackward);
    // 40 frames in all, past the 36 that 0.6 s of knock-back last.
    Frames(30);
    EXPECT_FALSE(rambo.isKnockBack);
    EXPECT_EQ(TrackName(0), rambo.idle);
}

TEST_F(RamboLifeTest, CampaignBoostersEnterEveryStatRebuild) {
    unit_test::Assets()["Scriptable Object/Rambo/0/rambo_0_lv1"] =
        unit_test::StatsJson(10, 1000, 3.2f, 0, 20);
    // Chosen before the spawn, because the hero's stats are first built there.
    GameData::selectingBoosters.emplace();
    GameData::selectingBoosters->items = {BoosterType::Damage, BoosterType::Speed,
                                          BoosterType::Critical, BoosterType::CoinMagnet};
    Rambo& rambo = SpawnHero();
    // The Uzi in hand adds 3 damage and 5 % critical rate before the boosters' shares of the
    // current values; the speed share is of the character asset's.
    EXPECT_FLOAT_EQ(rambo.stats.Damage(), 14.3f);
    EXPECT_FLOAT_EQ(rambo.stats.MoveSpeed(), 3.52f);
    EXPECT_FLOAT_EQ(rambo.stats.CriticalRate(), 27.5f);
    EXPECT_TRUE(rambo.isDamageBuffed && rambo.isSpeedBuffed && rambo.isCriticalBuffed);
    EXPECT_TRUE(GameData::isAutoCollectCoin);

    // A slow is a share of the asset speed; the booster's share stays on top.
    rambo.AddModifier(ModifierData(StatsType::MoveSpeed, ModifierType::AddPercentBase, -0.5f));
    rambo.ReloadStats();
    // 3.2 - 1.6 + 0.32 = 1.92. Taking the booster's share of the slowed speed would give 1.76
    // instead.
    EXPECT_FLOAT_EQ(rambo.stats.MoveSpeed(), 1.92f);
    EXPECT_FLOAT_EQ(rambo.stats.Damage(), 14.3f);

    // The HP booster adds nothing to these stats, so a rebuild must drop the earlier shares and
    // flags and leave damage at 10 + 3.
    GameData::selectingBoosters->items = {BoosterType::Hp};
    rambo.ReloadStats();
    EXPECT_FLOAT_EQ(rambo.stats.Damage(), 13);
    EXPECT_FALSE(rambo.isDamageBuffed || rambo.isSpeedBuffed || rambo.isCriticalBuffed);
    EXPECT_FALSE(GameData::isAutoCollectCoin);
}

TEST_F(RamboLifeTest, KillsCountCombosAndTheirKinds) {
    Rambo& rambo = SpawnHero();
    // Makes a new enemy for each kill, since the previous one is dead. A failed ASSERT inside
    // leaves only the lambda, not the test.
    auto kill = [&](WeaponType weapon, int weaponId = -1) {
        TestUnit& enemy = Enemy();
        enemy.TakeDamage(AttackData(&rambo, 500, 0, false, weapon, weaponId));
        ASSERT_TRUE(enemy.isDead);
    };
    kill(WeaponType::NormalGun);
    kill(WeaponType::SpecialGun);
    kill(WeaponType::SpecialGun);
    kill(WeaponType::MeleeWeapon, framework::StaticValue::MELEE_WEAPON_ID_KNIFE);
    kill(WeaponType::SpecialGun);
    kill(WeaponType::Grenade);
    EXPECT_EQ(Payloads<int>(EventID::GetComboKill), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The knife kill breaks the run of special gun kills, so the third one in a row reads 1 again,
    // while the general combo above counts on.
    EXPECT_EQ(Payloads<int>(EventID::GetComboKillBySpecialGun), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Posted(EventID::KillEnemyBySpecialGun), 3);
    EXPECT_EQ(Posted(EventID::KillEnemyByKnife), 1);
    EXPECT_EQ(Posted(EventID::KillEnemyByGrenade), 1);

    // Not counted: bosses, units that are not enemies, deaths without a hit.
    TestUnit& boss = Enemy("Boss");
    boss.finalBoss = true;
    boss.TakeDamage(AttackData(&rambo, 500));
    TestUnit& crate = MakeUnit("Crate");
    crate.TakeDamage(AttackData(&rambo, 500));
    // A bare amount names no attacker, so the death cannot be credited to the hero.
    Enemy("Burnt").TakeDamage(500.0f);
    EXPECT_EQ(Posted(EventID::GetComboKill), 6);

    Post<EventID::TimeOutComboKill>();
    kill(WeaponType::SpecialGun);
    // Without the timeout the general combo would have gone on to 7.
    EXPECT_EQ(Payloads<int>(EventID::GetComboKill).back(), 1);
    EXPECT_EQ(Payloads<int>(EventID::GetComboKillBySpecialGun).back(), 1);
}

TEST_F(RamboLifeTest, WinningPosesThenEndsTheGame) {
    Rambo& rambo = SpawnHero();
    Post<EventID::FinishStage>(0.5f);
    EXPECT_TRUE(rambo.isImmortal);
    // 20 frames are 0.33 s, still inside the 0.5 s delay carried by the event.
    Frames(20);
    EXPECT_NE(TrackName(0), rambo.victory);
    ASSERT_TRUE(RunUntil([&] { return TrackName(0) == rambo.victory; }, 30));
    // The pose holds: the controls no longer move the hero.
    Stick(1, 0);
    // The bonus for not reviving is posted before the end of the game, and the next check makes
    // sure of that order.
    ASSERT_TRUE(RunUntil([&] { return Posted(EventID::CompleteStageWithoutReviving) == 1; }, 90));
    EXPECT_EQ(Posted(EventID::GameEnd), 0);
    ASSERT_TRUE(RunUntil([&] { return Posted(EventID::GameEnd) == 1; }, 40));
    EXPECT_EQ(Payloads<bool>(EventID::GameEnd), std::vector<bool>{true});
    EXPECT_NEAR(Position().x, 0, 1e-3f);
    Frames(120);  // the pose loops; the end is posted once
    EXPECT_EQ(Posted(EventID::GameEnd), 1);
}

// A boss killed while the hero lies knocked down: getting up must not cut the victory pose
// short, or the stage would never end.
TEST_F(RamboLifeTest, AKnockDownEndingDuringTheVictoryPoseKeepsItAndTheStageEnds) {
    Rambo& rambo = SpawnHero();
    // Lasts 90 frames, while the victory pose starts after about 30, so getting up falls in the
    // middle of the pose.
    rambo.FallBackward(1.5f);
    Post<EventID::FinishStage>(0.5f);
    ASSERT_TRUE(RunUntil([&] { return TrackName(0) == rambo.victory; }, 30));
    Frames(100);  // past the knock-down's end
    EXPECT_EQ(TrackName(0), rambo.victory);
    EXPECT_TRUE(RunUntil([&] { return Posted(EventID::GameEnd) == 1; }, 200));
}

class RamboSurvivalTest : public RamboLifeTest {
  protected:
    // gtest constructs the fixture before it calls SetUp, so the mode is already chosen when
    // set-up runs.
    RamboSurvivalTest() { mode = GameMode::Survival; }
};

TEST_F(RamboSurvivalTest, SupportBoostersLastOneWave) {
    Rambo& rambo = SpawnHero();
    struct Case {
        BoosterType type;
        float damage, speed;
    };
    // Damage 10 of the character and 3 of the Uzi.
    for (const Case& c :
         {Case{BoosterType::Damage, 14.95f, 3.2f}, Case{BoosterType::Speed, 13, 3.84f}}) {
        Post<EventID::UseSupportItemBooster>(c.type);
        EXPECT_EQ(GameData::survivalUsingBooster, c.type);
        EXPECT_FLOAT_EQ(rambo.stats.Damage(), c.damage);
        EXPECT_FLOAT_EQ(rambo.stats.MoveSpeed(), c.speed);
        // Ending the wave must remove the modifier itself and not just reset the numbers, or the
        // next case would start with the old booster still in the list.
        Post<EventID::CompleteWave>();
        EXPECT_EQ(GameData::survivalUsingBooster, BoosterType::None);
        EXPECT_FLOAT_EQ(rambo.stats.Damage(), 13);
        EXPECT_FLOAT_EQ(rambo.stats.MoveSpeed(), 3.2f);
        EXPECT_TRUE(rambo.Modifiers().empty());
    }
    // Dying in survival ends the run at once.
    rambo.TakeDamage(10000.0f);
    ASSERT_TRUE(RunUntil([&] { return Posted(EventID::GameEnd) == 1; }, 120));
    // Unlike the campaign, survival makes no revive offer, even on the first death.
    EXPECT_TRUE(stage->saveMeOffers.empty());
}

}  // namespace
