// The weapon content: every gun, grenade and melee weapon the static tables list has its picture,
// every template builds its weapon or bullet at level 1 from the shipped assets, and every
// picture a template shows exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "engine/render/art_library.h"
#include "engine/render/sprite_renderer.h"
#include "weapon_test_support.h"
#include "weapons/base_grenade.h"
#include "weapons/base_melee_weapon.h"
#include "weapons/base_muzzle.h"
#include "weapons/gun_table.h"

namespace weapons_test {
namespace {

// Adds an art library over the repository's resources directory to the weapon scene, so the tests
// can look pictures up by path as well as build the templates.
class WeaponContentTest : public WeaponSceneTest {
  protected:
    void SetUp() override {
        // The base set-up comes first: it serves the shipped stats, registers the weapon templates
        // and creates the shooter that Gun() hands to each gun.
        WeaponSceneTest::SetUp();
        art = &engine.AddModule<engine::ArtLibrary>(std::filesystem::path(BRINDLE_SOURCE_DIR) /
                                                    "resources");
    }
    // Every sprite renderer under the object shows a picture.
    void ExpectPictures(const engine::GameObject& object) {
        // A missing picture is reported with its object's name and the loop goes on, so one run
        // lists them all. An object without sprite renderers passes.
        for (const auto* renderer : object.GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_NE(renderer->sprite, nullptr) << renderer->gameObject().Name();
    }
    engine::ArtLibrary* art = nullptr;
};

TEST_F(WeaponContentTest, EveryWeaponOfTheTablesHasItsPicture) {
    const auto guns =
        RequireJsonResource<_StaticGunData::Items>("JSON/Static Data/static_gun_data");
    const auto grenades =
        RequireJsonResource<_StaticGrenadeData::Items>("JSON/Static Data/static_grenade_data");
    const auto melee = RequireJsonResource<_StaticMeleeWeaponData::Items>(
        "JSON/Static Data/static_melee_weapon_data");
    // Equal sizes, together with the lookup of each table id below, also catch a gun listed in
    // GunInfos but absent from the static table.
    EXPECT_EQ(guns.size(), GunInfos().size());
    for (const auto& [id, gun] : guns) {
        EXPECT_NE(FindGunInfo(id), nullptr) << id;
        EXPECT_NE(art->Load(SV::PATH_SPRITE_GUN + std::to_string(id)), nullptr) << id;
    }
    for (const auto& [id, grenade] : grenades)
        EXPECT_NE(art->Load(SV::PATH_SPRITE_GRENADE + std::to_string(id)), nullptr) << id;
    for (const auto& [id, weapon] : melee)
        EXPECT_NE(art->Load(SV::PATH_SPRITE_MELEE_WEAPON + std::to_string(id)), nullptr) << id;
}

TEST(GunDrops, EachGunDropNamesTheGunOfItsKind) {
    // Walks the enumerators by number from 0, so a gap in the values up to GunFlame stops the test
    // at the name check.
    for (int value = 0; value <= static_cast<int>(ItemDropType::GunFlame); ++value) {
        const auto type = static_cast<ItemDropType>(value);
        const auto name = engine::EnumName(type);
        ASSERT_TRUE(name);
        SCOPED_TRACE(*name);
        const auto id = GunIdOf(type);
        // Kinds declared before GunSpread must map to no gun. From GunSpread to GunFlame each must
        // give an id whose className equals the enumerator's own name.
        if (type < ItemDropType::GunSpread) {
            EXPECT_FALSE(id);
            continue;
        }
        ASSERT_TRUE(id);
        const GunInfo* gun = FindGunInfo(*id);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->className, *name);
    }
}

TEST_F(WeaponContentTest, EveryGunTemplateBuildsItsGunAndBulletsFromTheAssets) {
    for (const GunInfo& info : GunInfos()) {
        SCOPED_TRACE(info.className);
        BaseGun& gun = Gun(info.id);
        EXPECT_EQ(gun.id, info.id);
        EXPECT_EQ(gun.equipmentName, info.className);
        ASSERT_NE(gun.baseStats, nullptr);
        EXPECT_GT(gun.damage, 0);
        EXPECT_TRUE(gun.audioSource && gun.firePoint && gun.muzzlePoint);
        EXPECT_TRUE(gun.bulletTrash || !gun.hasCartouche) << "a gun that drops casings throws them";
        ExpectPictures(gun.gameObject());
        // Beams fire from held fire and the energy ball from a charge (their own tests); every
        // other gun releases its bullets on Attack.
        if (!*info.bulletTemplate || info.id == GunId::KamePower) continue;
        // From here on the gun has a bullet template and fires on Attack, so it needs a bullet
        // speed, a muzzle and at least one live bullet.
        EXPECT_GT(gun.bulletSpeed, 0);
        gun.Attack(Hit(1));
        ASSERT_TRUE(gun.muzzle);
        ExpectPictures(gun.muzzle->gameObject());
        // Bullets returns a separate list of the active bullets, so deactivating them in the loop
        // below does not disturb the iteration.
        const auto bullets = Bullets(*info.bulletPool);
        ASSERT_FALSE(bullets.empty());
        for (BaseBullet* b : bullets) {
            ExpectPictures(b->gameObject());
            b->Deactive();
        }
        // The count matches only if the pool held nothing else beforehand: three bullets fired and
        // deactivated must leave exactly 3.
        EXPECT_EQ(framework::PoolingController::Instance()->Pool(*info.bulletPool).Count(),
                  static_cast<int>(bullets.size()))
            << "its bullets go back to its own pool";
        // Switches the gun off before the next one is built on the same shooter.
        gun.gameObject().SetActive(false);
    }
}

TEST_F(WeaponContentTest, GrenadeMeleeAndEnemyProjectileTemplatesBuild) {
    for (int id : {SV::GRENADE_ID_F1, SV::GRENADE_ID_TET_HOLIDAY}) {
        SCOPED_TRACE(id);
        BaseGrenade* grenade = CreateGrenade(id, 1, nullptr);
        // ASSERT rather than EXPECT, because the next lines dereference the grenade.
        ASSERT_NE(grenade, nullptr);
        ASSERT_NE(grenade->baseStats, nullptr);
        ExpectPictures(grenade->gameObject());
    }
    for (int id :
         {SV::MELEE_WEAPON_ID_KNIFE, SV::MELEE_WEAPON_ID_PAN, SV::MELEE_WEAPON_ID_GUITAR}) {
        SCOPED_TRACE(id);
        BaseMeleeWeapon* weapon = CreateMeleeWeapon(id, 1, nullptr);
        ASSERT_NE(weapon, nullptr);
        EXPECT_GT(weapon->damage, 0);
        ExpectPictures(weapon->gameObject());
    }
    namespace B = BulletTemplates;
    using framework::PoolKind;
    // Pairs each pool kind with the template path that must fill it, since SpawnBullet takes the
    // two separately.
    for (const auto& [path, kind] : {std::pair{B::kPistol, PoolKind::BulletPistol},
                                     std::pair{B::kRifle, PoolKind::BulletRifle},
                                     std::pair{B::kSniper, PoolKind::BulletSniper},
                                     std::pair{B::kBazooka, PoolKind::BulletBazooka},
                                     std::pair{B::kBomb, PoolKind::BulletBomb}}) {
        SCOPED_TRACE(path);
        BaseBullet* bullet = SpawnBullet(kind, path);
        ASSERT_NE(bullet, nullptr);
        ExpectPictures(bullet->gameObject());
        bullet->Deactive();
        // One bullet was spawned and deactivated, so a count of 1 shows that it went back to the
        // pool of the kind it was asked for.
        EXPECT_EQ(framework::PoolingController::Instance()->Pool(kind).Count(), 1);
    }
}

}  // namespace
}  // namespace weapons_test
