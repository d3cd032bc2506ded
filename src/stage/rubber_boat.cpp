/*
 * Drives a boat that carries the hero and passes its hits on to him. GetIn seats him and enables
 * the component; from then on FixedUpdate sets the velocity through Move, where a knock outranks
 * an emergency stop, which outranks self-driving and steering. A get-out marker sets breakMove,
 * which ends Move and lets Update glide the boat to its stop point and call GetOut. The rider's
 * death and revive arrive as events that set and later clear isEmergencyStop and isImmortal.
 */
#include "stage/rubber_boat.h"

#include <cmath>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "stage/camera_follow.h"
#include "units/rambo.h"
#include "units/unit_services.h"

namespace sv = framework::StaticValue;
using framework::EventID;

float RubberBoat::ObstacleCrashDamage(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Hard:
            return 50;
        case Difficulty::Crazy:
            return 70;
        default:
            return 30;
    }
}

float RubberBoat::BossCrashDamage(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Hard:
            return 80;
        case Difficulty::Crazy:
            return 100;
        default:
            return 50;
    }
}

void RubberBoat::Awake() {
    BaseUnit::Awake();
    if (!anim) anim = engine::Ref<engine::ClipAnimator>(GetComponent<engine::ClipAnimator>());
    if (!audioSource)
        audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void RubberBoat::Start() {
    // Both damages are overwritten from the current stage, so its difficulty has to be set before
    // Start runs.
    obstacleCrashDamage = ObstacleCrashDamage(GameData::currentStage.difficulty);
    bossCrashDamage = BossCrashDamage(GameData::currentStage.difficulty);
    RegisterListeners();
    if (autoMove) {
        PlaySplash(moveSplash);
        PlayClip(moveAnimName);
    } else {
        Idle();
    }
    isOnVehicle = true;  // poison water leaves the boat alone
}

void RubberBoat::RegisterListeners() {
    // A second call must not register again, or one press of the button would run Jump twice.
    if (listening_) return;
    listening_ = true;
    framework::RegisterListener<EventID::ClickButtonJump>(*this, [this] { Jump(); });
    framework::RegisterListener<EventID::PlayerDie>(*this, [this] { EmergencyStop(); });
    framework::RegisterListener<EventID::ReviveByAds>(*this, [this] { Renew(); });
    framework::RegisterListener<EventID::ReviveByGem>(*this, [this] { Renew(); });
}

// -----------------------------------------------------------------------------------------
// Riding

void RubberBoat::GetIn(Rambo& hero) {
    gameObject().SetTag(sv::TAG_PLAYER);
    hero.SetLookDir(true);
    // The hero is now carried by the seat's transform. With his body still simulated, physics
    // would move him on its own and pull him off the seat.
    if (engine::Rigidbody2D* body = hero.Rigid()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
        body->SetSimulated(false);
    }
    // Without a seat object he rides at the boat's own origin.
    engine::Transform* seat = spawnHeroPosition ? &spawnHeroPosition->transform() : &transform();
    hero.transform().SetParent(seat, false);
    hero.transform().SetLocalPosition(engine::Vec2{0, 0});
    hero.transform().SetLocalRotation(0);
    hero.enableMoving = hero.enableJumping = hero.enableFlipX = false;
    hero.PlayBodyAnimation(hero.idle);
    hero.isOnVehicle = true;
    // Set before the component is enabled, since steering, jumping and damage all look for the
    // rider here.
    player_ = engine::Ref<Rambo>(hero);
    ActiveSoundMove(true);
    SetEnabled(true);
}

// Undoes GetIn. Without a rider it still disables the component, clears the tag and stops the
// engine sound.
void RubberBoat::GetOut() {
    SetEnabled(false);
    gameObject().SetTag(sv::TAG_NONE);
    if (Rambo* hero = player_.Get()) {
        // The world position is read while he still hangs on the seat, then written back after the
        // detach to both transform and body, so that physics takes over from the spot where he
        // stood.
        const engine::Vec2 at = hero->transform().Position();
        hero->transform().SetParent(nullptr);
        hero->transform().SetPosition(at);
        hero->transform().SetRotation(0);
        if (engine::Rigidbody2D* body = hero->Rigid()) {
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            body->SetSimulated(true);
            body->SetPosition(at);
        }
        hero->enableMoving = hero->enableJumping = hero->enableFlipX = true;
        hero->isOnVehicle = false;
        hero->SetEnabled(true);
        // A stage begun on the boat had the camera on it; it follows the hero ashore.
        if (CameraFollow* camera = CameraFollow::TryInstance();
            camera && camera->Target() == &gameObject())
            camera->SetTarget(&hero->gameObject());
        player_ = nullptr;
    }
    ActiveSoundMove(false);
}

float RubberBoat::HpPercent() const {
    const Rambo* hero = player_.Get();
    return hero ? hero->HpPercent() : 0;
}

bool RubberBoat::IsFacingRight() const {
    const Rambo* hero = player_.Get();
    return hero ? hero->IsFacingRight() : true;
}

void RubberBoat::TakeDamage(AttackData attackData) {
    // Immortality runs from EmergencyStop until the end of RenewRoutine, so a dead or freshly
    // revived rider takes no damage through the boat.
    if (isImmortal) return;
    if (Rambo* hero = player_.Get()) hero->TakeDamage(std::move(attackData));
}

void RubberBoat::TakeDamage(float damage) {
    if (isImmortal) return;
    if (Rambo* hero = player_.Get()) hero->TakeDamage(damage);
}

// -----------------------------------------------------------------------------------------
// Movement

void RubberBoat::FixedUpdate() {
    if (!breakMove) Move();
}

void RubberBoat::Move() {
    engine::Rigidbody2D* body = Rigid();
    // Once the marker or GlideToStop has made the body kinematic or static, no velocity is set
    // here.
    if (!body || body->BodyType() != engine::RigidbodyType2D::Dynamic) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vec2 right = transform().Right();
    if (isKnocking) {
        // Clamping to exactly 0 is what lets the comparison below end the knock. AddForce sets 1
        // second, so at a 0.02 s step it lasts about 50 steps.
        timerKnocking = std::max(0.0f, timerKnocking - dt);
        // Eases back towards cruising speed instead of setting it, so the push stays visible: with
        // moveForce 280 and a 0.02 s step the target is 5.6 units/s, and each step closes 2% of
        // the gap.
        body->SetVelocity(engine::Vec2::Lerp(body->Velocity(), right * (moveForce * dt), dt));
        isKnocking = timerKnocking != 0;
        return;
    }
    if (isEmergencyStop) {
        // The rider lies dead in the boat: he comes back where it is.
        if (autoMove)
            body->SetVelocity(engine::Vec2::Lerp(body->Velocity(), {0, 0}, kEmergencyDecay * dt));
        if (Rambo* hero = player_.Get(); hero && spawnHeroPosition)
            hero->lastDiePosition = spawnHeroPosition->transform().Position();
        return;
    }
    if (autoMove) {
        body->SetVelocity(right * (kAutoSpeedPerStep * dt));
        return;
    }
    if (!player_) return;  // an empty ferry waits for its rider
    const engine::Input* input = engine::Engine::Current().GetModule<engine::Input>();
    const float h = input ? input->GetAxis(engine::Axis::Horizontal) : 0;
    // The stick scales the speed: at half tilt, 0.5 * 280 * 0.02 gives 2.8 units/s. Inside the
    // dead zone the velocity is left as it is.
    if (h < -kDeadZone || h > kDeadZone) body->SetVelocity(right * (h * moveForce * dt));
    // Must come after the steering, because it cancels the velocity just set.
    KeepInView(*body);
}

void RubberBoat::KeepInView(engine::Rigidbody2D& body) const {
    // Walls do not stop a boat (it is a trigger), but the camera stops at a locked zone's or boss
    // arena's walls: a steered boat stays in the view, in the fight.
    const CameraFollow* camera = CameraFollow::TryInstance();
    if (!camera) return;
    const float x = transform().Position().x;
    const engine::Vec2 v = body.Velocity();
    // Just the outward motion is cancelled, so a boat at the edge can still turn back. With the
    // view's left side at 10 it is held from 11.3 on, but may move right.
    if ((v.x < 0 && x <= camera->Left().x + kViewInset) ||
        (v.x > 0 && x >= camera->Right().x - kViewInset))
        body.SetVelocity({0, v.y});
}

void RubberBoat::StartMove() {
    autoMove = true;
    PlaySplash(moveSplash);
    PlayClip(moveAnimName);
}

void RubberBoat::Jump() {
    // The jump event can arrive with nobody aboard or while the boat is pulling in; both are
    // ignored.
    if (breakMove || !player_) return;
    StopSplash(moveSplash, true);
    StopSplash(dropSplash, true);
    // isJumping stays set until BoatTriggerWater clears it, so another press in the air does not
    // repeat the take-off splash.
    if (!isJumping) PlaySplash(jumpSplash);
    // The move clip is queued behind the jump, so the boat returns to it without further calls.
    PlayClip(jumpAnimName, moveAnimName);
    isJumping = true;
    if (engine::AudioSource* source = audioSource.Get(); source && soundJump)
        source->PlayOneShot(soundJump);
}

void RubberBoat::BoatTriggerWater() {
    PlaySplash(dropSplash);
    PlaySplash(moveSplash);
    isJumping = false;
    framework::PostEvent<EventID::BoatTriggerWater>(transform().Position());
    if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(sv::SOUND_SFX_TRIGGER_WATER, kLandingGain);
}

void RubberBoat::Idle() {
    if (engine::ClipAnimator* clips = anim.Get()) clips->CrossFade(idleAnimName, kIdleFade);
    StopSplash(moveSplash, false);
    StopSplash(dropSplash, false);
    StopSplash(jumpSplash, true);
}

void RubberBoat::AddForce(engine::Vec2 direction, float force, engine::ForceMode2D mode) {
    // A boat whose rider is dead is not knocked, so Move can go on bringing it to rest.
    if (isEmergencyStop) return;
    BaseUnit::AddForce(direction, force, mode);
    // Without this flag the next Move would overwrite the velocity that the force has just given.
    // Another hit during a knock starts the full second again.
    isKnocking = true;
    timerKnocking = 1;
    PlayClip(knockBackAnimName, moveAnimName);
    PlaySplash(dropSplash);
    StopSplash(moveSplash, false);
}

// -----------------------------------------------------------------------------------------
// What the boat meets

void RubberBoat::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag(sv::TAG_GETOUT_VEHICLE)) {
        // The first marker wins; the boat is already gliding when it meets another.
        if (breakMove) return;
        breakMove = true;
        // Without a stop point of its own the boat pulls in at the marker.
        if (!playerStopPoint) playerStopPoint = engine::Ref<engine::GameObject>(object);
        if (engine::Rigidbody2D* body = Rigid()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
            // From here GlideToStop moves the transform directly, so forces and gravity must no
            // longer act on the body.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        framework::PostEvent<EventID::BoatStop>();
    } else if (object.CompareTag(sv::TAG_ENEMY)) {
        // The knock comes before the damage, because AddForce does nothing once the rider's death
        // has set isEmergencyStop.
        AddForce(transform().Right(), kEnemyKnockForce, engine::ForceMode2D::Impulse);
        TakeDamage(bossCrashDamage);
    } else if (object.CompareTag(sv::TAG_DESTRUCTIBLE_OBSTACLE)) {
        TakeDamage(obstacleCrashDamage);
        object.SetActive(false);
        // The obstacle is gone in either case, but a boat in its emergency stop neither shakes the
        // view nor reports the crash.
        if (isEmergencyStop) return;
        GameCameraView::With([](GameCameraView& view) {
            view.AddShake(kObstacleShakeAmount, kObstacleShakeSeconds);
        });
        framework::PostEvent<EventID::BoatTriggerObstacle>();
    }
}

