/*
 * Shows an effect at a point, plays its animation and puts it away again. Active places and shows
 * the object, then starts Animate, whose last step calls Deactive. The tweens are tied to the game
 * object, which lets Deactive stop them.
 */
#include "weapons/base_effect.h"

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
    // Stopped before storing, or a running animation could go on changing the pooled object and
    // end it again.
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
    // A comic word slams in tilted, straightens while it holds, then snaps away.
    t.SetLocalRotation(kTiltDegrees);
    auto straighten = tweens.Rotate(t, 0, kPopSeconds + kHoldSeconds);
    straighten->SetEase(engine::Ease::OutQuad);
    auto out = tweens.Scale(t, 0, kOutSeconds);
    out->SetEase(engine::Ease::InQuad);
    sequence->Append(pop).Join(straighten);
    // The pop ends at 0.15 s and the straightening at 0.6 s; the shrink then runs to 0.72 s, when
    // the callback fires.
    sequence->Insert(kPopSeconds + kHoldSeconds, out);
    sequence->AppendCallback([this] { Deactive(); });
    sequence->SetTarget(gameObject());
}
