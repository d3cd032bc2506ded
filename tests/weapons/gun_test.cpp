// Guns on a headless "GamePlay" scene: cadence, shot patterns, the cross burst, ammunition, the
// casing sound and bullet pooling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "engine/input/input.h"
#include "weapon_test_support.h"
#include "weapons/base_muzzle.h"
#include "weapons/shoot_handler.h"

namespace weapons_test {
namespace {

using framework::PoolKind;

// Gives degrees in the range -180 to 180, counter-clockwise from +x, so {0, 1} yields 90 and {-1,
// 0} yields 180.
float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * engine::kRad2Deg;
}

class GunTest : public WeaponSceneTest {
  protected:
    // Pulls the trigger every frame for `frames` frames; returns the up-axis offset of each
    // bullet at the moment it left the fire point.
    std::vector<float> FireEveryFrame(BaseGun& gun, PoolKind kind, int frames, int& shots) {
        std::vector<float> offsets;
        const Vec2 muzzle = gun.firePoint->transform().Position();
        for (int f = 0; f < frames; ++f) {
            // The trigger is pulled on each frame, but the gun's own rate decides which pulls
            // become shots.
            if (gun.PullTrigger(Hit(1), gun.attackTimePerSecond)) {
                // Adds to the caller's count without resetting it, so a test may run two bursts
                // through one counter.
                ++shots;
                // A bullet fired this frame still has the muzzle's x, while older ones have flown
                // on along x. The match on x therefore keeps each bullet from being recorded
                // twice, and holds for a shooter that stays put and fires sideways.
                for (BaseBullet* b : Bullets(kind))
                    if (std::abs(b->transform().Position().x - muzzle.x) < 1e-4f)
                        offsets.push_back(b->transform().Position().y - muzzle.y);
            }
            // Time moves on after the offsets are read; stepping first would carry the new bullets
            // off the muzzle and they would be missed.
            Frames(1);
        }
        return offsets;
    }
};

TEST_F(GunTest, ShotsFollowTheRateAndOnlyJitteringGunsLeaveTheFireLine) {
    struct Case {
        int id;
        PoolKind kind;
        float rate;
        bool jitter;
    };
    for (const Case& c : {Case{GunId::Uzi, PoolKind::BulletUzi, 6, true},
                          Case{GunId::ScarH, PoolKind::BulletScarH, 3.5f, false}}) {
        SCOPED_TRACE(c.id);
        BaseGun& gun = Gun(c.id);
        ASSERT_FLOAT_EQ(gun.attackTimePerSecond, c.rate);
        int shots = 0;
        const auto offsets = FireEveryFrame(gun, c.kind, 120, shots);
        // At 60 frames a second, 120 frames are 2 s: 6 per second gives 12 shots and 3.5 per
        // second gives 7. The first pull fires at once, so a partial last interval also counts,
        // hence the rounding up.
        EXPECT_EQ(shots, static_cast<int>(std::ceil(2 * c.rate)));  // two seconds of trigger
        // One offset per shot shows that each shot released a single bullet and that none was
        // counted again on a later frame.
        ASSERT_EQ(offsets.size(), static_cast<size_t>(shots));
        const auto [lo, hi] = std::minmax_element(offsets.begin(), offsets.end());
        EXPECT_GE(*lo, -BaseGun::kJitter - 1e-5f);
        EXPECT_LE(*hi, BaseGun::kJitter + 1e-5f);
        // The bounds above would also hold for a gun without jitter, so the spread between lowest
        // and highest offset is what tells the two kinds apart.
        if (c.jitter)
            EXPECT_GT(*hi - *lo, 0.05f);
        else
            EXPECT_FLOAT_EQ(*hi - *lo, 0);
        gun.gameObject().SetActive(false);
    }
}

TEST_F(GunTest, AShotSoundsAndFlashesTheMuzzleForATenthOfASecond) {
    BaseGun& gun = Gun(GunId::M4);
    // Attack is called directly, so the trigger's rate limit plays no part in this test.
    gun.Attack(Hit(1));
    EXPECT_EQ(Plays("sfx_gun_m4"), 1);
    EXPECT_TRUE(gun.bulletTrash->IsPlaying()) << "casings fly";
    ASSERT_TRUE(gun.muzzle);
    BaseMuzzle* flash = gun.muzzle.Get();
    EXPECT_TRUE(flash->gameObject().ActiveInHierarchy());
    EXPECT_EQ(flash->transform().Position(), gun.muzzlePoint->transform().Position());
    Frames(5);  // 0.083 s
    EXPECT_TRUE(flash->gameObject().ActiveInHierarchy());
    // Seven frames in all are about 0.117 s, just past the tenth of a second that the five frames
    // before stayed under.
    Frames(2);
    EXPECT_FALSE(flash->gameObject().ActiveInHierarchy());
    gun.Attack(Hit(1));
    EXPECT_EQ(gun.muzzle.Get(), flash) << "one flash per gun, reused";
    EXPECT_TRUE(flash->gameObject().ActiveInHierarchy());
}

TEST_F(GunTest, SpreadFansFiveBulletsAndMirrorsWithTheShooter) {
    BaseGun& gun = Gun(GunId::Spread);
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        shooterObject->transform().SetLocalScale({facing, 1});
        gun.Attack(Hit(1));
        std::vector<float> angles;
        for (BaseBullet* b : Bullets(PoolKind::BulletSpread)) {
            const Vec2 dir = b->transform().Right();
            // Multiplying x by the facing undoes the mirror. A bullet flying left at 160 degrees
            // has a negative x; flipped, it reads as 20 degrees, so one expected list serves both
            // facings.
            angles.push_back(AngleOf({dir.x * facing, dir.y}));  // as seen facing right
        }
        // The pool's order need not be the fan's order, so the angles are sorted before they are
        // compared by index.
        std::sort(angles.begin(), angles.end());
        ASSERT_EQ(angles.size(), 5u);
        const float expected[] = {-20, -10, 0, 10, 20};
        for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f);
        // Bullets lists active bullets, so the first facing's five must be put away or the second
        // pass would count ten.
        for (BaseBullet* b : Bullets(PoolKind::BulletSpread)) b->Deactive();
    }
}

