#include <gtest/gtest.h>

#include <cmath>

#include "data/gun_ids.h"
#include "engine/physics/shape_colliders.h"
#include "framework/static_value.h"
#include "rambo_test_support.h"
#include "weapons/base_gun.h"
#include "weapons/base_melee_weapon.h"

namespace {

using engine::Button;
using framework::EventID;
using rambo_test::RamboSceneTest;
using unit_test::TestUnit;

class RamboWeaponsTest : public RamboSceneTest {
  protected:
    // Shots fired over a number of frames while the attack stick is held fully right.
    int ShotsOver(int frames) {
        Aim(1, 0, true);
        int shots = 0;
        float last = hero->lastTimeShoot;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (hero->lastTimeShoot != last) ++shots, last = hero->lastTimeShoot;
        }
        return shots;
    }
    void StopAiming() {
        Aim(1, 0, false);
        Frames(2);
    }
    // An enemy standing right in front of the hero, registered like the stage's enemies.
    TestUnit& EnemyInReach(float dx = 0.6f) {
        TestUnit& enemy = MakeUnit("Enemy", 1, Position() + engine::Vec2{dx, 0});
        enemy.gameObject().SetTag(framework::StaticValue::TAG_ENEMY);
        auto& body = scene().CreateObject("Enemy Body", &enemy.transform());
        body.SetLayer(framework::GameLayers::BODY_ENEMY);
        body.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 1.4f}, engine::Vec2{0, 0.7f})
            .SetTrigger(true);
        controller->AddUnit(enemy.gameObject(), enemy);
        return enemy;
    }
    int GunsCarried() {
        int n = 0;
        for (BaseGun* gun : scene().FindObjectsOfType<BaseGun>(true))
            n += !gun->gameObject().IsDestroyPending() &&
                 gun->transform().IsChildOf(hero->groupWeapon->transform());
        return n;
    }
};

