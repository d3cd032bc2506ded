/*
 * Runs the hero: it turns stick input and game events into movement, aiming, attacks, damage,
 * death, revive and victory. Update reads the sticks, tests the ground, picks a PlayerState and
 * starts attacks, while FixedUpdate applies the movement and jump forces that result. An attack or
 * throw sets a flag and starts an animation; events in that animation land the blow or release the
 * grenade, and its completion clears the flag. Death works the same way: Die starts the animation,
 * and its end opens the revive offer or ends the stage. HUD, camera and pause are reached through
 * optional services.
 */
#include "units/rambo.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/game_data.h"
#include "data/json_resource.h"
#include "data/profile/profile_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/hero_services.h"
#include "units/skill_tree.h"
#include "units/unit_registry.h"

namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Separate tracks let an action, the aim and the look-down pose lie over the body pose, and let
// one of them be cleared without disturbing the rest.
constexpr int kTrackBody = 0;
constexpr int kTrackAction = 1;
constexpr int kTrackAim = 2;
constexpr int kTrackLookDown = 3;

// Rising this much faster than a walk up a slope can push: the jump has left the ground, even if
// the ground test still reaches it for a frame.
constexpr float kTakeOffSpeedShare = 0.5f;

constexpr float kRateTolerance = 1e-4f;

// An unset or expired reference is ignored, so callers need not check theirs.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The object is activated before its particles play, because the hero's effect children are built
// inactive.
void PlayEffect(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    if (!o) return;
    o->SetActive(true);
    if (auto* particles = o->GetComponent<engine::ParticleSystem>()) particles->Play(true);
}

void SetIsPaused(bool paused) {
    if (GamePlayState* state = GamePlayState::Get()) state->SetIsPaused(paused);
}

// Without a sound manager the call is silent.
void PlaySfx(std::string_view name) {
    if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(name);
}

}  // namespace

// Gives code outside this translation unit access to the file-local helper.
void Rambo::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    SetShown(object, shown);
}

void Rambo::RestartEffect(const engine::Ref<engine::GameObject>& object) {
    PlayEffect(object);
}

void Rambo::SetSkin(const std::string& skin) {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->GetSkeleton().SetSkin(skin);
}

