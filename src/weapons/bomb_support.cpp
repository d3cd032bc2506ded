/*
 * Runs a dropped bomb: Active places it at rest and physics brings it down, then the first contact
 * that PassesThrough does not excuse deals the damage, shows the effect and puts the bomb away.
 * TrackingDeactive puts away one that fell out of view. Active resets the motion and hit data an
 * earlier drop may have left.
 */
#include "weapons/bomb_support.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "framework/static_value.h"
#include "units/base_unit.h"
#include "units/unit_services.h"
#include "weapons/enemy_target.h"
#include "weapons/weapon_effects.h"

void BaseBombSupport::Active(engine::Vec2 position, float damage_, engine::Transform* parent) {
    damage = damage_;
    attackData = AttackData();
    moveSpeed = 0;
    isDeactiveWhenOutScreen = false;  // it starts above the view
    if (parent) transform().SetParent(parent);
    PlaceAt(position, {1, 0});
    gameObject().SetActive(true);
    if (engine::Rigidbody2D* body = rigid.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
}

void BaseBombSupport::TrackingDeactive() {
    const GameCameraView* view = GameCameraView::Get();
    // With the bottom edge at y = -5 the bomb goes once it is below -8. Without a camera view it
    // stays.
    if (view && transform().Position().y < view->Edges().bottom.y - kLostBelowView) Deactive();
}

void BaseBombSupport::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy() || PassesThrough(other)) return;
    // Deactive comes last because Explode searches around the bomb's current position.
    Explode();
    SpawnHitEffect();
    Deactive();
}

void BaseBombSupport::Explode() {
    const int found =
        engine::Physics2D::OverlapCircleAll(transform().Position(), kRadius, victims, layerVictim);
    std::array<BaseUnit*, kMaxVictims> hit{};
    int hitCount = 0;
    for (int i = 0; i < found; ++i) {
        BaseUnit* unit = EnemyBehind(*victims[static_cast<size_t>(i)]);
        // A unit reached through three colliders takes the damage once, though it uses three of
        // the ten search slots.
        if (!unit || std::find(hit.begin(), hit.begin() + hitCount, unit) != hit.begin() + hitCount)
            continue;
        hit[static_cast<size_t>(hitCount++)] = unit;
        unit->TakeDamage(damage);
    }
    victims.fill(nullptr);  // the colliders may be gone by the next bomb
}

void BaseBombSupport::SpawnHitEffect() {
    BaseBullet::SpawnHitEffect();
    PlayExplosionFeedback();
}

bool BombSupportSkill::PassesThrough(const engine::Collider2D& other) const {
    // Looks at the touched object's own tag, not its root's.
    return other.gameObject().CompareTag(framework::StaticValue::TAG_GROUND_UPSTAIRS);
}
