/*
 * Pauses and resumes play by setting the global time scale.
 */
#include "modes/base_mode_controller.h"

#include "engine/time/time.h"

void BaseModeController::PauseGame() {
    engine::Time::SetTimeScale(0);
}

void BaseModeController::ResumeGame() {
    engine::Time::SetTimeScale(1);
}
