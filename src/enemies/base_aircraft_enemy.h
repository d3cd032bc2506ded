#pragma once

#include <string>

#include "enemies/base_enemy.h"

// What the helicopter and the bomber share: a kinematic body flown by hand, the looping engine
// sound, and the death of an aircraft: an explosion, then the wreck tumbles down and bursts when
// it meets the ground. Both post KillEnemyFlying when shot down.
class BaseAircraftEnemy : public BaseEnemy {
  public:
    static constexpr float kWreckImpulse = 10000, kWreckTorque = 30000;
    // A wreck that never meets the ground (shot down over a pit) is put away after this long.
    static constexpr float kWreckMaxSeconds = 6;

    engine::Ref<engine::AudioSource> audioMove;
    std::string soundMove = "sfx_plane_move";

    void Renew() override;
    // The engine is heard from the moment it is shown.
    void OnEnable() override;
    void EnableAudioMove(bool isEnable);
    void Die() override;
    void StartDie() override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  protected:
    // Places body and transform at a point of its flight.
    void FlyTo(engine::Vec2 point);
    void SetTilt(float degrees);

  private:
    void Explode();
    bool isWreckFalling_ = false;
};
