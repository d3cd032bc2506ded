#pragma once

#include <memory>
#include <vector>

#include "engine/input/gamepad_device.h"
#include "engine/input/input_bindings.h"

namespace engine {

// Every connected gamepad; any of them drives the controls.
class GamepadSource {
  public:
    // A pad with the instance id of one already attached replaces it.
    void Attach(std::unique_ptr<GamepadDevice> device);
    void Detach(int32_t instanceId);
    bool Has(int32_t instanceId) const;
    size_t Count() const { return pads_.size(); }
    // A button went down (from its event): it counts for the next sample even if released first.
    void ButtonDown(int32_t instanceId, SDL_GameControllerButton button);

    ControlState Sample(const InputBindings& bindings);

  private:
    struct Pad {
        std::unique_ptr<GamepadDevice> device;
        std::vector<SDL_GameControllerButton> pressed;
    };
    std::vector<Pad> pads_;
};

}  // namespace engine