TEST_F(GunTest, CrossBurstLeavesAtEvenStepsFromTheAimPoint) {
    BaseGun& gun = Gun(GunId::Uzi);
    auto& aim = scene().CreateObject("Cross Aim");
    // The aim point lies away from the gun and is turned by 30 degrees, so bullets that took their
    // place or angle from the fire point would fail the checks below.
    aim.transform().SetPosition({1, 2});
    aim.transform().SetRotation(30);
    gun.ReleaseCrossBullets(Hit(1), aim.transform(), true);
    std::vector<float> angles;
    for (BaseBullet* b : Bullets(PoolKind::BulletUzi)) {
        EXPECT_LT(Vec2::Distance(b->transform().Position(), {1, 2}), 1e-4f);
        // The bullets hang under their pool's group and not under the aim object, so later
        // movement of the aim does not drag them along.
        EXPECT_EQ(b->transform().Parent(),
                  &framework::PoolingController::Instance()->GroupFor(PoolKind::BulletUzi));
        angles.push_back(AngleOf(b->transform().Right()));
    }
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), 3u);
    // The fan starts at the aim's own angle and grows by 22.5 degrees: 30, 30 + 22.5 = 52.5, 30 +
    // 45 = 75.
    EXPECT_NEAR(angles[0], 30, 1e-3f);
    EXPECT_NEAR(angles[1], 52.5f, 1e-3f);
    EXPECT_NEAR(angles[2], 75, 1e-3f);
    EXPECT_TRUE(gun.muzzle->gameObject().ActiveInHierarchy());
}

class AmmoTest : public GunTest {
  protected:
    void SetUp() override {
        GunTest::SetUp();
        // The gun table is loaded after the base scene is up and before a test body creates its
        // guns.
        GameData::staticGunData.emplace(
            RequireJsonResource<_StaticGunData::Items>("JSON/Static Data/static_gun_data"));
    }
};

