#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/gamepad_device.h"

namespace engine {

// A gamepad opened through SDL_GameController.
class SdlGamepad : public GamepadDevice {
  public:
    // Opens the device at a joystick index (from SDL_CONTROLLERDEVICEADDED); null when SDL
    // refuses it.
    static std::unique_ptr<SdlGamepad> Open(int deviceIndex);
    ~SdlGamepad() override;

    int32_t InstanceId() const override { return instanceId_; }
    std::string Name() const override;
    float Axis(SDL_GameControllerAxis axis) const override;
    bool Button(SDL_GameControllerButton button) const override;

  private:
    SdlGamepad(SDL_GameController* controller, int32_t instanceId)
        : controller_(controller), instanceId_(instanceId) {}
    SDL_GameController* controller_;
    int32_t instanceId_;
};

// Starts SDL's game controller subsystem and loads the community mapping database from the first
// of: $SDL_GAMECONTROLLERCONFIG_FILE, <dataDir>/gamecontrollerdb.txt, and the usual system
// places. Connected pads then arrive as SDL_CONTROLLERDEVICEADDED events. False (logged) when
// the subsystem cannot start.
bool StartGamepadSubsystem(const std::filesystem::path& dataDir);
void StopGamepadSubsystem();

}  // namespace engine
