#pragma once

#include "engine/animation/clip_animator.h"

class RubberBoat;

// Hands the boat's clip events to the boat: the jump clip's "BoatTriggerWater" landing.
class AnimationEventTrigger : public engine::Component {
  public:
    static constexpr const char* kLandingEvent = "BoatTriggerWater";

    engine::Ref<RubberBoat> boat;

    void Awake() override;
    void BoatTriggerWater();
};
