#pragma once

#include <functional>
#include <memory>
#include <string>

#include "enemies/base_enemy.h"
#include "engine/tween/tween.h"

// The registered hero behind a collider (its root tagged "Player"), or null: boss parts that meet
// anything else deal no damage.
BaseUnit* HeroBehind(const engine::Collider2D& other);

// Turns a point so that its right axis (where its shots fly) points at `degrees` in the world,
// also under a parent mirrored with the boss's facing; RightAxisDegrees reads it back.
void AimRightAxis(engine::Transform& point, float degrees);
float RightAxisDegrees(const engine::Transform& point);

// What the final bosses share: a fresh copy of the template for every fight (never pooled), the
// boss bar instead of a unit bar, phases armed one second ahead, and tweens and delayed calls that
// end with the boss. Bosses do not patrol or use sensors; each runs its own attack cycle.
class BaseBoss : public BaseEnemy {
  public:
    static constexpr float kArmSeconds = 1;
    static constexpr float kRageHpPercent = 0.5f;

    // At or below half health.
    bool IsRage() const { return HpPercent() <= kRageHpPercent; }
    // The target's (the hero's) position, or the boss's own when it has none.
    engine::Vec2 TargetPosition() const;

    void Renew() override;
    void UpdateHealthBar(bool isAutoHide) override;
    void StartDie() override;

  protected:
    // Not ready now; after `delay` seconds, if still alive, `start` runs and the boss is ready.
    void ArmPhase(std::function<void()> start, float delay = kArmSeconds);
    // A delayed call that runs only while the boss lives.
    void Later(std::function<void()> call, float delay);
    // A tween that belongs to the boss: killed at its death (BaseEnemy::Die kills the boss's
    // tweens and routines); its callbacks run only while it is alive and shown.
    engine::TweenPtr Own(engine::TweenPtr tween, std::function<void()> onStart,
                         std::function<void()> onComplete);
    void Shake(float amount, float duration) const;
    void PlayBossSound(const std::string& clip, float gainDb = 0) const;
    void PutAway() override;

    // Loads the boss's stats asset of its kind for the current level into `numbers` and
    // baseStats.
    template <class T>
    void LoadBossStats(std::shared_ptr<const T>& numbers) {
        numbers = LoadStats<T>();
        baseStats = numbers;
    }
};