void Rambo::OnActiveSkill() {
    if (skillTree && skillTree->activeSkill) skillTree->activeSkill->Excute();
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Rambo::IsMoving() const {
    // Both the stick and the velocity count: a hero pressed against a wall, or sliding with the
    // stick released, is not moving.
    const engine::Rigidbody2D* body = Rigid();
    return isUsingHorizontal && body && body->Velocity().x != 0;
}

// A hero without a skeleton counts as facing right, the unflipped side.
bool Rambo::IsFacingRight() const {
    const engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    return !skeleton || !skeleton->GetSkeleton().FlipX();
}

float Rambo::Now() const {
    return engine::Time::time();
}

engine::AnimationState* Rambo::Animations() const {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    return skeleton ? &skeleton->State() : nullptr;
}

// Expired references are dropped on the way in, so the list does not fill up with destroyed
// enemies. Duplicates are refused because the melee swing copies this list and would otherwise
// strike the same enemy twice.
void Rambo::AddNearbyEnemy(BaseUnit& enemy) {
    std::erase_if(nearbyEnemies_, [](const engine::Ref<BaseUnit>& u) { return !u; });
    for (const auto& u : nearbyEnemies_)
        if (u == &enemy) return;
    nearbyEnemies_.emplace_back(enemy);
}

void Rambo::RemoveNearbyEnemy(const BaseUnit& enemy) {
    std::erase_if(nearbyEnemies_,
                  [&](const engine::Ref<BaseUnit>& u) { return !u || u.Get() == &enemy; });
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Rambo::Awake() {
    // Without grenade data or a profile, grenadeLevel keeps the value it already had.
    BaseUnit::Awake();
    if (GameData::playerGrenades)
        if (const UserProfile* profile = ProfileManager::UserProfile())
            grenadeLevel = GameData::playerGrenades->GetGrenadeLevel(profile->grenadeId.data());
}

void Rambo::Start() {
    RegisterListeners();
    InitWeapons();
    // The body pose of the state it starts in (the weapon has just picked the idle variant).
    if (state == PlayerState::Idle) PlayBodyAnimation(idle);
    if (engine::AnimationState* animations = Animations()) {
        // These three callbacks drive the timing of attacks and endings: start picks the melee
        // victims, event lands the blow or releases the grenade, and complete clears the action
        // flags or goes on after death and victory.
        engine::AnimationStateListener listener;
        listener.start = [this](engine::TrackEntry& e) { OnAnimationStart(e); };
        listener.complete = [this](engine::TrackEntry& e) { OnAnimationCompleted(e); };
        listener.event = [this](engine::TrackEntry&, const engine::Event& ev) {
            OnAnimationEvent(ev);
        };
        animations->AddListener(*this, std::move(listener));
    }
}

void Rambo::RegisterListeners() {
    // Registering twice would run each handler twice per event, so a jump press would, for
    // example, play its sound double.
    if (listening_) return;
    listening_ = true;
    using framework::RegisterListener;
    RegisterListener<EventID::ClickButtonJump>(*this, [this] { TryJump(); });
    RegisterListener<EventID::ClickButtonShoot>(*this,
                                                [this](const bool& held) { OnShootEvent(held); });
    RegisterListener<EventID::ClickButtonThrowGrenade>(*this, [this] { TryThrowGrenade(); });
    RegisterListener<EventID::ToggleSwitchGun>(*this, [this] { TrySwitchGun(); });
    RegisterListener<EventID::ToggleAutoFire>(*this, [this] { OnToggleAutoFire(); });
    RegisterListener<EventID::OutOfAmmo>(*this, [this] { OnSpecialGunOutOfAmmo(); });
    RegisterListener<EventID::UnitDie>(*this, [this](const UnitDieData& d) { OnKillUnit(d); });
    // A combo that times out ends the special-gun streak as well.
    RegisterListener<EventID::TimeOutComboKill>(
        *this, [this] { countComboKill = countComboKillBySpecialGun = 0; });
    RegisterItemDropListener();
    RegisterListener<EventID::GetGunDrop>(*this, [this](const int& id) { GetGunDrop(id); });
    RegisterListener<EventID::ReviveByGem>(*this, [this] { OnReviveByGem(); });
    RegisterListener<EventID::ReviveByAds>(*this, [this] { OnReviveByAds(); });
    RegisterListener<EventID::FinishStage>(*this,
                                           [this](const float& delay) { OnFinishStage(delay); });
    RegisterListener<EventID::RamboActiveSkill>(*this, [this] { OnActiveSkill(); });
    RegisterListener<EventID::UseSupportItemHP>(*this, [this] { OnUseSupportHP(); });
    RegisterListener<EventID::UseSupportItemGrenade>(
        *this, [this](const int& n) { OnUseSupportGrenade(n); });
    RegisterListener<EventID::UseSupportItemBooster>(
        *this, [this](const BoosterType& t) { OnUseSupportBooster(t); });
    RegisterListener<EventID::UseSupportItemBomb>(*this, [this] { OnUseSupportBomb(); });
    RegisterListener<EventID::CompleteWave>(*this, [this] { OnCompleteSurvivalWave(); });
    // The share is taken of the maximum at the moment the booster is used, not of the value at
    // registration.
    RegisterListener<EventID::UseBoosterHP>(
        *this, [this] { RestoreHP(stats.MaxHp() * kBoosterHpShare, false); });
}

void Rambo::OnDisable() {
    // A disabled hero gets no more movement steps, so leftover speed is removed here.
    if (engine::Rigidbody2D* body = Rigid()) {
        body->SetVelocity({0, 0});
        body->SetAngularDrag(0);
    }
}

void Rambo::OnDestroy() {
    // Special-gun ammunition is written back when the hero goes away, for instance with its scene.
    SaveSpecialGunAmmo();
}

void Rambo::OnApplicationPause(bool /*paused*/) {
    // Runs on pausing and on resuming alike. Firing then waits for a new press, or for auto-fire
    // to turn it on again.
    isFiring = false;
}

void Rambo::LoadStatsAsset() {
    // For id 0 and level 3 the path is "Scriptable Object/Rambo/0/rambo_0_lv3".
    baseStats = LoadDataAsset<SO_BaseUnitStats>(
        engine::Format("Scriptable Object/Rambo/{0}/rambo_{0}_lv{1}", id, level));
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Rambo::Update() {
    if (IsDead() || victoryPose_) return;
    // The stick values are zeroed, not just left unread, so nothing acts on a direction held
    // before the action was blocked, and IsMoving reports false.
    if (IsDisableAction()) {
        inputHorizontalValue = inputVerticalValue = 0;
        isUsingHorizontal = false;
        return;
    }
    // The order matters. Attack axes are read before the fire test that uses them, and the ground
    // test comes before ProcessInput, which chooses between Jump and the ground states.
    // TrackAimPoint comes after UpdateDirection, so the attack stick has the last word on which
    // way the hero faces.
    ReadAttackAxes();
    PostAttackStickFire();
    CheckGrounded();
    AvoidSlideOnInclinedPlane();
    ProcessInput();
    Attack();
    ShowAimPose();
    UpdateDirection();
    TrackAimPoint();
}

// The attack stick pushed far enough fires; the gun hears one press when firing starts and one
// release when it stops, never a press repeated every frame (continuous and charged guns would
// restart). The stick is read this frame, like its held flag: a stale direction with a fresh
// hold would fire a stray shot, and a fresh one fires a frame sooner.
void Rambo::PostAttackStickFire() {
    const engine::Input* input = engine::Engine::Current().GetModule<engine::Input>();
    const bool held = input && input->AttackStickHeld();
    const bool beyond = std::abs(xAttackDirection) > kAttackStickFire ||
                        std::abs(yAttackDirection) > kAttackStickFire;
    if (held && beyond) {
        if (!isFiring) HeroHud::With([](HeroHud& hud) { hud.Shoot(true); });
    } else if (isFiring && !isAutoFire) {
        // With auto-fire on, letting go of the stick must not stop the gun, so no release is sent.
        // Without it, holding the stick inside the threshold counts as letting go too.
        HeroHud::With([](HeroHud& hud) { hud.Shoot(false); });
    }
}

// Mouse aiming points from the hero's shoulders toward the cursor: the input needs where they
// are, every frame, and the camera that draws them (the input maps them to the window as the
// camera was drawn, after it followed the hero).
void Rambo::LateUpdate() {
    engine::Input* input = engine::Engine::Current().GetModule<engine::Input>();
    const engine::Camera* camera = engine::Camera::Main();
    if (!input || !camera) return;
    const engine::GameObject* anchor = aimParent.Get();
    // Without an aim parent the body centre stands in for the shoulders.
    input->SetAimAnchor(anchor ? anchor->transform().Position() : BodyCenterPoint(), *camera);
}

void Rambo::ReadAttackAxes() {
    const engine::Input* input = engine::Engine::Current().GetModule<engine::Input>();
    xAttackDirection = input ? input->GetAxis(engine::Axis::AttackHorizontal) : 0;
    yAttackDirection = input ? input->GetAxis(engine::Axis::AttackVertical) : 0;
}

// The hero is grounded when the line from its root to the ground check hits a standable layer,
// unless it is still rising fast from a jump.
void Rambo::CheckGrounded() {
    const engine::GameObject* check = groundCheck.Get();
    const engine::Rigidbody2D* body = Rigid();
    if (!check) {
        isGrounded = false;
        return;
    }
    // An impulse divided by mass is the take-off speed. With an impulse of 8, a mass of 1 and the
    // share of 0.5, rising faster than 4 counts as airborne. The floor under the mass prevents a
    // division by zero.
    if (body &&
        body->Velocity().y > jumpForce.y / std::max(body->Mass(), 1e-3f) * kTakeOffSpeedShare) {
        isGrounded = false;
        return;
    }
    isGrounded = static_cast<bool>(engine::Physics2D::Linecast(
        transform().Position(), check->transform().Position(), layerMaskCheckObstacle));
    // Remembered for FallOutOfWorld, which makes it the place to revive.
    if (isGrounded) lastGroundedPosition = transform().Position();
}

// Freezes horizontal movement while the hero stands with the stick at rest, as gravity would
// otherwise pull it down a slope. Rotation stays frozen either way. The stick flag still holds the
// previous frame's value, because ProcessInput runs later in Update.
void Rambo::AvoidSlideOnInclinedPlane() {
    engine::Rigidbody2D* body = Rigid();
    if (!body) return;
    const bool hold = isGrounded && !isUsingHorizontal && !IsDisableAction();
    body->SetConstraints(hold ? engine::kFreezePositionX | engine::kFreezeRotation
                              : engine::kFreezeRotation);
}

void Rambo::ProcessInput() {
    // With both moving and aiming disabled, the stick values of the last frame that read them stay
    // in place.
    if (!enableMoving && !enableAiming) return;
    const engine::Input* input = engine::Engine::Current().GetModule<engine::Input>();
    const float h = input ? input->GetAxis(engine::Axis::Horizontal) : 0;
    const float v = input ? input->GetAxis(engine::Axis::Vertical) : 0;
    inputHorizontalValue = h;
    inputVerticalValue = v;
    isUsingHorizontal = h > kStickThreshold || h < -kStickThreshold;
    // Up or down counts when the stick is steep enough, so that a slightly tilted run does not
    // crouch. With h = 0.5 and v = -1 the ratio is 2, which must exceed kSteepRatio. An h of 0 is
    // handled apart to avoid dividing by it.
    const bool steep = h == 0 ? v != 0 : std::abs(v / h) > kSteepRatio;
    isUsingVerticalUp = steep && v > kStickThreshold;
    isUsingVerticalDown = steep && v < -kStickThreshold;

    // Down means crouch on the ground, but aim downward in the air.
    if (isUsingVerticalDown) {
        if (isGrounded) {
            ChangeState(PlayerState::Crouch);
        } else {
            LookDown();
            ChangeState(PlayerState::Jump);
        }
    } else {
        if (currentWeaponType != WeaponType::MeleeWeapon && isUsingVerticalUp) LookUp();
        if (isGrounded)
            ChangeState(isUsingHorizontal ? PlayerState::Move : PlayerState::Idle);
        else
            ChangeState(PlayerState::Jump);
    }
    // Looking lasts as long as up is held, or down is held in the air. Landing with down still
    // held ends the downward look and becomes a crouch.
    if (!isUsingVerticalUp && !(isUsingVerticalDown && !isGrounded)) StopLooking();
}

void Rambo::ChangeState(PlayerState next) {
    // ProcessInput asks for a state every time it runs, so this return is what keeps an animation
    // from restarting each frame and the landing sound from repeating.
    if (state == next) return;
    if (state == PlayerState::Jump && next != PlayerState::Die) PlaySound(soundLand);
    state = next;
    engine::AnimationState* animations = Animations();
    switch (next) {
        case PlayerState::Idle:
            if (animations) animations->SetAnimation(kTrackBody, idle, true);
            StopMoving();
            break;
        case PlayerState::Move:
            // enableMoving gates the animation here, not the state; Move checks the same flag
            // before it pushes the body.
            if (animations && enableMoving) animations->SetAnimation(kTrackBody, move, true);
            break;
        case PlayerState::Crouch:
            if (animations && enableCrouching) animations->SetAnimation(kTrackBody, crouch, false);
            StopMoving();
            break;
        case PlayerState::Jump:
            if (animations && enableJumping) animations->SetAnimation(kTrackBody, jump, true);
            break;
        case PlayerState::Die:
            if (animations) {
                // An action, aim or look-down pose left on its track would play over the death
                // animation.
                for (int track : {kTrackAction, kTrackAim, kTrackLookDown})
                    animations->ClearTrack(track);
                // OnAnimationCompleted looks the finished name up in this same list to recognise
                // the end of the death.
                if (!dieAnimationNames.empty())
                    animations->SetAnimation(kTrackBody, engine::Random::Pick(dieAnimationNames),
                                             false);
            }
            break;
    }
    // Runs after the state is stored, because the collider's shape is chosen from it.
    ResizeBodyCollider();
}

void Rambo::ResizeBodyCollider() {
    engine::BoxCollider2D* box = colliderBody.Get();
    if (!box) return;
    // Crouching has its own shape and the other states share the standing one. Width and
    // horizontal offset are carried over unchanged.
    const BodyColliderShape& shape =
        state == PlayerState::Crouch ? crouchingCollider : standingCollider;
    box->SetOffset({box->Offset().x, shape.offsetY});
    box->SetSize({box->Size().x, shape.height});
}

// The aim pose gives way while a swing or throw is running. Once the flag is cleared, the next
// frame finds the track without the pose and puts it back, so the end of an action needs no extra
// call.
void Rambo::ShowAimPose() {
    engine::AnimationState* animations = Animations();
    if (!animations) return;
    if (flagMeleeAttack || flagThrowGrenade) {
        animations->ClearTrack(kTrackAim);
        return;
    }
    const engine::TrackEntryPtr current = animations->GetCurrent(kTrackAim);
    // Setting the same pose again would restart it every frame.
    if (current && current->AnimationName() == aim) return;
    animations->SetAnimation(kTrackAim, aim, false);
}

void Rambo::UpdateDirection() {
    if (!enableFlipX) return;
    // Between the two thresholds the hero keeps the side it faces.
    if (inputHorizontalValue > kStickThreshold)
        Face(true);
    else if (inputHorizontalValue < -kStickThreshold)
        Face(false);
}

// Flips the skeleton and the group holding weapons and throw points together, so they stay on the
// same side.
void Rambo::Face(bool right) {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->GetSkeleton().SetFlipX(!right);
    if (engine::GameObject* group = groupTransformFlip.Get()) {
        engine::Transform& t = group->transform();
        const engine::Vec2 s = t.LocalScale();
        // Taking the absolute value first makes repeated calls harmless: a scale of 1 becomes -1
        // when facing left and is still -1 after a second call.
        t.SetLocalScale({right ? std::abs(s.x) : -std::abs(s.x), s.y});
    }
}

void Rambo::TrackAimPoint() {
    float x = xAttackDirection, y = yAttackDirection;
    // No aim at all (a scripted source that sets none): straight ahead.
    if (x == 0 && y == 0) x = IsFacingRight() ? 1.0f : -1.0f;
    // The angle runs from straight up, where the reference point lies at rotation 0. Aiming right
    // (1, 0) gives atan2 = 90 degrees and a rotation of -90; aiming up (0, 1) gives 0; aiming left
    // (-1, 0) gives +90.
    if (engine::GameObject* parent = aimParent.Get())
        parent->transform().SetRotation(-std::atan2(x, y) * engine::kRad2Deg);
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    // Done after the parent has turned, so the aim bone is pinned to this frame's position of the
    // reference.
    if (const engine::GameObject* reference = aimReference.Get(); skeleton && reference)
        skeleton->OverrideBoneWorldPosition(aimBone, reference->transform().Position());
    if (!enableFlipX) return;
    // Tests the raw stick value, not the straight-ahead substitute, so a stick at rest leaves the
    // facing to UpdateDirection.
    if (xAttackDirection > 0)
        Face(true);
    else if (xAttackDirection < 0)
        Face(false);
}

// ---------------------------------------------------------------------------------------------
// Looking

void Rambo::LookUp() {
    // Looking up and down exclude each other. The cross-bullet flag lets the burst go off here
    // once per look-up, on the call that begins it, and just if the hero is already firing.
    // StopLooking and LookDown arm it again.
    StopLookingDown();
    flagLookUp = true;
    if (flagSpawnCrossBullet) return;
    flagSpawnCrossBullet = true;
    if (isFiring) ReleaseCrossBurst();
}

void Rambo::LookDown() {
    // Aiming must be enabled and the hero on foot; otherwise the look flags stay as they are.
    if (!enableAiming || isOnVehicle) return;
    // ProcessInput calls this each frame while down is held in the air, so the flag keeps the pose
    // from restarting.
    if (!flagLookDown) {
        flagLookDown = true;
        if (engine::AnimationState* animations = Animations())
            animations->SetAnimation(kTrackLookDown, lookDown, false);
    }
    flagLookUp = flagSpawnCrossBullet = false;
}

void Rambo::StopLookingDown() {
    // Clears the track just when the look-down pose was put there.
    if (!flagLookDown) return;
    flagLookDown = false;
    if (engine::AnimationState* animations = Animations()) animations->ClearTrack(kTrackLookDown);
}

void Rambo::StopLooking() {
    StopLookingDown();
    flagLookUp = flagSpawnCrossBullet = false;
}

// ---------------------------------------------------------------------------------------------
// Physics step

void Rambo::FixedUpdate() {
    // The same conditions stop Update, so no force is applied from stick values that are no longer
    // being refreshed.
    if (IsDead() || IsDisableAction() || victoryPose_) return;
    Move();
    Jump();
}

void Rambo::Move() {
    engine::Rigidbody2D* body = Rigid();
    if (!body || !enableMoving) return;
    // Idle and Crouch get no push; Jump does, which gives the hero control in the air.
    if (state != PlayerState::Move && state != PlayerState::Jump) return;
    const float h = inputHorizontalValue;
    const float speed = stats.MoveSpeed();
    // The product is negative while the hero moves against the stick, so it can brake and turn
    // even above its speed. At speed 4 with h = 1, a velocity of 3 is pushed and 5 is not; with h
    // = -1, a velocity of 5 gives -5 and is pushed.
    if (isUsingHorizontal && h * body->Velocity().x < speed)
        body->AddForce(moveForce * h, engine::ForceMode2D::Impulse);
    engine::Vec2 v = body->Velocity();
    if (std::abs(v.x) > speed) {
        // With the stick used the cap follows it; without, the hero keeps the way it goes.
        const bool positive = isUsingHorizontal ? h >= 0 : v.x >= 0;
        // With speed 4, a velocity of 5 becomes 4 when the stick is at rest or points the same
        // way, and -4 when it points the other way, so a fast hero turns at once.
        v.x = positive ? speed : -speed;
        body->SetVelocity(v);
    }
}

// Turns a request from TryJump into one impulse in the physics step. Clearing the flag first keeps
// the next step from adding another.
void Rambo::Jump() {
    if (!flagJump || !enableJumping) return;
    flagJump = false;
    if (engine::Rigidbody2D* body = Rigid())
        body->AddForce(jumpForce, engine::ForceMode2D::Impulse);
}

void Rambo::TryJump() {
    // Needing the ground rules out a second jump in the air.
    if (IsDead() || !isGrounded || isOnVehicle) return;
    // Vertical speed is cleared first, so that running up or down a slope does not change how high
    // the jump goes.
    if (engine::Rigidbody2D* body = Rigid()) body->SetVelocity({body->Velocity().x, 0});
    flagJump = true;
    PlaySound(soundJump);
}

// ---------------------------------------------------------------------------------------------
// Attack

void Rambo::OnShootEvent(bool held) {
    isFiring = held;
    // A shot fired in Idle plays on the body track and replaces the idle pose there, so letting go
    // of the trigger has to bring it back.
    if (!held && state == PlayerState::Idle)
        if (engine::AnimationState* animations = Animations())
            animations->SetAnimation(kTrackBody, idle, true);
}

// Starts at most one attack per call. A swing or throw in progress blocks it until its animation
// completes and clears the flag.
void Rambo::Attack() {
    if (!enableAttack || flagThrowGrenade || flagMeleeAttack) return;
    // Auto-fire acts as a held trigger for the normal gun; the other guns still need a press.
    if (isAutoFire && currentWeaponType == WeaponType::NormalGun) isFiring = true;
    if (!isFiring) return;
    const float now = Now();
    std::erase_if(nearbyEnemies_, [](const engine::Ref<BaseUnit>& u) { return !u || u->isDead; });
    // An enemy in reach turns the attack into a melee swing even with a gun in hand, once the
    // melee rate has passed. Until then the gun goes on firing.
    if (!nearbyEnemies_.empty() && meleeWeapon() && now - lastTimeMeleeAttack > meleeAttackRate) {
        SwitchWeapon(WeaponType::MeleeWeapon);
        StopLooking();
    }
    const bool melee = currentWeaponType == WeaponType::MeleeWeapon;
    // Guns and melee keep separate clocks, so a swing does not delay the next shot.
    const float last = melee ? lastTimeMeleeAttack : lastTimeShoot;
    // A hair of tolerance keeps a rate that divides the frame time (the Uzi's 0.1667 s, ten
    // frames) from slipping to the next frame now and then.
    if (!(now - last > stats.AttackRate() - kRateTolerance)) return;
    engine::AnimationState* animations = Animations();
    if (melee) {
        // Set before the animation starts, because OnAnimationStart ignores a swing without the
        // flag. No damage is dealt here: that waits for the animation's melee event.
        flagMeleeAttack = true;
        lastTimeMeleeAttack = now;
        if (animations) animations->SetAnimation(kTrackAction, meleeAttack, false);
        return;
    }
    // While the selected gun is not the one in hand, no shot is fired and its clock does not
    // advance.
    if (!SelectedGunInHand()) return;
    // Standing idle, the shot takes over the body track. In other states it goes on the action
    // track, so that the run, crouch or jump keeps playing below it.
    const int track = state == PlayerState::Idle ? kTrackBody : kTrackAction;
    if (animations) {
        animations->SetAnimation(track, shoot, false);
        // The empty animation fades the shot out, so its last frame does not stay on the track.
        animations->AddEmptyAnimation(track, kShootMixOut, kShootMixDelay);
    }
    lastTimeShoot = now;
    FireGunInHand();
}

// This and the two handlers below take an entry from outside and lead to the same code as the
// listener set in Start. A null entry is ignored where the entry is needed.
void Rambo::HandleAnimationStart(const engine::TrackEntryPtr& entry) {
    if (entry) OnAnimationStart(*entry);
}

void Rambo::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                 const engine::Event& event) {
    OnAnimationEvent(event);
}

void Rambo::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    if (entry) OnAnimationCompleted(*entry);
}

void Rambo::OnAnimationStart(const engine::TrackEntry& entry) {
    if (entry.TrackIndex() == kTrackAction && entry.AnimationName() == meleeAttack &&
        flagMeleeAttack) {
        // The victims are fixed as the swing starts: an enemy that enters the zone later is
        // spared, and one that leaves is still hit. Being a copy, the list also does not change
        // while HitMeleeVictims walks it and enemies die or leave the zone.
        meleeWeaponVictims_ = nearbyEnemies_;
        OnMeleeSwingStart();
    }
}

void Rambo::OnAnimationEvent(const engine::Event& event) {
    if (isDead) return;
    // The flag is checked along with the name, so an event from a swing that a throw has cancelled
    // does nothing.
    if (event.Name() == eventMeleeAttack && flagMeleeAttack)
        HitMeleeVictims();
    else if (event.Name() == eventThrowGrenade && flagThrowGrenade)
        ReleaseGrenade();
}

void Rambo::OnAnimationCompleted(const engine::TrackEntry& entry) {
    const std::string& name = entry.AnimationName();
    engine::AnimationState* animations = Animations();
    // Action-track endings finish here, so a name shared with a body animation could not set off
    // the endings further down.
    if (entry.TrackIndex() == kTrackAction) {
        if (name == meleeAttack && flagMeleeAttack) {
            flagMeleeAttack = false;
            if (animations) animations->ClearTrack(kTrackAction);
            OnMeleeSwingEnd();
            // A swing may have put the melee weapon in hand by itself, so the selected gun comes
            // back at its end.
            SwitchWeapon(SelectedGunType());
        } else if (name == throwGrenade && flagThrowGrenade) {
            flagThrowGrenade = false;
            if (animations) animations->ClearTrack(kTrackAction);
        }
        return;
    }
    if (entry.TrackIndex() != kTrackBody) return;
    // Both the state and the name must fit, so another animation ending on the body track does not
    // count as the end of the death.
    if (state == PlayerState::Die && std::find(dieAnimationNames.begin(), dieAnimationNames.end(),
                                               name) != dieAnimationNames.end()) {
        OnDeathAnimationCompleted();
    } else if (victoryPose_ && name == victory && !flagAnimVictory) {
        OnVictoryCompleted();
    } else if (name == fallBackward) {
        // The slide from the knock-back ends with its animation, whatever time is left on the
        // knock-back itself.
        StopMoving();
        if (engine::Rigidbody2D* body = Rigid()) body->SetAngularDrag(0);
    }
}

void Rambo::HitMeleeVictims() {
    for (const engine::Ref<BaseUnit>& victim : meleeWeaponVictims_) {
        BaseUnit* unit = victim.Get();
        // A victim may have been destroyed since the swing started, so the reference is checked
        // again. The attack data is fetched anew for each one hit.
        if (unit && unit->IsEnemy()) unit->TakeDamage(GetMeleeWeaponAttackData());
    }
}

void Rambo::OnToggleAutoFire() {
    isAutoFire = !isAutoFire;
    // Auto-fire may have set isFiring without a press, so no release would come to clear it.
    if (!isAutoFire) isFiring = false;
    GameData::isAutoFire = isAutoFire;
}

void Rambo::TrySwitchGun() {
    if (IsDead()) return;
    if (isUsingNormalGun) {
        // From the normal gun a drop gun comes before the special gun; from another gun the switch
        // leads back to the normal one.
        if (dropGun())
            SwitchWeapon(WeaponType::DropGun);
        else if (specialGun())
            SwitchWeapon(WeaponType::SpecialGun);
        // The new gun does not inherit a held trigger and waits for a fresh press.
        isFiring = false;
    } else {
        SwitchWeapon(WeaponType::NormalGun);
    }
    PlaySound(soundChangeWeapon);
}

// ---------------------------------------------------------------------------------------------
// Grenades

void Rambo::TryThrowGrenade() {
    // Starts the throw. The count is not lowered yet: that happens in AfterGrenadeReleased, so a
    // throw cut off before its release does not cost a grenade there.
    if (IsDead() || isCooldownGrenade || numberOfGrenade < 1 || flagThrowGrenade) return;
    // The throw takes over the action track, so the swing it replaces must give up its flag here;
    // otherwise its flag would keep blocking Attack.
    flagMeleeAttack = false;
    flagThrowGrenade = true;
    if (engine::AnimationState* animations = Animations())
        if (engine::TrackEntryPtr entry =
                animations->SetAnimation(kTrackAction, throwGrenade, false))
            entry->SetTimeScale(kThrowGrenadeSpeed);
    framework::PostEvent<EventID::UseGrenade>();
    PlaySfx(sv::SOUND_SFX_THROW_GRENADE);
}

void Rambo::AfterGrenadeReleased(float cooldown) {
    numberOfGrenade = std::max(0, numberOfGrenade - 1);
    // The cooldown matters just while grenades are left. After the last one the button is switched
    // off instead.
    if (numberOfGrenade > 0)
        cooldownGrenadeRoutine_ = StartRoutine(CoolDownGrenade(cooldown));
    else
        HeroHud::With([](HeroHud& hud) { hud.ActiveButtonGrenade(false); });
    HeroHud::With([this](HeroHud& hud) { hud.UpdateGrenadeText(numberOfGrenade); });
    // Lowers the player's stock as well as the count carried in this stage.
    if (GameData::playerGrenades) GameData::playerGrenades->Consume(grenadeId_, 1);
}

// Counts up frame by frame and keeps the HUD ring in step. With a cooldown of 2 s, after 0.5 s it
// shows 0.25 done and 1.5 s left. A cooldown of 0 skips the loop, and with it the division.
engine::Routine Rambo::CoolDownGrenade(float cooldown) {
    isCooldownGrenade = true;
    HeroHud::With([](HeroHud& hud) { hud.SetCooldownButtonGrenade(false); });
    float counter = 0;
    while (counter < cooldown) {
        counter += engine::Time::deltaTime();
        HeroHud::With([&](HeroHud& hud) {
            // The last frame usually overshoots, so both values are held within their range.
            hud.ShowCooldownGrenade(std::clamp(counter / cooldown, 0.0f, 1.0f),
                                    std::max(0.0f, cooldown - counter));
        });
        co_await engine::NextFrame();
    }
    isCooldownGrenade = false;
    HeroHud::With([](HeroHud& hud) { hud.SetCooldownButtonGrenade(true); });
}

void Rambo::OnUseSupportGrenade(int quantity) {
    // Tested before the count changes, because the button needs switching on again just when the
    // hero had run out.
    if (quantity >= 1 && numberOfGrenade == 0)
        HeroHud::With([](HeroHud& hud) { hud.ActiveButtonGrenade(true); });
    numberOfGrenade += std::max(0, quantity);
    HeroHud::With([this](HeroHud& hud) { hud.UpdateGrenadeText(numberOfGrenade); });
}

// ---------------------------------------------------------------------------------------------
// Stats

void Rambo::ReloadStats() {
    // Stats are rebuilt from the base values each time, so calling this repeatedly does not pile
    // up bonuses. Weapon options go in first, then the campaign boosters, which scale some of the
    // result, and the modifiers last.
    stats.ResetToBaseStats();
    ApplyWeaponOptions();
    CalculateBaseStatsIncrease();
    // After Renew the hero starts with full HP, once; the flag keeps later reloads from healing
    // it.
    if (isRenew) {
        stats.SetStats(stats.MaxHp(), StatsType::Hp);
        isRenew = false;
    }
    ApplyModifier();
}

void Rambo::CalculateBaseStatsIncrease() {
    // Campaign boosters are part of the base stats. Survival boosters work as modifiers instead,
    // through kSurvivalBoosters.
    if (GameData::mode != GameMode::Campaign) return;
    GameData::isAutoCollectCoin = false;
    // Cleared before the list is read, so a booster no longer selected loses its flag even when
    // there is no list.
    isDamageBuffed = isCriticalBuffed = isSpeedBuffed = false;
    if (!GameData::selectingBoosters) return;
    const float assetMoveSpeed = baseStats ? baseStats->MoveSpeed() : 0;
    for (BoosterType booster : GameData::selectingBoosters->items) {
        switch (booster) {
            case BoosterType::Damage:
                isDamageBuffed = true;
                stats.AdjustStats(stats.Damage() * kCampaignBoosterShare, StatsType::Damage);
                break;
            case BoosterType::CoinMagnet:
                GameData::isAutoCollectCoin = true;
                break;
            case BoosterType::Speed:
                isSpeedBuffed = true;
                // Speed takes its share from the stats asset, while damage and critical rate take
                // theirs from the values reached so far, weapon options included.
                stats.AdjustStats(assetMoveSpeed * kCampaignBoosterShare, StatsType::MoveSpeed);
                break;
            case BoosterType::Critical:
                isCriticalBuffed = true;
                stats.AdjustStats(stats.CriticalRate() * kCampaignBoosterShare,
                                  StatsType::CriticalRate);
                break;
            default:
                break;
        }
    }
}

namespace {

// Ties a booster to the hero flag that marks it and the modifier that carries its effect.
struct SurvivalBooster {
    BoosterType type;
    bool Rambo::*flag;
    ModifierData modifier;
};

// Adding and removing both read this table, so the modifier removed equals the one added, which
// matters because modifiers are matched by all three fields. A value of 0.15 means 15 % of the
// base.
const SurvivalBooster kSurvivalBoosters[] = {
    {BoosterType::Damage, &Rambo::isDamageBuffed,
     ModifierData(StatsType::Damage, ModifierType::AddPercentBase, 0.15f)},
    {BoosterType::Critical, &Rambo::isCriticalBuffed,
     ModifierData(StatsType::CriticalRate, ModifierType::AddPercentBase, 0.1f)},
    {BoosterType::Speed, &Rambo::isSpeedBuffed,
     ModifierData(StatsType::MoveSpeed, ModifierType::AddPercentBase, 0.2f)},
};

}  // namespace

void Rambo::OnUseSupportBooster(BoosterType type) {
    GameData::survivalUsingBooster = type;
    HeroHud::With([](HeroHud& hud) { hud.ActiveBoosters(); });
    isDamageBuffed = isCriticalBuffed = isSpeedBuffed = false;
    if (GameData::mode == GameMode::Survival)
        for (const SurvivalBooster& b : kSurvivalBoosters)
            if (b.type == type) {
                // The flag records which modifier OnCompleteSurvivalWave has to take off again.
                this->*b.flag = true;
                AddModifier(b.modifier);
            }
    ReloadStats();
}

void Rambo::OnCompleteSurvivalWave() {
    for (const SurvivalBooster& b : kSurvivalBoosters)
        if (this->*b.flag) {
            this->*b.flag = false;
            RemoveModifier(b.modifier);
        }
    // Runs after the modifiers are gone, so the rebuilt stats no longer contain them.
    ReloadStats();
    GameData::survivalUsingBooster = BoosterType::None;
    HeroHud::With([](HeroHud& hud) { hud.ActiveBoosters(); });
}

// ---------------------------------------------------------------------------------------------
// Hit points

void Rambo::TakeDamage(AttackData attackData) {
    TakeDamageAsHero(std::move(attackData));
}

void Rambo::TakeDamage(float damage) {
    TakeDamageAsHero(damage);
    RefreshLowHealth();
}

void Rambo::EffectTakeDamage() {
    // Hits that land while the tint is running add no further sound, screen flash or second tint.
    if (isBlinkingEffect) return;
    PlaySound(soundHurt);
    HeroHud::With([](HeroHud& hud) { hud.PlayTakeDamageScreen(); });
    tintRoutine_ = StartRoutine(TintRed());
}

engine::Routine Rambo::TintRed() {
    isBlinkingEffect = true;
    float t = 0;
    while (t < kHurtTintSeconds) {
        t += engine::Time::deltaTime();
        // The tint deepens from white to red: halfway through, green and blue are at 0.5. After
        // the loop the colour jumps back to white.
        const float gb = 1 - std::clamp(t / kHurtTintSeconds, 0.0f, 1.0f);
        if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
            engine::Color c = skeleton->GetSkeleton().GetColor();
            // Alpha is taken from the current colour, because ImmortalBlink may be changing it at
            // the same time.
            skeleton->GetSkeleton().SetColor({1, gb, gb, c.a});
        }
        co_await engine::NextFrame();
    }
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        const float alpha = skeleton->GetSkeleton().GetColor().a;
        skeleton->GetSkeleton().SetColor({1, 1, 1, alpha});
    }
    isBlinkingEffect = false;
}

