#pragma once

#include <string>

#include "data/game_enums.h"
#include "engine/animation/clip_animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/particle_system.h"
#include "stage/vehicle.h"

class Rambo;

// The rubber boat of the water stages. The hero rides it standing at `spawnHeroPosition`; the
// boat is the unit enemies hit, and it hands their damage to him. It runs on its own
// (`autoMove`) or by the movement stick, jumps with the jump button (the clip lifts the boat and
// its landing event splashes down), is knocked on by what rams it, loses hit points of its rider
// when it rams an obstacle or an enemy craft, stops when the rider dies and goes on after his
// revive, and at a "Get out Vehicle" marker glides to `playerStopPoint`, where he steps ashore.
class RubberBoat : public Vehicle {
  public:
    static constexpr const char* kTemplatePath = "Objects/rubber_boat";
    static constexpr float kAutoSpeedPerStep = 180;  // × the physics step: 3.6 units/s at 50 Hz
    static constexpr float kDeadZone = 0.2f;
    static constexpr float kEmergencyDecay = 5;
    static constexpr float kEnemyKnockForce = 2.5f;
    static constexpr float kObstacleShakeAmount = 0.1f, kObstacleShakeSeconds = 1;
    static constexpr float kStopSnapDistance = 0.1f;
    static constexpr float kLandingGain = -15;  // dB
    static constexpr float kIdleFade = 0.06f;
    static constexpr float kRenewStopSeconds = 1, kRenewImmortalSeconds = 2;
    static constexpr float kViewInset = 1.3f;  // a steered boat keeps this far inside the view

    // Crash damages by stage difficulty: obstacles, enemy craft.
    static float ObstacleCrashDamage(Difficulty difficulty);
    static float BossCrashDamage(Difficulty difficulty);

    engine::Ref<engine::ClipAnimator> anim;
    engine::Ref<engine::ParticleSystem> moveSplash, dropSplash, jumpSplash;
    std::string moveAnimName = "move", jumpAnimName = "jump", idleAnimName = "idle",
                knockBackAnimName = "knockBack";
    bool autoMove = false;
    engine::Ref<engine::GameObject> spawnHeroPosition, playerStopPoint;
    engine::AudioClipPtr soundMove, soundJump;
    float moveForce = 280;
    bool breakMove = false, isJumping = false, isKnocking = false;
    float timerKnocking = 1;
    float obstacleCrashDamage = 30, bossCrashDamage = 50;
    bool isEmergencyStop = false;

    // Vehicle.
    Rambo* Player() const override { return player_.Get(); }
    void GetIn(Rambo& hero) override;
    void GetOut() override;
    void Idle() override;

    // BaseUnit: the rider's health and facing; hits go to him.
    float HpPercent() const override;
    bool IsFacingRight() const override;
    bool IsRubberBoat() const override { return true; }
    void TakeDamage(AttackData attackData) override;
    void TakeDamage(float damage) override;
    void AddForce(engine::Vec2 direction, float force,
                  engine::ForceMode2D mode = engine::ForceMode2D::Force) override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void StartMove();
    void Jump() override;
    void Move() override;
    // The landing of a jump (the jump clip's event).
    void BoatTriggerWater();
    void ActiveSoundMove(bool isActive);
    void EmergencyStop();
    void Renew() override;

    // The boat has reached `playerStopPoint` and let its rider off.
    bool IsAshore() const { return ashore_; }

  private:
    void PlaySplash(const engine::Ref<engine::ParticleSystem>& splash);
    static void StopSplash(const engine::Ref<engine::ParticleSystem>& splash, bool clear);
    void PlayClip(const std::string& name, const std::string& queued = {});
    void GlideToStop();
    void KeepInView(engine::Rigidbody2D& body) const;
    void RegisterListeners();
    engine::Routine RenewRoutine();

    engine::Ref<Rambo> player_;
    engine::RoutineHandle renew_;
    bool listening_ = false;
    bool ashore_ = false;
};
