#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"

// The game's slow motion (a death, a boss kill, the last kill of a stage): asks the time scale
// owner for 0.2 for `duration` seconds of play (each counted at five times its scaled length, so
// the wait does not stretch with the slowdown), then releases it and the completion callbacks
// run. A pause holds the timer. Lives on the game camera beside CameraFollow.
class SlowMotion : public engine::Component {
  public:
    static constexpr float kTimeScale = 0.2f;

    float duration = 0;
    float timer = 0;

    bool IsShowing() const { return isShowing_; }
    // Starts the slow motion. One that is already showing is extended to the later of the two
    // ends and keeps its callbacks: each runs once, in the order given, when it ends.
    void Show(float duration, std::function<void()> callback);
    // Ends any slow motion without its callbacks and hands the camera back to the hero.
    void Reset();

    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Finish();

    std::vector<std::function<void()>> endSlowMotionCallbacks_;
    bool isShowing_ = false;
};