void Rambo::UpdateHealthBar(bool /*isAutoHide*/) {
    HeroHud::With([this](HeroHud& hud) { hud.UpdatePlayerHpBar(HpPercent()); });
    if (engine::GameObject* bar = healthBar.Get()) {
        engine::Transform& t = bar->transform();
        // The bar shrinks by scale: a full width of 2 at 25 % health becomes 0.5.
        t.SetLocalScale({healthBarSizeX * HpPercent(), t.LocalScale().y});
    }
}

void Rambo::RefreshLowHealth() {
    // A dead hero does not count as low, so the call in Die turns the alarm and its sound off.
    const bool low = !isDead && HpPercent() < kLowHpLoopPercent;
    // Acts on a change alone, so it can follow any change of HP without restarting the looping
    // sound.
    if (low == lowHpLoopOn_) return;
    lowHpLoopOn_ = low;
    HeroHud::With([low](HeroHud& hud) { hud.ShowAlarmRedScreen(low); });
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (low) {
        framework::SoundManager* sounds = framework::SoundManager::Instance();
        source->SetClip(sounds ? sounds->GetAudioClip(soundLowHp) : nullptr);
        source->SetLoop(true);
        source->Play();
    } else {
        source->Stop();
        source->SetClip(nullptr);
    }
}

