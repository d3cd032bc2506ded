#pragma once

#include "engine/core/component.h"
#include "units/hero_services.h"

// Connects the hero to the stage's game camera (CameraFollow on the same object): the follow
// target, the return to the hero after a revive and the death's slow motion. The camera has no
// grey-scale view: that request is kept (GreyScale()) for a renderer that can show it.
class HeroCameraLink : public engine::Component, public HeroCamera {
  public:
    void Awake() override { HeroCamera::Provide(*this, *this); }
    void OnDestroy() override { HeroCamera::Withdraw(*this); }

    void SetFollowTarget(engine::Transform* target) override;
    void ResetToTarget() override;
    void StartSlowMotion(float duration) override;
    void SetGreyScale(bool on) override { greyScale_ = on; }
    bool GreyScale() const { return greyScale_; }

    // Adds the link to the scene's game camera when it has none yet; null without a camera.
    static HeroCameraLink* Attach();

  private:
    bool greyScale_ = false;
};