void RubberBoat::Update() {
    if (breakMove && !ashore_) GlideToStop();
}

void RubberBoat::GlideToStop() {
    const engine::GameObject* stop = playerStopPoint.Get();
    const engine::Vec2 at = transform().Position();
    // If the stop point no longer exists, the boat's own position stands in: the distance is 0 and
    // the rider gets off at once.
    const engine::Vec2 to = stop ? stop->transform().Position() : at;
    if (engine::Vec2::Distance(at, to) > kStopSnapDistance) {
        // Covers a fraction of the remaining way each frame, so the boat slows as it nears: 10
        // units away at 0.02 s it moves 0.2. It would hardly ever arrive exactly, hence the snap
        // distance.
        transform().SetPosition(engine::Vec2::Lerp(at, to, engine::Time::deltaTime()));
        return;
    }
    transform().SetPosition(to);
    if (engine::Rigidbody2D* body = Rigid()) body->SetBodyType(engine::RigidbodyType2D::Static);
    // Keeps Update from gliding and calling GetOut again.
    ashore_ = true;
    Idle();
    GetOut();
}

// -----------------------------------------------------------------------------------------
// The rider's death and revive

void RubberBoat::EmergencyStop() {
    isImmortal = true;
    isEmergencyStop = true;
}

void RubberBoat::Renew() {
    // An earlier routine still waiting would otherwise end the new revive's immortality too soon.
    renew_.Stop();
    renew_ = StartRoutine(RenewRoutine());
}