void Rambo::RestoreHP(float value, bool isFromItemDrop) {
    if (isDead) return;
    // A pickup heals a share of the missing HP, but at least the minimum. At 40 of 100 HP the
    // share is taken of 60. Other sources give their value as it is.
    const float amount =
        isFromItemDrop
            ? std::max((stats.MaxHp() - stats.HP()) * kHealthPickupShare, kHealthPickupMinimum)
            : value;
    stats.SetStats(std::min(stats.HP() + amount, stats.MaxHp()), StatsType::Hp);
    UpdateHealthBar(false);
    RefreshLowHealth();
    PlayEffect(effectRestoreHP);
    // The number shown is ten times the HP gained: 2.5 appears as "+25 HP".
    ShowTextAtBody(engine::Format("+{0} HP", static_cast<long long>(std::nearbyint(amount * 10.0))),
                   kGreen);
    PlaySound(soundRevive);
}

void Rambo::RestoreFullHp() {
    RestoreHP(stats.MaxHp() - stats.HP(), false);
}

// ---------------------------------------------------------------------------------------------
// Stun and knock-back

// A dead hero is neither stunned nor thrown: either would replace the death animation, whose
// end opens the revive offer or ends the stage.
void Rambo::GetStun(float duration) {
    if (IsDead()) return;
    isStun = true;
    PlayEffect(effectStun);
    StopMoving();
    if (engine::Rigidbody2D* body = Rigid()) body->SetAngularDrag(0);
    // A new stun replaces the running timer: 2 s of stun followed after 0.5 s by one of 1 s ends
    // at 1.5 s.
    CancelInvoke("EndStun");
    Invoke("EndStun", duration, [this] {
        isStun = false;
        SetShown(effectStun, false);
        if (engine::Rigidbody2D* body = Rigid()) body->SetAngularDrag(kRestoredAngularDrag);
    });
}

