/*
 * Gives the final bosses their shared timing, aiming and health bar code. Delayed work passes
 * through Later and tween callbacks through Own, and both check that the boss is alive at the
 * moment they fire. ArmPhase builds on Later to switch isReadyAttack, the flag that says a phase
 * may attack.
 */
#include "enemies/base_boss.h"

#include <cmath>

#include "enemies/enemy_services.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

// Looks at the root rather than the collider's own object, so touching a child part of the hero
// counts as touching the hero.
BaseUnit* HeroBehind(const engine::Collider2D& other) {
    const UnitRegistry* units = UnitRegistry::TryInstance();
    const engine::GameObject& root = other.transform().Root().gameObject();
    if (!units || !root.CompareTag(framework::StaticValue::TAG_PLAYER)) return nullptr;
    return units->GetUnit(root);
}

void AimRightAxis(engine::Transform& point, float degrees) {
    // A frame mirrored by its parent keeps the rotation of its up axis; its right axis shows
    // half a turn further on.
    const bool mirrored = point.LocalToWorld().Determinant() < 0;
    // For 30 degrees under a mirrored parent, -150 is set and the flipped right axis then points
    // at 30.
    point.SetRotation(mirrored ? degrees - 180 : degrees);
}

float RightAxisDegrees(const engine::Transform& point) {
    const engine::Vec2 r = point.Right();
    // The result lies between -180 and 180, so an axis aimed at 270 reads back as -90.
    return std::atan2(r.y, r.x) * engine::kRad2Deg;
}

engine::Vec2 BaseBoss::TargetPosition() const {
    const BaseUnit* t = target.Get();
    return t ? t->transform().Position() : transform().Position();
}

void BaseBoss::Renew() {
    BaseEnemy::Renew();
    isReadyAttack = false;
    isFinalBoss = true;
    transform().SetParent(nullptr);
    UpdateTransformPoints();
    UpdateHealthBar(false);
}

void BaseBoss::UpdateHealthBar(bool /*isAutoHide*/) {
    BossHud::With([this](BossHud& hud) { hud.ShowBoss(id, HpPercent()); });
}

void BaseBoss::StartDie() {
    BaseEnemy::StartDie();
    UpdateHealthBar(false);
}

void BaseBoss::ArmPhase(std::function<void()> start, float delay) {
    // Stays false if the boss dies during the delay, because Later then drops the call.
    isReadyAttack = false;
    Later(
        [this, start = std::move(start)] {
            // Runs before the flag is raised, so the phase is set up by the time the boss counts
            // as ready.
            start();
            isReadyAttack = true;
        },
        delay);
}

void BaseBoss::Later(std::function<void()> call, float delay) {
    DelayAction(
        [this, call = std::move(call)] {
            if (!isDead) call();
        },
        delay);
}

engine::TweenPtr BaseBoss::Own(engine::TweenPtr tween, std::function<void()> onStart,
                               std::function<void()> onComplete) {
    if (!tween) return tween;
    const engine::Ref<BaseBoss> self(*this);
    // Wraps a callback with checks made when it fires, not when it is registered. The reference is
    // tested before isDead is read through it, since a tween can outlast its boss.
    const auto alive = [self](const std::function<void()>& call) {
        return [self, call] {
            if (call && self && !self->isDead && self->gameObject().ActiveInHierarchy()) call();
        };
    };
    tween->SetTarget(*this);
    if (onStart) tween->OnStart(alive(onStart));
    if (onComplete) tween->OnComplete(alive(onComplete));
    return tween;
}

void BaseBoss::Shake(float amount, float duration) const {
    if (GameCameraView* camera = GameCameraView::Get()) camera->AddShake(amount, duration);
}

void BaseBoss::PlayBossSound(const std::string& clip, float gainDb) const {
    if (clip.empty()) return;
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(clip, gainDb);
}

void BaseBoss::PutAway() {
    // Each fight clones the template: a finished boss is gone for good.
    scene().Destroy(gameObject());
}
