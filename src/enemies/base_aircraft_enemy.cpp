/*
 * Flies an aircraft enemy as a kinematic body moved by hand, and gives it over to physics once it
 * is shot down. StartDie sets off the blast and stops the engine sound. The end of a death
 * animation then sets isWreckFalling_ and makes the body dynamic, and ground contact or a timer
 * leads to Explode. Renew puts the body and flags back, so the same object can fly again.
 */
#include "enemies/base_aircraft_enemy.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/game_layers.h"
#include "framework/sound_manager.h"
#include "units/unit_services.h"

void BaseAircraftEnemy::Renew() {
    BaseEnemy::Renew();
    isEffectMeleeWeapon = false;
    isWreckFalling_ = false;
    SetTilt(0);
    // Undoes what a falling wreck leaves on the body: dynamic type, free rotation and leftover
    // speed.
    if (engine::Rigidbody2D* r = Rigid()) {
        r->SetBodyType(engine::RigidbodyType2D::Kinematic);
        r->SetConstraints(engine::kFreezeRotation);
        r->SetVelocity({});
        r->SetAngularVelocity(0);
    }
    EnableAudioMove(true);
}

void BaseAircraftEnemy::OnEnable() {
    BaseEnemy::OnEnable();
    if (!isDead) EnableAudioMove(true);
}

void BaseAircraftEnemy::EnableAudioMove(bool isEnable) {
    engine::AudioSource* source = audioMove.Get();
    if (!source) return;
    // The clip is looked up once, on first use: the template names it after creation.
    if (!source->Clip())
        if (auto* sounds = framework::SoundManager::Instance()) {
            source->SetClip(sounds->GetAudioClip(soundMove));
            source->SetLoop(true);
        }
    // Renew and OnEnable both ask for the sound, so a loop already playing is left alone instead
    // of restarted.
    if (isEnable && !source->IsPlaying())
        source->Play();
    else if (!isEnable)
        source->Stop();
}

void BaseAircraftEnemy::FlyTo(engine::Vec2 point) {
    transform().SetPosition(point);
    if (engine::Rigidbody2D* r = Rigid()) r->SetPosition(point);
}

void BaseAircraftEnemy::SetTilt(float degrees) {
    transform().SetRotation(degrees);
    if (engine::Rigidbody2D* r = Rigid()) r->SetRotation(degrees);
}

void BaseAircraftEnemy::Die() {
    BaseEnemy::Die();
    framework::PostEvent<framework::EventID::KillEnemyFlying>();
}

void BaseAircraftEnemy::StartDie() {
    BaseEnemy::StartDie();
    EnableAudioMove(false);
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().Position());
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_explosive");
}

void BaseAircraftEnemy::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    // A further completion while the wreck falls would push it again and start a second timer.
    if (!entry || !isDead || isWreckFalling_) return;
    if (std::find(dieAnimationNames.begin(), dieAnimationNames.end(), entry->AnimationName()) ==
        dieAnimationNames.end())
        return;
    // Not put away by the animation: the wreck falls until it meets the ground.
    isWreckFalling_ = true;
    if (engine::Rigidbody2D* r = Rigid()) {
        r->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // Clearing the rotation freeze lets the torque below tumble the wreck.
        r->SetConstraints(0);
        // The flattened sphere direction varies in length as well as angle: (0.6, 0, 0.8) becomes
        // (0.6, 0), an impulse of 6000 out of at most 10000.
        r->AddForce(engine::Random::OnUnitSphere().xy() * kWreckImpulse,
                    engine::ForceMode2D::Impulse);
        r->AddTorque(kWreckTorque);
    }
    DelayAction([this] { Explode(); }, kWreckMaxSeconds);
}

void BaseAircraftEnemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!isWreckFalling_ || !collision.collider) return;
    if (collision.collider->gameObject().Layer() == framework::GameLayers::GROUND) Explode();
}

void BaseAircraftEnemy::Explode() {
    // Ground contact and the timer can both end here; an inactive object is not blown up twice.
    if (!gameObject().ActiveSelf()) return;
    isWreckFalling_ = false;
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().Position());
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_explosive");
    Deactive();
}
