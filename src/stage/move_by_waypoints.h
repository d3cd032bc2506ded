#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"

// Moves its object through `waypoints` in straight lines at `speed` units a second: from
// waypoint 0 to 1, 2, … and, with `loop`, back to 0 and round again; without, it rests at the
// last one. Riders of an AutoMoveBar on the object are carried.
class MoveByWaypoints : public engine::Component {
  public:
    bool startOnAwake = true;
    bool loop = true;
    float speed = 1;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    int nextPointIndex = 1;
    // Called as each leg ends, with the index of the waypoint reached.
    std::function<void(int)> onStepComplete;

    bool IsMoving() const { return moving_; }

    void Start() override;
    void FixedUpdate() override;
    void StartMove();
    void StopMove();
    void OnStepComplete();

  private:
    bool moving_ = false;
};
