/*
 * Blows up a bridge some time after the hero touches it. The contact sets `armed_` and starts
 * three things side by side: the tint tween, the charges' clips and the delayed Explode. Explode
 * does not look at `armed_`, so a direct call sets the bridge off at once.
 */
#include "stage/explosive_bridge.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "engine/tween/tween.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_services.h"

namespace sv = framework::StaticValue;

void ExplosiveBridge::Awake() {
    if (!sprite)
        sprite = engine::Ref<engine::SpriteRenderer>(
            gameObject().GetComponentInChildren<engine::SpriteRenderer>());
}

void ExplosiveBridge::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // It blows once, however often the hero lands on it before it goes.
    if (armed_ || !collision.transform().Root().gameObject().CompareTag(sv::TAG_PLAYER)) return;
    armed_ = true;
    // The tween's callback holds a Ref instead of `this`, so a bridge that is gone by then is
    // skipped.
    engine::Ref<ExplosiveBridge> self(this);
    // Independent of the fuse: with both at 0.5 s the bridge is fully red as it goes, while a
    // longer `delayExplode` leaves it red and waiting.
    engine::Engine::Current().Tweens().Value(*this, 1, 0, kGlowSeconds, [self](float value) {
        if (ExplosiveBridge* bridge = self.Get()) bridge->ColorSetter(value);
    });
    for (const engine::Ref<engine::ClipAnimator>& charge : c4)
        if (engine::ClipAnimator* animator = charge.Get()) animator->Play(kChargeClip);
    Invoke("Explode", delayExplode, [this] { Explode(); });
}

void ExplosiveBridge::ColorSetter(float value) {
    if (engine::SpriteRenderer* r = sprite.Get()) {
        // Red and alpha are left alone, so a value of 0.5 on a white tint gives (1, 0.5, 0.5).
        r->color.g = value;
        r->color.b = value;
    }
}

void ExplosiveBridge::Explode() {
    CombatFeedback::With([&](CombatFeedback& effects) {
        effects.SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().Position());
    });
    if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(sv::SOUND_SFX_EXPLOSIVE);
    // The charges go with it.
    for (const engine::Ref<engine::ClipAnimator>& charge : c4)
        if (engine::ClipAnimator* animator = charge.Get()) animator->gameObject().SetActive(false);
    // Comes last, once the effect has been placed at the bridge's position; the object is hidden,
    // not destroyed.
    gameObject().SetActive(false);
}
