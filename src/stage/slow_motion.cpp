#include "stage/slow_motion.h"

#include <algorithm>
#include <utility>

#include "engine/time/time.h"
#include "framework/time_scale.h"
#include "stage/camera_follow.h"

void SlowMotion::Show(float newDuration, std::function<void()> callback) {
    if (callback) endSlowMotionCallbacks_.push_back(std::move(callback));
    // A second slow motion ends at the later of the two ends.
    duration = isShowing_ ? std::max(duration - timer, newDuration) : newDuration;
    timer = 0;
    isShowing_ = true;
    if (auto* camera = GetComponent<CameraFollow>()) camera->flagSlowMotion = true;
    framework::TimeScale::Request(framework::TimeScaleReason::SlowMotion, kTimeScale);
}

void SlowMotion::Reset() {
    if (auto* camera = GetComponent<CameraFollow>()) camera->ResetCameraToPlayer();
}

void SlowMotion::LateUpdate() {
    if (!isShowing_) return;
    // Scaled time at the slow-motion scale, counted back to real seconds; a pause (scale 0)
    // holds the timer.
    timer += engine::Time::deltaTime() / kTimeScale;
    if (timer >= duration) Finish();
}

void SlowMotion::OnDestroy() {
    // A stage left during a slow motion does not leave the next one slowed.
    if (isShowing_) framework::TimeScale::Release(framework::TimeScaleReason::SlowMotion);
}

void SlowMotion::Finish() {
    framework::TimeScale::Release(framework::TimeScaleReason::SlowMotion);
    isShowing_ = false;
    // Callbacks may start another slow motion: take them first.
    auto callbacks = std::exchange(endSlowMotionCallbacks_, {});
    for (auto& callback : callbacks) callback();
}