TEST_F(RamboWeaponsTest, EquipsTheSelectedWeaponsOnTheSkeleton) {
    Rambo& rambo = SpawnHero();
    ASSERT_NE(rambo.normalGun(), nullptr);
    EXPECT_EQ(rambo.normalGun()->id, GunId::Uzi);
    EXPECT_EQ(rambo.currentWeapon(), &rambo.normalGun()->gameObject());
    EXPECT_EQ(rambo.currentWeaponType, WeaponType::NormalGun);
    EXPECT_EQ(rambo.specialGun(), nullptr);
    ASSERT_NE(rambo.meleeWeapon(), nullptr);
    EXPECT_FALSE(rambo.meleeWeapon()->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(rambo.meleeAttackRate, 1 / 1.2f);  // the knife swings 1.2 times a second
    EXPECT_EQ(rambo.numberOfGrenade, 3);
    EXPECT_EQ(Text(ui->textNumberOfGrenade), "x3");
    EXPECT_TRUE(ui->buttonSwitchGun->isDisabled);  // no special gun
    EXPECT_FALSE(ui->buttonThrowGrenade->isDisabled);
    EXPECT_TRUE(ui->infinityAmmoSymbol->ActiveSelf());
    // The Uzi is a pistol: the hero holds it so.
    EXPECT_EQ(rambo.idle, rambo.idlePistol);
    EXPECT_EQ(TrackName(2), rambo.aimPistol);
    EXPECT_FLOAT_EQ(rambo.stats.AttackTimePerSecond(), 6);
    // The gun rides the gun bone.
    auto* skeleton = rambo.skeletonAnimation.Get();
    const engine::Vec2 bone = skeleton->BoneWorldPosition(*skeleton->GetSkeleton().FindBone("gun"));
    const engine::Vec2 gun = rambo.normalGun()->transform().Position();
    EXPECT_NEAR(gun.x, bone.x, 1e-3f);
    EXPECT_NEAR(gun.y, bone.y, 1e-3f);
}

TEST_F(RamboWeaponsTest, AMissingNormalGunFallsBackToTheFirstGun) {
    Profile().gunNormalId.Set(77);
    Rambo& rambo = SpawnHero();
    ASSERT_NE(rambo.normalGun(), nullptr);
    EXPECT_EQ(rambo.normalGun()->id, GunId::Uzi);
}

// The hero fires at its own rate: seconds between shots = 1 / (attacks per second of the hero
// and the gun in hand), checked on whole 1/60 s frames.
TEST_F(RamboWeaponsTest, ShootingCadenceFollowsTheGunsRate) {
    for (int gunId : {GunId::Uzi, GunId::M4, GunId::AWP}) {
        SCOPED_TRACE(gunId);
        Profile().gunNormalId.Set(gunId);
        if (hero) scene().Destroy(hero->gameObject());
        Frames(1);
        Rambo& rambo = SpawnHero();
        const float framesBetween = rambo.stats.AttackRate() * 60;
        const int shots = ShotsOver(240);
        EXPECT_GE(shots, static_cast<int>(240 / std::ceil(framesBetween)));
        EXPECT_LE(shots, static_cast<int>(240 / framesBetween) + 1);
        StopAiming();
    }
}

// Continuous and charged guns restart on a new press: holding the attack stick must press once.
TEST_F(RamboWeaponsTest, TheAttackStickPressesShootOnceAndReleasesOnce) {
    Rambo& rambo = SpawnHero();
    Aim(0.6f, 0.6f, true);  // aims, but not far enough to fire
    Frames(10);
    EXPECT_FALSE(rambo.isFiring);
    EXPECT_EQ(Posted(EventID::ClickButtonShoot), 0);

    const int shots = ShotsOver(60);
    EXPECT_TRUE(rambo.isFiring);
    EXPECT_GE(shots, 5);
    EXPECT_EQ(Payloads<bool>(EventID::ClickButtonShoot), std::vector<bool>{true});
    Aim(0.2f, 0, true);
    Frames(5);
    EXPECT_FALSE(rambo.isFiring);
    EXPECT_EQ(Payloads<bool>(EventID::ClickButtonShoot), (std::vector<bool>{true, false}));
}

TEST_F(RamboWeaponsTest, AutoFireShootsUntilToggledOff) {
    Rambo& rambo = SpawnHero();
    Post<EventID::ToggleAutoFire>();
    EXPECT_TRUE(GameData::isAutoFire);
    Frames(30);
    EXPECT_TRUE(rambo.isFiring);
    EXPECT_GT(rambo.lastTimeShoot, 0);
    Post<EventID::ToggleAutoFire>();
    const float last = rambo.lastTimeShoot;
    Frames(30);
    EXPECT_FALSE(rambo.isFiring);
    EXPECT_FLOAT_EQ(rambo.lastTimeShoot, last);
    EXPECT_FALSE(GameData::isAutoFire);
}

TEST_F(RamboWeaponsTest, LookingUpWhileFiringAddsOneCrossBurst) {
    Rambo& rambo = SpawnHero();
    Post<EventID::GetGunDrop>(GunId::Famas);  // a fast gun that counts its rounds
    BaseGun* famas = rambo.dropGun();
    ASSERT_NE(famas, nullptr);
    ASSERT_LE(rambo.stats.AttackRate(), Rambo::kCrossBurstMaxRate);
    ShotsOver(1);
    const int shotsBefore = 200 - famas->ammo;

    // Up on the movement stick: one burst of three, however long the stick stays up.
    int shots = 0;
    float last = rambo.lastTimeShoot;
    Stick(0, 1);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        if (rambo.lastTimeShoot != last) ++shots, last = rambo.lastTimeShoot;
    }
    EXPECT_TRUE(rambo.flagLookUp && rambo.flagSpawnCrossBullet);
    EXPECT_EQ(200 - famas->ammo, shotsBefore + shots + famas->numberCrossBullet);

    // A new look-up fires a new burst; looking up without firing does not.
    Stick(0, 0);
    Frames(2);
    EXPECT_FALSE(rambo.flagSpawnCrossBullet);
    StopAiming();
    const int ammo = famas->ammo;
    Stick(0, 1);
    Frames(5);
    EXPECT_EQ(famas->ammo, ammo);
}

