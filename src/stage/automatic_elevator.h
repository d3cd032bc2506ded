#pragma once

#include "engine/core/component.h"

// A lift that shuttles for ever between `botPoint` and `topPoint` at `speed`, resting
// `waitTime` seconds at each end. It starts going up.
class AutomaticElevator : public engine::Component {
  public:
    engine::Ref<engine::GameObject> elevator;
    engine::Ref<engine::GameObject> botPoint, topPoint;
    bool isMovingDown = false;
    float speed = 2.5f;
    float waitTime = 1.5f;
    bool isMoving = true;

    // Moves in physics steps, so riders are carried in step with the contacts.
    void FixedUpdate() override;
};