TEST_F(AmmoTest, ASpecialGunWithNRoundsFiresNShotsThenReportsOutOfAmmo) {
    BaseGun& famas = Gun(GunId::Famas);
    ASSERT_FALSE(famas.isInfinityAmmo);
    EXPECT_TRUE(Gun(GunId::Uzi).isInfinityAmmo);
    famas.ammo = 5;
    int released = 0;
    // No frame passes between the pulls, so earlier bullets are still live: after pull 2 there are
    // 2 bullets, 3 rounds and the text "x3".
    for (int pull = 1; pull <= 5; ++pull) {
        famas.Attack(Hit(1));
        released = static_cast<int>(Bullets(PoolKind::BulletFamas).size());
        EXPECT_EQ(released, pull);
        EXPECT_EQ(famas.ammo, 5 - pull);
        EXPECT_EQ(Text(ui->textSpecialGunAmmo), "x" + std::to_string(5 - pull));
    }
    // Spending the last round is not reported; the event belongs to an attempt made with nothing
    // left.
    EXPECT_EQ(Count(framework::EventID::OutOfAmmo), 0);
    famas.Attack(Hit(1));
    EXPECT_EQ(Count(framework::EventID::OutOfAmmo), 1);
    // Each further attempt reports again, while the ammunition stays at 0 and no bullet is added.
    famas.Attack(Hit(1));
    EXPECT_EQ(Count(framework::EventID::OutOfAmmo), 2);
    EXPECT_EQ(famas.ammo, 0);
    EXPECT_EQ(Bullets(PoolKind::BulletFamas).size(), 5u);
}