void Rambo::FallBackward(float duration) {
    if (IsDead()) return;
    isKnockBack = true;
    engine::Rigidbody2D* body = Rigid();
    if (body) {
        // A hero standing still has its horizontal position frozen, which would swallow the push.
        body->SetConstraints(engine::kFreezeRotation);
        // The push goes against the facing direction, so the hero flies backward.
        body->AddForce({IsFacingRight() ? -fallForceValue : fallForceValue, 0},
                       engine::ForceMode2D::Impulse);
    }
    if (engine::AnimationState* animations = Animations())
        animations->SetAnimation(kTrackBody, fallBackward, false);
    engine::GameObject* gun = WeaponObject(SelectedGunType());
    if (gun) gun->SetActive(false);
    // Held as a reference, because the gun may be destroyed before the timer ends.
    const engine::Ref<engine::GameObject> hidden(gun);
    CancelInvoke("EndKnockBack");
    Invoke("EndKnockBack", duration, [this, hidden] {
        isKnockBack = false;
        // A stage won while he was down keeps his victory pose: its end is what ends the stage.
        if (engine::AnimationState* animations = Animations(); animations && !victoryPose_)
            animations->SetAnimation(kTrackBody, idle, true);
        if (engine::Rigidbody2D* rigid = Rigid()) rigid->SetAngularDrag(kRestoredAngularDrag);
        // Shown again just if it is still the weapon in hand; after a switch meanwhile, two
        // weapons would be visible.
        if (engine::GameObject* g = hidden.Get(); g && g == currentWeapon()) g->SetActive(true);
    });
}