TEST_F(RamboWeaponsTest, PickingTheSameGunTwiceRefillsItAndAnotherReplacesIt) {
    Rambo& rambo = SpawnHero();
    Post<EventID::GetGunDrop>(999);  // not in the gun table
    EXPECT_EQ(rambo.dropGun(), nullptr);

    Post<EventID::GetGunDrop>(GunId::Spread);
    BaseGun* spread = rambo.dropGun();
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(rambo.currentWeaponType, WeaponType::DropGun);
    EXPECT_EQ(rambo.currentWeapon(), &spread->gameObject());
    EXPECT_FALSE(rambo.isUsingNormalGun);
    EXPECT_EQ(spread->ammo, 150);
    EXPECT_FALSE(ui->buttonSwitchGun->isDisabled);
    EXPECT_EQ(Text(ui->textSpecialGunAmmo), "x150");
    EXPECT_EQ(rambo.idle, rambo.idleRifle);

    ShotsOver(60);
    StopAiming();
    EXPECT_LT(spread->ammo, 150);
    EXPECT_EQ(Text(ui->textSpecialGunAmmo), "x" + std::to_string(spread->ammo));

    Post<EventID::GetGunDrop>(GunId::Spread);
    EXPECT_EQ(rambo.dropGun(), spread);
    EXPECT_EQ(spread->ammo, 150);
    Frames(1);
    EXPECT_EQ(GunsCarried(), 2);  // the normal gun and one picked-up gun

    Post<EventID::GetGunDrop>(GunId::Famas);
    ASSERT_NE(rambo.dropGun(), nullptr);
    EXPECT_EQ(rambo.dropGun()->id, GunId::Famas);
    EXPECT_EQ(rambo.currentWeapon(), &rambo.dropGun()->gameObject());
    Frames(1);
    EXPECT_EQ(GunsCarried(), 2);

    // The switch button toggles between the normal gun and the picked-up one.
    Tap(Button::SwitchGun);
    Frames(2);
    EXPECT_EQ(rambo.currentWeaponType, WeaponType::NormalGun);
    EXPECT_TRUE(ui->infinityAmmoSymbol->ActiveSelf());
    Tap(Button::SwitchGun);
    Frames(2);
    EXPECT_EQ(rambo.currentWeaponType, WeaponType::DropGun);
}

TEST_F(RamboWeaponsTest, RunningDryGoesBackToTheNormalGunAndStoresNoAmmo) {
    Profile().gunSpecialId.Set(GunId::Famas);
    GameData::playerGuns->items[GunId::Famas] = {GunId::Famas, 1, 4, false};
    Rambo& rambo = SpawnHero();
    ASSERT_NE(rambo.specialGun(), nullptr);
    EXPECT_FALSE(ui->buttonSwitchGun->isDisabled);
    Tap(Button::SwitchGun);
    Frames(2);
    ASSERT_EQ(rambo.currentWeaponType, WeaponType::SpecialGun);
    EXPECT_EQ(Text(ui->textSpecialGunAmmo), "x4");

    // Four rounds make four shots; the next pull finds none and the normal gun comes back.
    ShotsOver(90);
    EXPECT_EQ(rambo.specialGun()->ammo, 0);
    EXPECT_EQ(rambo.currentWeaponType, WeaponType::NormalGun);
    EXPECT_TRUE(rambo.isUsingNormalGun);
    StopAiming();

    scene().Destroy(rambo.gameObject());
    Frames(1);
    EXPECT_EQ(GameData::playerGuns->GetGunAmmo(GunId::Famas), 0);
}

TEST_F(RamboWeaponsTest, ADryPickedUpGunIsDropped) {
    Rambo& rambo = SpawnHero();
    Post<EventID::GetGunDrop>(GunId::Famas);
    ASSERT_NE(rambo.dropGun(), nullptr);
    rambo.dropGun()->ammo = 2;
    ShotsOver(60);
    EXPECT_EQ(rambo.dropGun(), nullptr);
    EXPECT_EQ(rambo.currentWeaponType, WeaponType::NormalGun);
    EXPECT_TRUE(ui->buttonSwitchGun->isDisabled);
    Frames(1);
    EXPECT_EQ(GunsCarried(), 1);
}

TEST_F(RamboWeaponsTest, NoSpecialGunStoresNothing) {
    GameData::playerGuns->items[GunId::Famas] = {GunId::Famas, 1, 7, false};
    Rambo& rambo = SpawnHero();
    scene().Destroy(rambo.gameObject());
    Frames(1);
    EXPECT_EQ(GameData::playerGuns->GetGunAmmo(GunId::Famas), 7);
}

