/*
 * Takes a hanging crate through three states: held, falling and grounded. The hero's contact or a
 * direct call to Drop makes the body dynamic, and the first map contact after that makes it
 * kinematic again through SetDefault. `dropped_` and `isGrounded` are not reset here, so each step
 * happens once.
 */
#include "stage/drop_containter.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_services.h"

namespace sv = framework::StaticValue;

void DropContainter::Awake() {
    if (!rigid) rigid = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void DropContainter::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject& root = collision.transform().Root().gameObject();
    if (root.CompareTag(sv::TAG_PLAYER)) return Drop();
    // Touching the map before the release does not count as landing, so a crate may hang against a
    // wall or ledge.
    if (!dropped_ || isGrounded || !root.CompareTag(sv::TAG_MAP)) return;
    isGrounded = true;
    SetDefault();
    GameCameraView::With([](GameCameraView& view) { view.AddShake(kShakeAmount, kShakeSeconds); });
    if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(sv::SOUND_SFX_TRIGGER_WATER);
}

void DropContainter::Drop() {
    if (dropped_) return;
    dropped_ = true;
    if (engine::Rigidbody2D* body = rigid.Get()) {
        body->SetUseAutoMass(true);
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // A sleeping body is left out of the simulation and might otherwise hang in the air after
        // the switch.
        body->WakeUp();
    }
}

void DropContainter::SetDefault() {
    if (engine::Rigidbody2D* body = rigid.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // A kinematic body ignores gravity but keeps moving at the velocity it has, so both speeds
        // must be cleared to hold it still.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}
