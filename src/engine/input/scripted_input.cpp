/*
 * Keeps scripted values until changed, while taps last for one Sample.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScriptedInput::SetAxis(Axis axis, float value) {
    // std::clamp would let NaN through, so it becomes zero.
    state_[axis] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void ScriptedInput::Clear() {
    state_ = {};
    taps_ = {};
}

ControlState ScriptedInput::Sample() {
    ControlState s = state_;
    s.buttons |= taps_.buttons;
    taps_ = {};
    return s;
}

}  // namespace engine