TEST_F(RamboWeaponsTest, MeleeTakesOverNearEnemiesAndHitsOnTheStrike) {
    Rambo& rambo = SpawnHero();
    TestUnit& enemy = EnemyInReach();
    Frames(2);
    ASSERT_EQ(rambo.nearbyEnemies().size(), 1u);
    const float hp = enemy.stats.HP();

    Aim(1, 0, true);
    Frames(2);
    EXPECT_EQ(rambo.currentWeaponType, WeaponType::MeleeWeapon);
    EXPECT_TRUE(rambo.flagMeleeAttack);
    EXPECT_EQ(TrackName(1), rambo.knife);
    EXPECT_TRUE(rambo.meleeWeapon()->gameObject().ActiveSelf());
    EXPECT_FALSE(rambo.normalGun()->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(enemy.stats.HP(), hp);  // the blow lands with the animation's strike

    ASSERT_TRUE(RunUntil([&] { return enemy.stats.HP() < hp; }, 30));
    EXPECT_TRUE(rambo.flagMeleeAttack);
    // The knife's 30 on top of the hero's 10, or half as much again on a critical hit.
    EXPECT_TRUE(enemy.stats.HP() == hp - 40 || enemy.stats.HP() == hp - 60) << enemy.stats.HP();
    ASSERT_TRUE(RunUntil([&] { return !rambo.flagMeleeAttack; }, 30));
    EXPECT_EQ(rambo.currentWeaponType, WeaponType::NormalGun);
    EXPECT_EQ(rambo.currentWeapon(), &rambo.normalGun()->gameObject());
    EXPECT_FALSE(rambo.meleeWeapon()->gameObject().ActiveSelf());
}

TEST_F(RamboWeaponsTest, TheSwingHitsThoseInReachWhenItStarted) {
    unit_test::Assets()["Test/unit_lv1"] = unit_test::StatsJson(10, 1000, 3);
    Rambo& rambo = SpawnHero();
    TestUnit& enemy = EnemyInReach();
    Frames(2);
    Aim(1, 0, true);
    Frames(2);
    ASSERT_TRUE(rambo.flagMeleeAttack);
    // It steps back out of reach before the strike: it was in reach when the swing began.
    enemy.transform().SetPosition(Position() + engine::Vec2{5, 0});
    TestUnit& late = EnemyInReach(0.4f);
    ASSERT_TRUE(RunUntil([&] { return !rambo.flagMeleeAttack; }, 40));
    EXPECT_LT(enemy.stats.HP(), 1000);
    EXPECT_FLOAT_EQ(late.stats.HP(), 1000);
}

TEST_F(RamboWeaponsTest, GrenadesCoolDownAndTheLastOneDisablesTheButton) {
    GameData::playerGrenades->items[framework::StaticValue::GRENADE_ID_F1].quantity = 2;
    Rambo& rambo = SpawnHero();
    Tap(Button::Grenade);
    Frames(2);
    EXPECT_TRUE(rambo.flagThrowGrenade);
    EXPECT_EQ(TrackName(1), rambo.throwGrenade);
    EXPECT_EQ(Posted(EventID::UseGrenade), 1);
    ASSERT_TRUE(RunUntil([&] { return rambo.numberOfGrenade == 1; }, 30));
    EXPECT_TRUE(rambo.isCooldownGrenade);
    EXPECT_TRUE(ui->buttonThrowGrenade->isDisabled);
    EXPECT_TRUE(ui->textCooldownGrenade->gameObject().ActiveSelf());
    EXPECT_EQ(Text(ui->textNumberOfGrenade), "x1");
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(framework::StaticValue::GRENADE_ID_F1), 1);

    // Pressing during the cooldown throws nothing; the F1 cools down for 3 s.
    ASSERT_TRUE(RunUntil([&] { return !rambo.flagThrowGrenade; }, 60));
    rambo.TryThrowGrenade();
    EXPECT_FALSE(rambo.flagThrowGrenade);
    Frames(60);
    EXPECT_TRUE(rambo.isCooldownGrenade);
    const std::string shown = Text(ui->textCooldownGrenade);
    ASSERT_TRUE(RunUntil([&] { return !rambo.isCooldownGrenade; }, 200));
    EXPECT_NE(shown, Text(ui->textCooldownGrenade));
    EXPECT_FALSE(ui->buttonThrowGrenade->isDisabled);
    EXPECT_FALSE(ui->textCooldownGrenade->gameObject().ActiveSelf());

    // The last grenade starts no cooldown and disables the button.
    Tap(Button::Grenade);
    ASSERT_TRUE(RunUntil([&] { return rambo.numberOfGrenade == 0; }, 40));
    EXPECT_FALSE(rambo.isCooldownGrenade);
    EXPECT_TRUE(ui->buttonThrowGrenade->isDisabled);
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(framework::StaticValue::GRENADE_ID_F1), 0);
    Frames(40);
    rambo.TryThrowGrenade();
    EXPECT_FALSE(rambo.flagThrowGrenade);

    // Support grenades re-arm the button.
    Post<EventID::UseSupportItemGrenade>(10);
    EXPECT_EQ(rambo.numberOfGrenade, 10);
    EXPECT_FALSE(ui->buttonThrowGrenade->isDisabled);
    EXPECT_EQ(Text(ui->textNumberOfGrenade), "x10");
}

}  // namespace
