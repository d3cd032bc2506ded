#pragma once

#include "engine/input/input_types.h"

namespace engine {

// Controls set from code: tests and the autoplay bot drive the game through it exactly as a
// player would. Values hold until changed; like a device, what is set during a frame is seen from
// the next frame on.
class ScriptedInput {
  public:
    void SetAxis(Axis axis, float value);  // clamped to [-1, 1]
    void SetAttackHeld(bool held) { state_.attackHeld = held; }
    void SetButton(Button button, bool down) { state_.Set(button, down); }
    // Down for the next frame only (a press and a release).
    void Tap(Button button) { taps_.Set(button); }
    void Clear();

    ControlState Sample();

  private:
    ControlState state_;
    ControlState taps_;
};

}  // namespace engine
