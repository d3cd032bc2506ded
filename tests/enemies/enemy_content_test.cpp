/*
 * Checks that the names and paths in each enemy kind's tuning lead to content that exists, so that
 * a typo fails here and not during play. One list of enemy ids drives both tests: the first takes
 * each kind from the pool and compares it with its rig, its stats assets and the weapon templates,
 * and the second parses the icon and weapon drawings from the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "enemies/base_armed_enemy.h"
#include "enemies/enemy_grenade.h"
#include "enemies/enemy_knife.h"
#include "enemies/enemy_parachutist.h"
#include "enemy_test_support.h"
#include "engine/render/vector_art.h"

namespace {

using enemies_test::EnemySceneTest;

// A kind added here is covered by both tests and also needs an icon file named after its id.
const std::vector<int> kRoster = {EnemyId::Rifle, EnemyId::General,     EnemyId::Grenade,
                                  EnemyId::Knife, EnemyId::Parachutist, EnemyId::Bazooka};

// Every name a kind's tuning file gives its rig exists there: skins, animations, events, bones;
// its stats asset exists at levels 1-20 and its weapons are templates.
TEST_F(EnemySceneTest, EveryKindNamesOnlyWhatItsRigAndContentHave) {
    for (const int id : kRoster) {
        SCOPED_TRACE("enemy " + std::to_string(id));
        BaseEnemy* enemy = GetEnemyFromPool(id);
        ASSERT_NE(enemy, nullptr);
        const engine::RigData& rig = enemy->skeletonAnimation->GetSkeleton().Data();
        // An empty skin name means the kind does not use that slot, so it is skipped; the same
        // goes for animations and events below.
        for (const std::string* skin :
             {&enemy->defaultSkin, &enemy->skinMap1, &enemy->skinMap2, &enemy->skinMap3})
            if (!skin->empty()) {
                EXPECT_NE(rig.FindSkin(*skin), nullptr) << *skin;
            }
        std::vector<std::string> animations = {
            enemy->idle,         enemy->move,        enemy->moveFast, enemy->shoot,
            enemy->throwGrenade, enemy->meleeAttack, enemy->aim};
        animations.insert(animations.end(), enemy->dieAnimationNames.begin(),
                          enemy->dieAnimationNames.end());
        // The casts give null for other kinds, so only the matching class adds its extra
        // animations.
        if (auto* g = dynamic_cast<EnemyGrenade*>(enemy))
            animations.insert(animations.end(), {g->idleGun, g->idleNade});
        if (auto* k = dynamic_cast<EnemyKnife*>(enemy)) {
            animations.insert(animations.end(),
                              {k->idleShield, k->meleeAttackShield, k->walkShield, k->runShield});
            animations.insert(animations.end(), k->dieShieldAnimationNames.begin(),
                              k->dieShieldAnimationNames.end());
        }
        if (auto* p = dynamic_cast<EnemyParachutist*>(enemy)) animations.push_back(p->parachute);
        for (const std::string& name : animations)
            if (!name.empty()) {
                EXPECT_NE(rig.FindAnimation(name), nullptr) << name;
            }
        // Checked separately because the loop above skips empty names: an idle and at least one
        // death animation are required.
        EXPECT_FALSE(enemy->idle.empty());
        EXPECT_FALSE(enemy->dieAnimationNames.empty());
        for (const std::string* event :
             {&enemy->eventShoot, &enemy->eventMeleeAttack, &enemy->eventThrowGrenade})
            if (!event->empty()) {
                EXPECT_NE(rig.FindEvent(*event), nullptr) << *event;
            }
        // Bones have no such exemption, so all four must be named and present in every listed
        // kind.
        for (const std::string* bone :
             {&enemy->aimBone, &enemy->gunBone, &enemy->knifeBone, &enemy->firePointBone})
            EXPECT_NE(rig.FindBone(*bone), nullptr) << *bone;
        // The same object is activated again for each level, which makes it load that level's
        // stats asset. These are the levels that the campaign's enemy level is clamped to.
        for (int level = 1; level <= 20; ++level) {
            enemy->Active(id, level, {0, 0});
            ASSERT_NE(enemy->baseStats, nullptr) << enemy->statsAssetPath << " level " << level;
            EXPECT_GT(enemy->stats.maxHp, 0);
        }
        if (auto* armed = dynamic_cast<BaseArmedEnemy*>(enemy)) {
            EXPECT_TRUE(armed->gun || armed->knife) << "armed";
            for (const auto& path : armed->gunTemplates) EXPECT_TRUE(engine.Templates().Has(path));
            // The grenade is optional, while the check above requires a gun or a knife.
            if (!armed->grenadeTemplate.empty()) {
                EXPECT_TRUE(engine.Templates().Has(armed->grenadeTemplate));
            }
        }
        // Puts the enemy back in its pool before the next kind is taken.
        enemy->Deactive();
    }
}

TEST(EnemyArt, IconsAndCarriedWeaponsAreValidDrawables) {
    // Built from the source directory, so the result does not depend on where the test is started.
    const std::filesystem::path root = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";
    std::vector<std::filesystem::path> files;
    for (const int id : kRoster)
        files.push_back(root / "Sprites/Enemy Icon" / (std::to_string(id) + ".json"));
    for (const char* name : {"gun_rifle", "gun_pistol", "gun_bazooka", "knife", "grenade",
                             "health_bar_back", "health_bar_fill"})
        files.push_back(root / "Art/Enemy" / (std::string(name) + ".json"));
    for (const auto& file : files) {
        const engine::VectorParseResult r = engine::LoadVectorDrawable(file);
        // Does not stop at the first failure, so one run reports each broken file with its parse
        // error.
        EXPECT_TRUE(r.drawable) << file << ": " << r.error;
    }
}

}  // namespace