TEST_F(AmmoTest, CrossBurstNeedsAllItsRoundsAndGunsWithoutOneOnlySpendThem) {
    struct Case {
        int id;
        PoolKind kind;
        int ammo;
        int ammoAfter;
        size_t bullets;
        int outOfAmmo;
    };
    // The burst costs three rounds. With 4 it fires and leaves 1; with 2 it is refused whole,
    // keeping both rounds and raising no event; with 0 it reports out of ammo. The spread gun pays
    // 7 - 3 = 4 but releases no bullets.
    for (const Case& c : {Case{GunId::Famas, PoolKind::BulletFamas, 4, 1, 3, 0},
                          Case{GunId::Famas, PoolKind::BulletFamas, 2, 2, 0, 0},
                          Case{GunId::Famas, PoolKind::BulletFamas, 0, 0, 0, 1},
                          Case{GunId::Spread, PoolKind::BulletSpread, 7, 4, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.id << " with " << c.ammo);
        // Events pile up in the fixture, so they are cleared to count each case by itself.
        events.clear();
        BaseGun& gun = Gun(c.id);
        gun.ammo = c.ammo;
        gun.ReleaseCrossBullets(Hit(1), gun.firePoint->transform(), true);
        EXPECT_EQ(gun.ammo, c.ammoAfter);
        EXPECT_EQ(Bullets(c.kind).size(), c.bullets);
        EXPECT_EQ(Count(framework::EventID::OutOfAmmo), c.outOfAmmo);
        for (BaseBullet* b : Bullets(c.kind)) b->Deactive();
        gun.gameObject().SetActive(false);
    }
}

TEST_F(GunTest, EveryBulletOfAShotCarriesItsOwnCopyOfTheHit) {
    BaseGun& gun = Gun(GunId::Spread);
    gun.Attack(Hit(40));
    auto bullets = Bullets(PoolKind::BulletSpread);
    ASSERT_EQ(bullets.size(), 5u);
    // If the bullets shared one hit, this write would show up in the other four, which must still
    // read 40.
    bullets[0]->attackData.damage = 1;
    for (size_t i = 1; i < bullets.size(); ++i) EXPECT_FLOAT_EQ(bullets[i]->attackData.damage, 40);
}

TEST_F(GunTest, ReleasingTheTriggerDropsCasingsOnlyWithAutoFireOff) {
    BaseGun& gun = Gun(GunId::Uzi);
    ui->Shoot(true);
    ui->Shoot(false);
    EXPECT_EQ(Plays(SV::SOUND_SFX_CARTOUCHE), 1);
    // The button's drawable is the switch here: swapping the sprite is enough to turn auto fire
    // on. The play count is cumulative, so staying at 1 means this release was silent.
    ui->btnAutoFire->SetDrawable(ui->sprAutoFireOn);
    ui->Shoot(false);
    EXPECT_EQ(Plays(SV::SOUND_SFX_CARTOUCHE), 1);
    // Auto fire goes back off first, so the inactive gun is the one remaining reason for silence.
    ui->btnAutoFire->SetDrawable(ui->sprAutoFireOff);
    gun.gameObject().SetActive(false);  // a gun not in hand stays silent
    ui->Shoot(false);
    EXPECT_EQ(Plays(SV::SOUND_SFX_CARTOUCHE), 1);
}

TEST_F(GunTest, BulletsAreReusedFromTheirPoolAfterWarmUp) {
    BaseGun& gun = Gun(GunId::Uzi);
    auto& group = framework::PoolingController::Instance()->GroupFor(PoolKind::BulletUzi);
    int shots = 0;
    FireEveryFrame(gun, PoolKind::BulletUzi, 120, shots);
    // The child count takes in resting bullets as well as flying ones, so it is the number built
    // so far.
    const int built = group.ChildCount();
    EXPECT_GT(built, 0);
    // Ten more seconds at 6 shots a second bring about 60 further shots; a pool that failed to
    // reuse would grow by as many.
    FireEveryFrame(gun, PoolKind::BulletUzi, 600, shots);
    EXPECT_EQ(group.ChildCount(), built) << "after " << shots << " shots";
    // The warm-up alone fires 12 shots, so fewer than 12 built means some bullets were already
    // reused during it.
    EXPECT_LT(built, 12);
}

TEST_F(GunTest, TheTeslaMiniStunsWithItsAssetsChance) {
    const std::string asset = GunStatsPath(GunId::TeslaMini, 1);
    // Chances of 0 and 100 take the luck out of the roll, so four shots are enough for a firm
    // result.
    for (float chance : {0.0f, 100.0f}) {
        SCOPED_TRACE(chance);
        // This is a copy, so the edits leave the loaded asset as it was. The copy is then served
        // under the same path, which must happen before the gun is created and reads its stats.
        auto stats = *engine::resources().LoadJson(asset);
        stats["_stunChance"] = chance;
        stats["_stunDuration"] = 1.5;
        unit_test::Assets()[asset] = stats;
        BaseGun& gun = Gun(GunId::TeslaMini);
        for (int shot = 0; shot < 4; ++shot) gun.Attack(Hit(5));
        const auto bullets = Bullets(PoolKind::BulletTeslaMini);
        ASSERT_EQ(bullets.size(), 4u);
        for (const BaseBullet* b : bullets) {
            ASSERT_EQ(b->attackData.debuffs.size(), chance > 0 ? 1u : 0u);
            if (chance > 0) {
                EXPECT_EQ(b->attackData.debuffs[0].type, DebuffType::Stun);
                EXPECT_FLOAT_EQ(b->attackData.debuffs[0].duration, 1.5f);
            }
        }
        for (BaseBullet* b : bullets) b->Deactive();
        gun.gameObject().SetActive(false);
    }
    // Removes the altered stats so that they are not served under this path afterwards.
    unit_test::Assets().erase(asset);
}

TEST_F(GunTest, TheShootHandlerFollowsTheAttackStick) {
    auto& input = engine.AddModule<engine::Input>();
    auto& handler = scene().CreateObject("Shoot Handler").AddComponent<ShootHandler>();
    EXPECT_EQ(ShootHandler::instance.Get(), &handler);
    input.Scripted().SetAttackHeld(true);
    // A frame must pass after each change of the stick before the handler's state is checked.
    Frames(1);
    EXPECT_TRUE(handler.pressed);
    input.Scripted().SetAttackHeld(false);
    Frames(1);
    EXPECT_FALSE(handler.pressed);
}

}  // namespace
}  // namespace weapons_test
