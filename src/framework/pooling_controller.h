#pragma once

#include <array>
#include <string_view>

#include "engine/core/game_object.h"
#include "framework/object_pooling.h"
#include "framework/singleton.h"

namespace framework {

// Every pooled kind of the gameplay scene.
enum class PoolKind {
    // Player bullets
    BulletUzi,
    BulletM4,
    BulletScarH,
    BulletAwp,
    BulletShotgun,
    BulletP100,
    BulletBullpup,
    BulletSniperRifle,
    BulletTeslaMini,
    BulletSpread,
    BulletRocketChaser,
    BulletFamas,
    BulletSplit,
    BulletFireBall,
    BulletKamePower,
    // Support bombs of skills and of survival
    SkillBomb,
    SupportBomb,
    // Enemy bullets
    BulletRifle,
    BulletPistol,
    BulletSniper,
    BulletTank,
    BulletTankCannon,
    BulletBomb,
    HomingMissile,
    BulletPlasma,
    Torpedo,
    BulletSpider,
    BulletBazooka,
    // Boss projectiles
    BulletMegatron,
    RocketMegatank,
    RocketSubmarine,
    PoisonVenom,
    BulletProfessor,
    StoneMonkey,
    StoneMonkeyMinion,
    // Grenades
    GrenadePlayer,
    GrenadeEnemy,
    // Enemies
    EnemyRifle,
    EnemyGeneral,
    EnemyGrenade,
    EnemyKnife,
    EnemyHelicopter,
    EnemyTank,
    EnemyTankCannon,
    EnemyBomber,
    EnemySniper,
    EnemyFire,
    EnemyMarine,
    EnemyParachutist,
    EnemyBazooka,
    EnemyMonkey,
    EnemySpider,
    BossMonkeyMinion,
    // Texts
    TextDamage,
    TextBang,
    TextCrit,
    TextWham,
    // Item drops
    ItemDropHealth,
    ItemDropCoin,
    ItemDropGun,
    // Traps
    PoisonTrap,
    Spike,
    Count
};

// Which parent group a pooled kind's fresh objects are created under.
enum class PoolGroup { Bullets, Grenades, Effects, Texts };

PoolGroup GroupOf(PoolKind kind);

// The pools of the gameplay scene, one per kind, each starting with capacity 8, and the four
// parent groups that fresh pooled objects are created under.
class PoolingController : public Singleton<PoolingController> {
  public:
    static constexpr const char* kTypeName = "PoolingController";

    ObjectPooling<engine::GameObject>& Pool(PoolKind kind) {
        return pools_[static_cast<size_t>(kind)];
    }
    // The parent for a fresh object of this kind (created on first use).
    engine::Transform& Group(PoolGroup group);
    engine::Transform& GroupFor(PoolKind kind) { return Group(GroupOf(kind)); }

    // Pooled creation: a stored object if there is one (activated), else null so that the
    // caller builds one from the kind's template under GroupFor(kind).
    engine::GameObject* Take(PoolKind kind);
    // Take, or when the pool is empty a fresh object built from templatePath at position under
    // GroupFor(kind); null when neither gives one (no template path, or an unknown one).
    engine::GameObject* TakeOrBuild(PoolKind kind, std::string_view templatePath,
                                    engine::Vec2 position = {});
    // Puts a finished object back; it is deactivated first.
    void Store(PoolKind kind, engine::GameObject& object);

  private:
    std::array<ObjectPooling<engine::GameObject>, static_cast<size_t>(PoolKind::Count)> pools_;
    std::array<engine::Ref<engine::GameObject>, 4> groups_;
};

// The menu's weapon preview pools.
enum class PreviewPoolKind {
    BulletUzi,
    BulletM4,
    BulletScarH,
    BulletAwp,
    BulletShotgun,
    BulletP100,
    BulletBullpup,
    BulletSniperRifle,
    BulletTeslaMini,
    BulletSpread,
    BulletFamas,
    BulletRocketChaser,
    BulletSplit,
    BulletFireBall,
    BulletKamePower,
    GrenadeBase,
    GrenadeTet,
    TextDamage,
    Count
};

class PoolingPreviewController : public Singleton<PoolingPreviewController> {
  public:
    static constexpr const char* kTypeName = "PoolingPreviewController";

    ObjectPooling<engine::GameObject>& Pool(PreviewPoolKind kind) {
        return pools_[static_cast<size_t>(kind)];
    }

  private:
    std::array<ObjectPooling<engine::GameObject>, static_cast<size_t>(PreviewPoolKind::Count)>
        pools_;
};

}  // namespace framework
