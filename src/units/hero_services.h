#pragma once

#include "engine/core/math.h"
#include "units/unit_services.h"

namespace engine {
class Transform;
}

// What the hero (and the guns it carries) needs from the stage, the modes and the HUD without
// depending on them. Each is provided by the component that owns the behaviour (the game camera,
// the campaign map, the save-me panel, the game controller, the in-game HUD); without a provider
// the hero skips that step.

// The game camera as the hero drives it.
class HeroCamera : public ServiceSlot<HeroCamera> {
  public:
    virtual ~HeroCamera() = default;
    // The camera follows this transform (null: nothing).
    virtual void SetFollowTarget(engine::Transform* target) = 0;
    // Jumps back onto the follow target (after a revive).
    virtual void ResetToTarget() = 0;
    // Slows the game down for `duration` seconds (a death).
    virtual void StartSlowMotion(float duration) = 0;
    virtual void SetGreyScale(bool on) = 0;
};

// The campaign map's two reference points: where the hero starts and where the stage ends.
class CampaignMapPoints : public ServiceSlot<CampaignMapPoints> {
  public:
    virtual ~CampaignMapPoints() = default;
    virtual engine::Vec2 PlayerSpawnPoint() const = 0;
    virtual engine::Vec2 MapEndPoint() const = 0;
};

// The revive offer shown when the hero dies for the first time in a campaign stage.
class ReviveOffer : public ServiceSlot<ReviveOffer> {
  public:
    virtual ~ReviveOffer() = default;
    // `progress` is how far the hero got through the stage, 0 … 1.
    virtual void OpenSaveMe(float progress) = 0;
};

// The game controller's pause flag as the hero sets it: paused while the hero lies dead, running
// again once it is revived.
class GamePlayState : public ServiceSlot<GamePlayState> {
  public:
    virtual ~GamePlayState() = default;
    virtual void SetIsPaused(bool paused) = 0;
};

// The in-game HUD as the hero and its guns drive it.
class HeroHud : public ServiceSlot<HeroHud> {
  public:
    virtual ~HeroHud() = default;
    // The fire control's press and release, as if the player had used it.
    virtual void Shoot(bool isPressed) = 0;
    virtual void ToggleAutoFire() = 0;
    // The auto-fire toggle shows "off" (guns then play their casing sound).
    virtual bool IsAutoFireOffShown() const = 0;
    virtual void UpdatePlayerHpBar(float fraction) = 0;
    virtual void PlayTakeDamageScreen() = 0;
    // The red low-health overlay.
    virtual void ShowAlarmRedScreen(bool shown) = 0;
    virtual void UpdateGrenadeText(int count) = 0;
    virtual void ActiveButtonGrenade(bool isActive) = 0;
    virtual void SetCooldownButtonGrenade(bool isReady) = 0;
    // The grenade cooldown's ring (`fraction` 0 … 1 done) and its seconds left.
    virtual void ShowCooldownGrenade(float fraction, float secondsLeft) = 0;
    virtual void UpdateGunTypeText(bool isNormalGun, int ammo) = 0;
    virtual void EnableSwitchGun(bool enabled) = 0;
    virtual void ActiveBoosters() = 0;
};