engine::Routine RubberBoat::RenewRoutine() {
    // Counted from the revive, the boat stays in its emergency stop for 1 s, then moves again and
    // is immortal for 2 s more, 3 s in all.
    co_await engine::Wait(kRenewStopSeconds);
    isEmergencyStop = false;
    co_await engine::Wait(kRenewImmortalSeconds);
    isImmortal = false;
}

// -----------------------------------------------------------------------------------------
// Looks and sound

void RubberBoat::PlaySplash(const engine::Ref<engine::ParticleSystem>& splash) {
    if (engine::ParticleSystem* s = splash.Get()) s->Play();
}

void RubberBoat::StopSplash(const engine::Ref<engine::ParticleSystem>& splash, bool clear) {
    if (engine::ParticleSystem* s = splash.Get()) s->Stop(true, clear);
}

void RubberBoat::PlayClip(const std::string& name, const std::string& queued) {
    engine::ClipAnimator* clips = anim.Get();
    if (!clips) return;
    clips->Play(name);
    if (!queued.empty()) clips->PlayQueued(queued);
}

void RubberBoat::ActiveSoundMove(bool isActive) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (!isActive) {
        source->Stop();
        // Dropping the clip makes the next start set clip and looping afresh.
        source->SetClip(nullptr);
        return;
    }
    if (!source->Clip()) {
        source->SetClip(soundMove);
        source->SetLoop(true);
    }
    source->Play();
}
