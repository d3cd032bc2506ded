#pragma once

#include "engine/core/math.h"
#include "units/unit_services.h"

namespace engine {
class Transform;
}

// What the hero needs from the stage and the campaign without depending on them. Each is
// provided by the component that owns the behaviour (the game camera, the campaign map, the
// save-me panel); without a provider the hero skips that step.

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
