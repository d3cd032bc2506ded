#pragma once

#include <string>
#include <vector>

#include "enemies/base_enemy.h"
#include "enemies/base_gun_enemy.h"
#include "enemies/base_melee_weapon_enemy.h"
#include "enemies/so_enemy_stats.h"
#include "engine/render/renderer.h"

// The armed foot soldiers: a gun or a knife cloned at creation from the template list (picked
// by map), drawing orders around the weapon, the shot released through the gun, and the grenade
// throw of the kinds that carry grenades.
class BaseArmedEnemy : public BaseEnemy {
  public:
    static constexpr int kMinSortingOrder = 200, kMaxSortingOrder = 699;

    std::vector<std::string> gunTemplates;    // template paths, one per map
    std::vector<std::string> knifeTemplates;  // template paths, one per map
    std::vector<engine::Ref<engine::Renderer>> frontWeaponParts, behindWeaponParts;
    engine::Ref<BaseGunEnemy> gun;
    engine::Ref<BaseMeleeWeaponEnemy> knife;
    // Drawing order of the parts behind the weapon, relative to it.
    int behindWeaponOrderOffset = -1;

    // Grenade throwers.
    std::string grenadeTemplate;
    engine::Ref<engine::GameObject> throwStartPoint;
    engine::Vec2 throwDirection{0.7071f, 0.7071f};  // for facing right
    bool flagThrow = false;                         // a throw is under way
    engine::Vec2 destinationThrow;                  // where the target stood when it began

    // The asset of the current level, with the projectile fields (0 for kinds without them).
    const SO_EnemyHasProjectileStats* ProjectileStats() const { return projectileStats_.get(); }

    void InitWeapon() override;
    void InitSortingLayerSpine() override;
    void ReleaseAttack() override;
    void LoadStatsAsset() override;
    void Renew() override;
    // The throw event releases the grenade at destinationThrow.
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;

  protected:
    // Begins a throw at where the target stands now.
    void StartThrow();
    // Throws a grenade from throwStartPoint so that it lands at `destination`.
    void ReleaseGrenade(engine::Vec2 destination);
    // Pins the aim bone on a world point for this frame.
    void AimAt(engine::Vec2 point);
    // The time source of every cadence rule.
    static float Now();
    // The sorting order drawn at creation; the weapon draws at it.
    int sortingOrder_ = 0;

  private:
    std::shared_ptr<const SO_EnemyHasProjectileStats> projectileStats_;
};
