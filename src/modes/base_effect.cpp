/*
 * Runs short-lived effects: Active places and shows the object and starts its animation, and
 * EffectText's sequence ends by calling Deactive, which stores the object in its pool or just
 * hides it.
 */
#include "modes/base_effect.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

void BaseEffect::Active(engine::Vec2 position, engine::Transform* parent) {
    transform().SetParent(parent);
    transform().SetPosition(position);
    gameObject().SetActive(true);
    Animate();
}

void BaseEffect::Deactive() {
    // Killed first, so a sequence still running cannot call back into an object already stored or
    // hidden.
    engine::Tweens().Kill(gameObject());
    if (const auto pool = Pool())
        framework::PoolingController::Instance()->Store(*pool, gameObject());
    else
        gameObject().SetActive(false);
}

void EffectText::Animate() {
    engine::Transform& t = transform();
    t.SetLocalScale({0.2f, 0.2f});
    auto& tweens = engine::Tweens();
    auto sequence = tweens.NewSequence();
    auto pop = tweens.Scale(t, 1, kPopSeconds);
    pop->SetEase(engine::Ease::OutBack);
    sequence->Append(pop);
    sequence->AppendInterval(kHoldSeconds);
    sequence->AppendCallback([this] { Deactive(); });
    sequence->SetTarget(gameObject());
}
