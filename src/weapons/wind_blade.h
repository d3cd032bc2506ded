#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class SkeletonAnimation;
}

// The swing effect of a melee weapon: plays its attack animation once when shown and hides
// itself when the animation completes.
class WindBlade : public engine::Component {
  public:
    float animTimeScale = 1;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string animAttack = "attack";
    bool isDeactiveCompleteAnimation = true;

    void Awake() override;
    void OnEnable() override;

  private:
    bool listening_ = false;
};
