#include "stage/slow_motion.h"

#include <algorithm>
#include <utility>

#include "engine/time/time.h"
#include "stage/camera_follow.h"

void SlowMotion::Show(float newDuration, std::function<void()> callback) {
    if (callback) endSlowMotionCallbacks_.push_back(std::move(callback));
    // A second slow motion ends at the later of the two ends.
    duration = isShowing_ ? std::max(duration - timer, newDuration) : newDuration;
    timer = 0;
    isShowing_ = true;
    if (auto* camera = GetComponent<CameraFollow>()) camera->flagSlowMotion = true;
    engine::Time::SetTimeScale(kTimeScale);
}

void SlowMotion::Reset() {
    if (auto* camera = GetComponent<CameraFollow>()) camera->ResetCameraToPlayer();
}

void SlowMotion::LateUpdate() {
    if (!isShowing_) return;
    engine::Time::SetFixedDeltaTime(kFixedStep * engine::Time::timeScale());
    // Scaled time at the slow-motion scale, counted back to real seconds; a pause (scale 0)
    // holds the timer.
    timer += engine::Time::deltaTime() / kTimeScale;
    if (timer >= duration) Finish();
}

void SlowMotion::Finish() {
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(kFixedStep);
    isShowing_ = false;
    // Callbacks may start another slow motion: take them first.
    auto callbacks = std::exchange(endSlowMotionCallbacks_, {});
    for (auto& callback : callbacks) callback();
}
