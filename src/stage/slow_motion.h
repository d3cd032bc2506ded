#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"

// The game's slow motion (a death, a boss kill, the last kill of a stage): the game time scale
// drops to 0.2 for `duration` seconds of play (each counted at five times its scaled length, so
// the wait does not stretch with the slowdown), then returns to 1 and the completion callbacks
// run. Lives on the game camera beside CameraFollow.
class SlowMotion : public engine::Component {
  public:
    static constexpr float kTimeScale = 0.2f;
    static constexpr float kFixedStep = 0.02f;

    float duration = 0;
    float timer = 0;

    bool IsShowing() const { return isShowing_; }
    // Starts the slow motion. One that is already showing is extended to the later of the two
    // ends and keeps its callbacks: each runs once, in the order given, when it ends.
    void Show(float duration, std::function<void()> callback);
    // Ends any slow motion without its callbacks and hands the camera back to the hero.
    void Reset();

    void LateUpdate() override;

  private:
    void Finish();

    std::vector<std::function<void()>> endSlowMotionCallbacks_;
    bool isShowing_ = false;
};
