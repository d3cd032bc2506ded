#include "framework/time_scale.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace framework {

namespace {

constexpr size_t kReasonCount = static_cast<size_t>(TimeScaleReason::VideoBreak) + 1;  // the last

struct Requests {
    std::array<std::optional<float>, kReasonCount> scales;
    bool stepPending = false;
};

Requests& State() {
    static Requests requests;
    return requests;
}

void ApplyFixedStep() {
    State().stepPending = false;
    // At 0 no step runs: the step of the last moving scale is kept for the resume.
    const float scale = engine::Time::timeScale();
    if (scale > 0) engine::Time::SetFixedDeltaTime(TimeScale::kPlayFixedStep * scale);
}

void Apply() {
    float scale = 1;
    for (const std::optional<float>& s : State().scales)
        if (s) scale = std::min(scale, *s);
    engine::Time::SetTimeScale(scale);
    // The steps of one frame keep one length: a change during a fixed step (a death by a bullet)
    // reaches the physics after this frame's remaining steps.
    if (!engine::Time::inFixedTimeStep()) {
        ApplyFixedStep();
    } else if (!State().stepPending) {
        State().stepPending = true;
        engine::Engine::Current().AtEndOfFrame(ApplyFixedStep);
    }
}

std::optional<float>& Slot(TimeScaleReason reason) {
    return State().scales[static_cast<size_t>(reason)];
}

}  // namespace

void TimeScale::Request(TimeScaleReason reason, float scale) {
    Slot(reason) = std::max(scale, 0.0f);
    Apply();
}

void TimeScale::Release(TimeScaleReason reason) {
    Slot(reason).reset();
    Apply();
}

void TimeScale::ReleaseAll() {
    for (std::optional<float>& s : State().scales) s.reset();
    Apply();
}

}  // namespace framework
