// Melee weapons on a headless "GamePlay" scene: their numbers, the swing effect on the wielder's
// skeleton, and a blow landing on the swing animation's event.
#include <gtest/gtest.h>

#include "engine/animation/bone_follower.h"
#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton_animation.h"
#include "weapon_test_support.h"
#include "weapons/base_effect.h"
#include "weapons/base_melee_weapon.h"
#include "weapons/wind_blade.h"

namespace weapons_test {
namespace {

// Stands in for the hero's melee swing: at the start of the swing animation it shows the
// weapon's effect and plays its sound and takes the enemies in reach; at the swing's event each
// of them takes a fresh melee hit with the weapon's damage, and a felled one gets the WHAM text.
class TestSwinger : public engine::Component {
  public:
    static constexpr const char* kEvent = "eventMeleeAttack";

    engine::Ref<BaseMeleeWeapon> weapon;
    engine::Ref<BaseUnit> self;
    std::vector<engine::Ref<BaseUnit>> inReach;

    void Swing(engine::SkeletonAnimation& skeleton, std::vector<BaseUnit*> enemies,
               const std::string& animation) {
        engine::AnimationStateListener listener;
        listener.event = [this](engine::TrackEntry&, const engine::Event& e) {
            if (e.Name() != kEvent) return;
            for (auto& ref : inReach)
                if (BaseUnit* enemy = ref.Get()) {
                    enemy->TakeDamage(AttackData(self.Get(), weapon->damage, 0, false,
                                                 WeaponType::MeleeWeapon, weapon->id));
                    if (enemy->isDead)
                        weapon->SpawnEffectText(enemy->transform().Position() + Vec2{0, 2},
                                                nullptr);
                }
        };
        skeleton.State().AddListener(*this, std::move(listener));
        for (BaseUnit* e : enemies) inReach.emplace_back(e);
        skeleton.State().SetAnimation(0, animation, false);
        weapon->ActiveEffect(true);
        weapon->PlaySoundAttack();
    }
};

class MeleeWeaponTest : public WeaponSceneTest {
  protected:
    void SetUp() override {
        WeaponSceneTest::SetUp();
        const auto rig =
            engine::LoadRigFile(std::string(BRINDLE_SOURCE_DIR) + "/resources/Rig/soldier.json");
        ASSERT_NE(rig.rig, nullptr);
        skeleton = &shooterObject->AddComponent<engine::SkeletonAnimation>(rig.rig);
    }
    engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(MeleeWeaponTest, EachWeaponTakesItsLevelsNumbersAndSwingKind) {
    struct Case {
        int id;
        MeleeWeaponType type;
        const char* asset;
    };
    for (const Case& c : {Case{SV::MELEE_WEAPON_ID_KNIFE, MeleeWeaponType::Knife,
                               "Scriptable Object/Melee Weapon/Knife/knife_lv3"},
                          Case{SV::MELEE_WEAPON_ID_PAN, MeleeWeaponType::Pan,
                               "Scriptable Object/Melee Weapon/Pan/pan_lv3"},
                          Case{SV::MELEE_WEAPON_ID_GUITAR, MeleeWeaponType::Guitar,
                               "Scriptable Object/Melee Weapon/Guitar/guitar_lv3"}}) {
        SCOPED_TRACE(c.id);
        BaseMeleeWeapon* weapon = CreateMeleeWeapon(c.id, 3, &shooterObject->transform());
        ASSERT_NE(weapon, nullptr);
        const auto asset = LoadDataAsset<SO_MeleeWeaponStats>(c.asset);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(weapon->type, c.type);
        EXPECT_FLOAT_EQ(weapon->damage, asset->Damage());
        EXPECT_FLOAT_EQ(weapon->attackTimePerSecond, asset->AttackTimePerSecond());
        EXPECT_FLOAT_EQ(weapon->SwingInterval(), 1 / asset->AttackTimePerSecond());
        // The hero adds the weapon's numbers to its own.
        const float before = shooter->stats.Damage();
        weapon->ApplyOptions(*shooter);
        EXPECT_FLOAT_EQ(shooter->stats.Damage(), before + asset->Damage());
        weapon->Init(4);
        EXPECT_GT(weapon->damage, asset->Damage()) << "a new level reads its own asset";
    }
}

TEST_F(MeleeWeaponTest, TheBlowLandsOnTheSwingEventAndTheEffectEndsWithItsAnimation) {
    BaseMeleeWeapon* knife =
        CreateMeleeWeapon(SV::MELEE_WEAPON_ID_KNIFE, 1, &shooterObject->transform());
    ASSERT_NE(knife, nullptr);
    ASSERT_TRUE(knife->windEffect);
    WindBlade& wind = *knife->windEffect;
    EXPECT_FALSE(wind.gameObject().ActiveInHierarchy());
    knife->InitEffect(*skeleton, "wind");

    auto& tough = Dummy({0.8f, 0}, 3);
    auto& weak = Dummy({0.9f, 0}, 1);
    weak.TakeDamage(90.0f);  // 10 hit points left
    auto& swinger = shooterObject->AddComponent<TestSwinger>();
    swinger.weapon = engine::Ref<BaseMeleeWeapon>(knife);
    swinger.self = engine::Ref<BaseUnit>(shooter);
    swinger.Swing(*skeleton, {&tough, &weak}, "knife");
    EXPECT_EQ(Plays("sfx_knife_slash"), 1);
    EXPECT_TRUE(wind.gameObject().ActiveInHierarchy());

    Frames(8);  // 0.13 s: before the event at 0.16 s
    EXPECT_FLOAT_EQ(DamageTaken(tough), 0);
    const Vec2 bone = skeleton->GetSkeleton().FindBone("wind")->WorldPosition();
    EXPECT_LT(Vec2::Distance(wind.transform().Position(), bone), 1e-3f);
    Frames(3);
    EXPECT_FLOAT_EQ(DamageTaken(tough), knife->damage);
    EXPECT_TRUE(weak.isDead);
    auto* wham = scene().FindObjectOfType<EffectTextWHAM>();
    ASSERT_NE(wham, nullptr);
    EXPECT_NEAR(wham->transform().Position().y, 2, 1e-3f);

    Frames(6);  // the wind blade's own animation lasts 0.25 s
    EXPECT_FALSE(wind.gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(DamageTaken(tough), knife->damage) << "one blow per swing";
}

TEST_F(MeleeWeaponTest, TheSwingEffectRigLoadsCleanly) {
    const auto rig =
        engine::LoadRigFile(std::string(BRINDLE_SOURCE_DIR) + "/resources/Rig/wind_blade.json");
    ASSERT_NE(rig.rig, nullptr);
    EXPECT_TRUE(rig.problems.empty());
    ASSERT_NE(rig.rig->FindAnimation("attack"), nullptr);
}

}  // namespace
}  // namespace weapons_test
