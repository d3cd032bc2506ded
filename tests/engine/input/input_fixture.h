/*
 * Lets tests drive the input module without real devices. The helpers build SDL events and hand
 * them straight to the module, while a fake pad simply holds stick and button values for the
 * module to read. A test changes the input, runs a frame and then queries the module.
 */
#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <map>

#include "engine/input/input.h"
#include "support/headless_engine.h"
#include "support/sdl_events.h"

namespace input_testing {

// A gamepad whose sticks and buttons the test sets.
class FakeGamepad : public engine::GamepadDevice {
  public:
    // The id links the pad to its events: PadEvent must be given the same number to address this
    // pad.
    explicit FakeGamepad(int32_t id) : id_(id) {}
    int32_t InstanceId() const override { return id_; }
    std::string Name() const override { return "fake pad"; }
    // Gives back the raw value, with no dead zone applied and y growing downwards as in SDL. The
    // enum value is the array index, so SDL's INVALID constants (−1) must not be passed to any of
    // these methods.
    float Axis(SDL_GameControllerAxis a) const override { return axes_[a]; }
    bool Button(SDL_GameControllerButton b) const override { return buttons_[b]; }

    void SetAxis(SDL_GameControllerAxis a, float v) { axes_[a] = v; }
    void SetButton(SDL_GameControllerButton b, bool down) { buttons_[b] = down; }
    void Reset() {
        axes_ = {};
        buttons_ = {};
    }

  private:
    int32_t id_;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons_{};
};

// A headless engine with the input module, fed with synthesised SDL events.
class InputTest : public testing_support::HeadlessEngineTest {
  protected:
    // The engine belongs to the base class and therefore already exists when this initialiser adds
    // the module to it.
    InputTest() : input(engine.AddModule<engine::Input>()) {}

    // Attaches a fake pad and returns it; the module owns it.
    FakeGamepad& AttachPad(int32_t id) {
        auto pad = std::make_unique<FakeGamepad>(id);
        // Taken before the move, which leaves the pointer empty; the pad itself stays at the same
        // address.
        FakeGamepad& ref = *pad;
        input.AttachGamepad(std::move(pad));
        return ref;
    }

    void Key(SDL_Scancode key, bool down) {
        // Zeroing the event also leaves key.repeat at 0, so the module sees a real press and not
        // an auto-repeat.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        input.HandleEvent(e);
    }
    void MouseMove(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // SDL's mouse events carry whole pixels, so any fraction is dropped.
        e.motion.x = static_cast<Sint32>(x);
        e.motion.y = static_cast<Sint32>(y);
        input.HandleEvent(e);
    }
    void MouseButton(Uint8 button, bool down, float x, float y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
        input.HandleEvent(e);
    }
    // Touch positions in window pixels.
    void Finger(Uint32 type, SDL_FingerID finger, engine::Vec2 at) {
        input.HandleEvent(testing_support::FingerEvent(type, finger, at));
    }
    // Meant for SDL_CONTROLLERBUTTONDOWN and the device events. Every type but the first fills the
    // device part of the event and ignores the button argument.
    void PadEvent(Uint32 type, int32_t which, Uint8 button = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERBUTTONDOWN) {
            e.cbutton.which = which;
            e.cbutton.button = button;
        } else {
            e.cdevice.which = which;
        }
        input.HandleEvent(e);
    }

    engine::Input& input;
};

}  // namespace input_testing
