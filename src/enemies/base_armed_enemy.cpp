/*
 * Equips foot soldiers and turns their attacks into shots and grenades. InitWeapon clones the gun
 * and knife onto skeleton bones, and InitSortingLayerSpine then layers them, so it has to run
 * second. A grenade takes two steps: StartThrow stores the target's position and plays the
 * animation, and the animation's throw event calls ReleaseGrenade with that stored point. Shots
 * and grenades are both dropped while the soldier is out of view.
 */
#include "enemies/base_armed_enemy.h"

#include "enemies/base_grenade_enemy.h"
#include "engine/animation/bone_follower.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/sound_manager.h"

namespace {

// The weapon of the owner's map, riding `boneName` (position, rotation and mirroring, not its
// scale) and shown.
template <class Weapon>
Weapon* CloneWeapon(const std::vector<std::string>& templates, BaseEnemy& owner,
                    engine::SkeletonAnimation* skeleton, const std::string& boneName, int index) {
    if (templates.empty()) return nullptr;
    // The index is used as it comes, so callers must pass one that lies inside the list.
    engine::GameObject* object = engine::Engine::Current().Instantiate(
        templates[static_cast<size_t>(index)], owner.transform().Position(), 0, &owner.transform());
    Weapon* weapon = object ? object->GetComponent<Weapon>() : nullptr;
    // Without a skeleton the clone is still returned, but it gets no bone to follow and is not
    // activated here.
    if (weapon && skeleton) {
        engine::BoneFollower::Options options;
        options.followZPosition = true;
        object->AddComponent<engine::BoneFollower>(
            engine::Ref<engine::SkeletonAnimation>(*skeleton), boneName, options);
        object->SetActive(true);
    }
    return weapon;
}

}  // namespace

float BaseArmedEnemy::Now() {
    return engine::Time::time();
}

void BaseArmedEnemy::InitWeapon() {
    // Tested here as well as in CloneWeapon, so that WeaponIndex is not asked to choose from zero
    // templates and gun stays as it was.
    if (!gunTemplates.empty())
        gun = engine::Ref<BaseGunEnemy>(
            CloneWeapon<BaseGunEnemy>(gunTemplates, *this, skeletonAnimation.Get(), gunBone,
                                      WeaponIndex(static_cast<int>(gunTemplates.size()))));
    if (!knifeTemplates.empty())
        knife = engine::Ref<BaseMeleeWeaponEnemy>(CloneWeapon<BaseMeleeWeaponEnemy>(
            knifeTemplates, *this, skeletonAnimation.Get(), knifeBone,
            WeaponIndex(static_cast<int>(knifeTemplates.size()))));
}

void BaseArmedEnemy::InitSortingLayerSpine() {
    // One draw per soldier keeps its parts on neighbouring orders. With 350, gun and knife draw at
    // 350, front parts at 351 and behind parts at 349 under the default offset of -1.
    sortingOrder_ = engine::Random::RangeInclusive(kMinSortingOrder, kMaxSortingOrder);
    if (BaseGunEnemy* g = gun.Get())
        if (engine::SpriteRenderer* s = g->spr.Get()) s->sortingOrder = sortingOrder_;
    if (BaseMeleeWeaponEnemy* k = knife.Get())
        if (auto* s = k->GetComponent<engine::SpriteRenderer>()) s->sortingOrder = sortingOrder_;
    for (const auto& part : frontWeaponParts)
        if (engine::Renderer* r = part.Get()) r->sortingOrder = sortingOrder_ + 1;
    for (const auto& part : behindWeaponParts)
        if (engine::Renderer* r = part.Get())
            r->sortingOrder = sortingOrder_ + behindWeaponOrderOffset;
}

void BaseArmedEnemy::LoadStatsAsset() {
    // Both pointers share one asset: this one keeps the projectile fields reachable, while
    // baseStats serves the base class.
    projectileStats_ = LoadStats<SO_EnemyHasProjectileStats>();
    baseStats = projectileStats_;
}

void BaseArmedEnemy::ReleaseAttack() {
    // Like the hero's, whose bullets end at the view's edge: no shot from out of sight.
    if (!IsInView()) return;
    BaseEnemy::ReleaseAttack();
    if (BaseGunEnemy* g = gun.Get()) g->Attack(*this);
}

void BaseArmedEnemy::Renew() {
    BaseEnemy::Renew();
    // A throw cut short by death would otherwise still count as under way in the next life.
    flagThrow = false;
}

void BaseArmedEnemy::HandleAnimationEvent(const engine::TrackEntryPtr& entry,
                                          const engine::Event& e) {
    BaseEnemy::HandleAnimationEvent(entry, e);
    // An empty event name turns throwing off for kinds without grenades. A soldier that dies
    // before the event keeps its grenade.
    if (!isDead && !eventThrowGrenade.empty() && e.Name() == eventThrowGrenade)
        ReleaseGrenade(destinationThrow);
}

void BaseArmedEnemy::StartThrow() {
    flagThrow = true;
    // Fixed at the start of the throw, so a target that moves during the animation can dodge. The
    // target must exist when this is called.
    destinationThrow = target->transform().Position();
    PlayAnimationThrow();
}

void BaseArmedEnemy::AimAt(engine::Vec2 point) {
    if (skeletonAnimation && !aimBone.empty())
        skeletonAnimation->OverrideBoneWorldPosition(aimBone, point);
}

void BaseArmedEnemy::ReleaseGrenade(engine::Vec2 destination) {
    if (!IsInView()) return;
    framework::PoolingController* pools = framework::PoolingController::Instance();
    engine::GameObject* object =
        pools->TakeOrBuild(framework::PoolKind::GrenadeEnemy, grenadeTemplate);
    BaseGrenadeEnemy* grenade = object ? object->GetComponent<BaseGrenadeEnemy>() : nullptr;
    if (!grenade) return;
    const SO_EnemyHasProjectileStats* asset = ProjectileStats();
    // Without a stats asset the grenade still flies, with zero damage and zero radius.
    const AttackData hit(this, asset ? asset->ProjectileDamage() : 0,
                         asset ? asset->ProjectileDamageRadius() : 0, false, WeaponType::NormalGun,
                         -1);
    // throwDirection is written for facing right; facing left turns the default (0.7071, 0.7071)
    // into (-0.7071, 0.7071), the same 45 degree lob mirrored.
    const engine::Vec2 direction{IsFacingRight() ? throwDirection.x : -throwDirection.x,
                                 throwDirection.y};
    const engine::Vec2 start =
        throwStartPoint ? throwStartPoint->transform().Position() : BodyCenterPoint();
    grenade->Active(hit, start, destination, direction,
                    &pools->GroupFor(framework::PoolKind::GrenadeEnemy));
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_throw_grenade");
}
