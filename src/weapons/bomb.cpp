/*
 * Launches a bomb by adding a random push and a spin to the ordinary bullet start, and adds
 * explosion feedback to its hit effect.
 */
#include "weapons/bomb.h"

#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "weapons/weapon_effects.h"

void Bomb::Active(const AttackData& hit, const engine::Transform& releasePoint, float speed,
                  engine::Transform* parent) {
    BaseBullet::Active(hit, releasePoint, speed, parent);
    engine::Rigidbody2D* body = rigid.Get();
    if (!body) return;
    // A pooled bomb keeps its last fall otherwise.
    body->SetVelocity({});
    // Spin is cleared too, so that each drop starts from the same state.
    body->SetAngularVelocity(0);
    body->AddForce(engine::Random::OnUnitSphere().xy() * kPushForce);
    body->AddTorque(kTorque);
}

void Bomb::SpawnHitEffect() {
    BaseBullet::SpawnHitEffect();
    PlayExplosionFeedback();
}