// ---------------------------------------------------------------------------------------------
// Death, revive, stage end

void Rambo::Die() {
    // The base class handles the death first; the hero's own part then slows and greys the
    // picture, pauses the game and stops the other units. PlayerDie is posted last, when position
    // and state are already set.
    BaseUnit::Die();
    if (HeroCamera* camera = HeroCamera::Get()) {
        camera->StartSlowMotion(kDeathSlowMotion);
        camera->SetGreyScale(true);
    }
    SetIsPaused(true);
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->SetActiveAllUnits(false);
    lastDiePosition = transform().Position();
    isFiring = false;
    RefreshLowHealth();
    ChangeState(PlayerState::Die);
    framework::PostEvent<EventID::PlayerDie>();
}

void Rambo::FallOutOfWorld() {
    if (isDead) return;
    BaseUnit::FallOutOfWorld();
    // Set after the base call, so that the last ground stood on wins over a position a death in
    // that call may have stored. A revive then does not put the hero back into the pit.
    lastDiePosition = lastGroundedPosition;
}

void Rambo::OnDeathAnimationCompleted() {
    // Survival has no revive offer, and a campaign stage allows one revive; after that, a death
    // ends the stage.
    if (GameData::mode == GameMode::Survival || countRevive > 0) {
        framework::PostEvent<EventID::GameEnd>(false);
        return;
    }
    float progress = 0;
    if (const CampaignMapPoints* map = CampaignMapPoints::Get()) {
        const float start = map->PlayerSpawnPoint().x, end = map->MapEndPoint().x;
        // A stage whose start and end coincide has no length to measure progress along.
        if (end != start)
            progress = std::clamp((transform().Position().x - start) / (end - start), 0.0f, 1.0f);
    }
    if (ReviveOffer* offer = ReviveOffer::Get()) {
        offer->OpenSaveMe(progress);
    } else {
        spdlog::warn("Rambo: no revive offer in this scene; the stage ends");
        framework::PostEvent<EventID::GameEnd>(false);
    }
}

