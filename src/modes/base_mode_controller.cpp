/*
 * Stops and resumes game time with its own Pause request, separate from other reasons' requests.
 */
#include "modes/base_mode_controller.h"

#include "framework/time_scale.h"

void BaseModeController::PauseGame() {
    framework::TimeScale::Request(framework::TimeScaleReason::Pause, 0);
}

void BaseModeController::ResumeGame() {
    framework::TimeScale::Release(framework::TimeScaleReason::Pause);
}
