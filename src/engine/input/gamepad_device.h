#pragma once

#include <SDL2/SDL_gamecontroller.h>

#include <cstdint>
#include <string>

namespace engine {

// One connected gamepad as the input layer sees it. The SDL_GameController backend implements it;
// tests implement it to inject stick and button values.
class GamepadDevice {
  public:
    virtual ~GamepadDevice() = default;
    // The joystick instance id that SDL's controller events carry.
    virtual int32_t InstanceId() const = 0;
    virtual std::string Name() const = 0;
    // Sticks in [-1, 1] with y down (as SDL reports them); triggers in [0, 1].
    virtual float Axis(SDL_GameControllerAxis axis) const = 0;
    virtual bool Button(SDL_GameControllerButton button) const = 0;
};

}  // namespace engine