void Rambo::OnReviveByGem() {
    // Counted so that the next death ends the stage and the reward for finishing without reviving
    // is not given.
    ++countRevive;
    Revive(kReviveByGemHp, lastDiePosition);
    // After Revive has moved the hero, so the camera jumps to the new place.
    if (HeroCamera* camera = HeroCamera::Get()) camera->ResetToTarget();
}

void Rambo::OnReviveByAds() {
    ++countRevive;
    Revive(kReviveByAdsHp, lastDiePosition);
    if (HeroCamera* camera = HeroCamera::Get()) camera->ResetToTarget();
}

void Rambo::Revive(float hpPercent, engine::Vec2 position) {
    // Comes first because it clears flags and immortality, both of which are given their new
    // values further down.
    Renew();
    SetEnabled(true);
    // Written directly instead of through ChangeState, so the pose and the collider are restored
    // by hand below.
    state = PlayerState::Idle;
    if (engine::AnimationState* animations = Animations()) {
        animations->ClearTracks();
        animations->SetAnimation(kTrackBody, idle, true);
    }
    ResizeBodyCollider();
    ForceSwitchToNormalGun();
    // Must follow Renew and the gun switch: a ReloadStats while isRenew is set fills HP to the
    // maximum, and would undo the revive's share.
    stats.SetStats(stats.MaxHp() * hpPercent, StatsType::Hp);
    UpdateHealthBar(false);
    RefreshLowHealth();
    transform().SetPosition(position);
    if (engine::Rigidbody2D* body = Rigid()) {
        // The body is moved along with the transform and loses its speed, so the next physics step
        // starts at rest from the new place.
        body->SetPosition(position);
        body->SetVelocity({0, 0});
    }
    isFiring = false;
    if (engine::BoxCollider2D* box = colliderBody.Get()) {
        // Switching the box off and on makes its contacts start afresh at the revive position.
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
    ShowTextAtBody(engine::Format("+{0}% HP", static_cast<int>(std::lround(hpPercent * 100))),
                   kGreen);
    SetIsPaused(false);
    if (HeroCamera* camera = HeroCamera::Get()) camera->SetGreyScale(false);
    PlaySound(soundRevive);
    GameData::isUseRevive = true;
    StartImmortal(GetReviveImmortalDuration());
    // A stage finished while the hero lay dead was put off by OnFinishStage and goes on now. The
    // exchange empties the field, so a later revive does not finish it again.
    if (const std::optional<float> delay = std::exchange(finishAfterRevive_, std::nullopt))
        OnFinishStage(*delay);
}

void Rambo::StartImmortal(float duration) {
    // An older blink still running would end the new protection early when its own time was up.
    immortalRoutine_.Stop();
    immortalRoutine_ = StartRoutine(ImmortalBlink(duration));
}

engine::Routine Rambo::ImmortalBlink(float duration) {
    isImmortal = true;
    PlayEffect(effectImmortal);
    float elapsed = 0;
    bool dim = false;
    // Time advances in whole blink steps, so the duration is rounded up: with a step of 0.3, a
    // duration of 1 lasts four steps, or 1.2 s.
    while (elapsed < duration) {
        dim = !dim;
        if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
            // The current colour is kept and just its alpha changed, so a red hurt tint stays
            // visible while blinking.
            engine::Color c = skeleton->GetSkeleton().GetColor();
            c.a = dim ? kImmortalBlinkAlpha : 1.0f;
            skeleton->GetSkeleton().SetColor(c);
        }
        co_await engine::Wait(kImmortalBlinkStep);
        elapsed += kImmortalBlinkStep;
    }
    isImmortal = false;
    SetShown(effectImmortal, false);
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->GetSkeleton().SetColor(kWhite);
}

