// The hero with the special guns: each one equipped through the player's record or picked up
// fires at an enemy through the real controls, the HUD counts its rounds, the beam follows the
// fire button across gun switches, and leaving the stage stores the rounds left.
#include <gtest/gtest.h>

#include "data/gun_ids.h"
#include "engine/physics/shape_colliders.h"
#include "framework/static_value.h"
#include "rambo_test_support.h"
#include "weapons/gun_tesla.h"

namespace {

using engine::Button;
using framework::EventID;
using rambo_test::RamboSceneTest;
using unit_test::TestUnit;

// Both looping tests run their whole scenario once per id here, so a gun added to the list must
// hurt an enemy 2.6 units away within 90 frames and spend some, but not all, of 50 rounds doing
// so.
constexpr int kSpecialGuns[] = {GunId::RocketChaser, GunId::Laser, GunId::Split,
                                GunId::FireBall,     GunId::Tesla, GunId::KamePower,
                                GunId::Flame};

class RamboSpecialGunsTest : public RamboSceneTest {
  protected:
    // An enemy standing ahead of the hero at body height, registered like the stage's enemies.
    TestUnit& EnemyAhead(float dx) {
        // The position is measured from the hero, so SpawnHero must have run before this is
        // called.
        TestUnit& enemy = MakeUnit("Enemy", 2, Position() + engine::Vec2{dx, 0});
        enemy.gameObject().SetTag(framework::StaticValue::TAG_ENEMY);
        auto& body = scene().CreateObject("Enemy Body", &enemy.transform());
        body.SetLayer(framework::GameLayers::BODY_ENEMY);
        // The box is 1.6 high and offset by 0.8, so it spans from the enemy's origin at its feet
        // up to 1.6.
        body.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.6f, 1.6f}, engine::Vec2{0, 0.8f})
            .SetTrigger(true);
        controller->AddUnit(enemy.gameObject(), enemy);
        return enemy;
    }
    void Fire(int frames) {
        Aim(1, 0, true);
        Frames(frames);
        Aim(1, 0, false);
        // Two more frames let the release take effect before the caller reads ammo, HUD text or
        // the weapon in hand.
        Frames(2);
    }
};

TEST_F(RamboSpecialGunsTest, EveryEquippedSpecialGunFiresAndLeavingStoresItsRoundsLeft) {
    for (int id : kSpecialGuns) {
        SCOPED_TRACE(id);
        Profile().gunSpecialId.Set(id);
        // The selected id and its record are written before the hero is spawned, because the
        // special gun is expected to be in place as soon as SpawnHero returns.
        GameData::playerGuns->items[id] = {id, 1, 50, false};
        Rambo& rambo = SpawnHero();
        ASSERT_NE(rambo.specialGun(), nullptr);
        EXPECT_EQ(rambo.specialGun()->id, id);
        TestUnit& enemy = EnemyAhead(2.6f);
        Tap(Button::SwitchGun);
        Frames(2);
        ASSERT_EQ(rambo.currentWeaponType, WeaponType::SpecialGun);
        EXPECT_EQ(Text(ui->textSpecialGunAmmo), "x50");

        Fire(90);
        // The count is copied now because the gun goes away with the hero, while the stored record
        // is compared with it after that.
        const int left = rambo.specialGun()->ammo;
        EXPECT_LT(enemy.stats.HP(), enemy.stats.MaxHp()) << "it hit the enemy";
        EXPECT_LT(left, 50);
        // A remainder strictly between 0 and 50 shows that the stored value came from this firing,
        // not from the starting record or an empty gun.
        EXPECT_GT(left, 0);
        EXPECT_EQ(Text(ui->textSpecialGunAmmo), "x" + std::to_string(left));

        scene().Destroy(rambo.gameObject());
        scene().Destroy(enemy.gameObject());
        Frames(1);
        EXPECT_EQ(GameData::playerGuns->GetGunAmmo(id), left);
    }
}

TEST_F(RamboSpecialGunsTest, EveryPickedUpSpecialGunFiresUntilDryThenTheNormalGunReturns) {
    for (int id : kSpecialGuns) {
        SCOPED_TRACE(id);
        Rambo& rambo = SpawnHero();
        TestUnit& enemy = EnemyAhead(2.6f);
        Post<EventID::GetGunDrop>(id);
        ASSERT_NE(rambo.dropGun(), nullptr);
        ASSERT_EQ(rambo.dropGun()->id, id);
        EXPECT_EQ(rambo.dropGun()->ammo, rambo.dropGun()->baseStats->Ammo());
        // Cutting the full load to two rounds lets even a slow gun run dry within the 200 frames
        // of fire.
        rambo.dropGun()->ammo = 2;
        Fire(200);
        EXPECT_LT(enemy.stats.HP(), enemy.stats.MaxHp());
        EXPECT_EQ(rambo.dropGun(), nullptr) << "dropped once dry";
        EXPECT_EQ(rambo.currentWeaponType, WeaponType::NormalGun);
        scene().Destroy(rambo.gameObject());
        scene().Destroy(enemy.gameObject());
        Frames(1);
    }
}

TEST_F(RamboSpecialGunsTest, TheTeslaBeamFollowsTheFireButtonAcrossGunSwitches) {
    Profile().gunSpecialId.Set(GunId::Tesla);
    GameData::playerGuns->items[GunId::Tesla] = {GunId::Tesla, 1, 100, false};
    Rambo& rambo = SpawnHero();
    auto* tesla = dynamic_cast<GunTesla*>(rambo.specialGun());
    ASSERT_NE(tesla, nullptr);
    // Fire stays held from here until the end of the test, so each change of the beam below comes
    // from a gun switch and not from a new press.
    Aim(1, 0, true);
    Frames(5);
    EXPECT_FALSE(tesla->IsBeamOn());
    Tap(Button::SwitchGun);  // to the Tesla while fire is held: on at once
    Frames(2);
    EXPECT_TRUE(tesla->IsBeamOn());
    EXPECT_TRUE(tesla->tesla->gameObject().ActiveInHierarchy());
    Tap(Button::SwitchGun);  // away: off
    Frames(2);
    EXPECT_FALSE(tesla->IsBeamOn());
    EXPECT_FALSE(tesla->tesla->gameObject().ActiveInHierarchy());
    Aim(1, 0, false);
    Frames(2);
}

}  // namespace
