/*
 * Runs the flash as a routine that writes a colour and a phase into the property block and waits
 * between the writes.
 */
#include "units/hurt_flash_effect.h"

#include "engine/routine/routine.h"

void HurtFlashEffect::Flash() {
    if (flashCount < 0) flashCount = DefaultFlashCount;
    StartRoutine(FlashRoutine());
}

float HurtFlashEffect::FillPhase() const {
    // Before a first flash has written the phase, it reads as 0, which means no fill.
    const auto it = block_.floats.find(fillPhaseProperty);
    return it == block_.floats.end() ? 0.0f : it->second;
}

engine::Routine HurtFlashEffect::FlashRoutine() {
    for (int i = 0; i < flashCount; ++i) {
        block_.colors[fillColorProperty] = flashColor;
        block_.floats[fillPhaseProperty] = 1;
        co_await engine::Wait(interval);
        block_.floats[fillPhaseProperty] = 0;
        co_await engine::Wait(interval);
    }
}