void Rambo::Renew() {
    BaseUnit::Renew();
    isRenew = true;
    // Copied, because removing a modifier changes the list being walked.
    const std::vector<ModifierData> modifiers = Modifiers();
    for (const ModifierData& m : modifiers) BaseUnit::RemoveModifier(m);
    isImmortal = false;
    flagJump = flagLookDown = flagLookUp = flagSpawnCrossBullet = false;
    flagMeleeAttack = flagThrowGrenade = false;
    countComboKill = countComboKillBySpecialGun = 0;
    UpdateHealthBar(false);
    ActiveHealthBar(true);
}

void Rambo::Active(int id_, int level_, engine::Vec2 position) {
    BaseUnit::Active(id_, level_, position);
    state = PlayerState::Idle;
}

void Rambo::OnFinishStage(float delayEndGame) {
    if (isDead) {
        // A dead hero cannot strike the victory pose, so the delay is kept for Revive to use.
        finishAfterRevive_ = delayEndGame;
        return;
    }
    // Nothing should kill the hero between winning and the victory pose.
    isImmortal = true;
    StartRoutine(VictoryAfter(delayEndGame));
}

engine::Routine Rambo::VictoryAfter(float delay) {
    co_await engine::Wait(delay);
    PlaySfx(sv::SOUND_SFX_VOICE_VICTORY);
    StartVictoryPose();
    OnVictoryPoseStarted();
}

void Rambo::StartVictoryPose() {
    // Stops Update and FixedUpdate, so no input or state change can replace the pose.
    victoryPose_ = true;
    isFiring = false;
    if (engine::AnimationState* animations = Animations()) {
        animations->ClearTracks();
        animations->SetAnimation(kTrackBody, victory, true);
    }
}

void Rambo::OnVictoryCompleted() {
    flagAnimVictory = true;
    if (countRevive == 0) framework::PostEvent<EventID::CompleteStageWithoutReviving>();
    HeroHud::With([](HeroHud& hud) { hud.ShowAlarmRedScreen(false); });
    // The result waits a moment so that the pose can be seen before the stage ends.
    DelayAction([this] { framework::PostEvent<EventID::GameEnd>(true); }, kVictoryEndDelay);
}

void Rambo::PlayBodyAnimation(const std::string& name, bool loop) {
    if (engine::AnimationState* animations = Animations())
        animations->SetAnimation(kTrackBody, name, loop);
}

// ---------------------------------------------------------------------------------------------
// Kills

void Rambo::OnKillUnit(const UnitDieData& data) {
    // The unit may already be gone, and a death without attack data cannot be put down to a
    // weapon, so neither counts. Bosses are left out of the combo as well.
    const BaseUnit* unit = data.unit.Get();
    if (!unit || !data.attackData || !unit->IsEnemy()) return;
    if (unit->IsFinalBoss() || unit->IsMiniBoss()) return;
    const AttackData& hit = *data.attackData;
    ++countComboKill;
    framework::PostEvent<EventID::GetComboKill>(countComboKill);
    // The special-gun streak is broken by a kill with another weapon while the general combo goes
    // on: two special-gun kills and one by the normal gun leave the combo at 3 and the streak at
    // 0.
    if (hit.weapon == WeaponType::SpecialGun) {
        ++countComboKillBySpecialGun;
        framework::PostEvent<EventID::GetComboKillBySpecialGun>(countComboKillBySpecialGun);
        framework::PostEvent<EventID::KillEnemyBySpecialGun>();
    } else {
        countComboKillBySpecialGun = 0;
    }
    if (hit.weapon == WeaponType::MeleeWeapon) {
        if (hit.weaponId == sv::MELEE_WEAPON_ID_KNIFE) PlaySound(soundKnifeKill);
        framework::PostEvent<EventID::KillEnemyByKnife>();
        ShowMeleeKillText(unit->transform().Position() + engine::Vec2{0, kMeleeKillTextHeight});
    } else if (hit.weapon == WeaponType::Grenade) {
        PlaySound(soundGrenadeKill);
        framework::PostEvent<EventID::KillEnemyByGrenade>();
    }
}
