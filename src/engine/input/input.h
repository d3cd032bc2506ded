#pragma once

#include <SDL2/SDL_events.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/gamepad_source.h"
#include "engine/input/input_bindings.h"
#include "engine/input/keyboard_mouse_source.h"
#include "engine/input/on_screen_controls.h"
#include "engine/input/scripted_input.h"

namespace engine {

class Camera;

// The kind of device the player used last: the interface shows its keys or buttons.
enum class InputDevice { KeyboardMouse, Gamepad, Touch };

// What a capture for rebinding caught: one control, or nothing when Escape cancelled it.
struct CapturedControl {
    std::optional<KeyControl> key;  // a keyboard capture: a key or a mouse button
    std::optional<PadControl> pad;  // a gamepad capture: a button or a trigger
    bool Cancelled() const { return !key && !pad; }
};

// The game's virtual controls, fed by the keyboard and mouse, gamepads, the on-screen controls
// and the scripted source (docs/controls.md). Events arrive through `HandleEvent`; `BeginFrame`
// samples every source once, so a frame's hooks all read the same values and the press/release
// edges last exactly one frame. Add it after the window module, whose event pump feeds it.
class Input : public EngineModule {
  public:
    explicit Input(InputBindings bindings = DefaultBindings());
    ~Input() override;

    void HandleEvent(const SDL_Event& event);
    void BeginFrame(Engine& engine) override;

    float GetAxis(Axis axis) const { return current_[axis]; }
    // By name ("Horizontal", …); 0 for a name that is no axis.
    float GetAxis(std::string_view name) const;
    // The attack stick is held (or a source stands in for it: aim keys, the right stick, the
    // shoot button).
    bool AttackStickHeld() const { return current_.attackHeld; }
    bool GetButton(Button b) const { return current_.Has(b); }
    bool GetButtonDown(Button b) const { return current_.Has(b) && !previous_.Has(b); }
    bool GetButtonUp(Button b) const { return !current_.Has(b) && previous_.Has(b); }
    const ControlState& State() const { return current_; }

    void SetBindings(InputBindings bindings) { bindings_ = std::move(bindings); }
    const InputBindings& Bindings() const { return bindings_; }
    // Loads the remapping file (see LoadBindingsFile) and applies it; returns its errors, which
    // stay readable as LoadErrors. SaveBindings writes the current bindings back to that file.
    std::vector<std::string> LoadBindings(const std::filesystem::path& file);
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }
    // False when there is no file (no data folder) or it cannot be written.
    bool SaveBindings() const;

    // Rebinding: the next key or mouse button press (`gamepad` false) or gamepad button or
    // trigger press (`gamepad` true) goes to `done` instead of the game and the interface;
    // Escape cancels. Releases still pass, so nothing stays held.
    void StartCapture(bool gamepad, std::function<void(const CapturedControl&)> done);
    void CancelCapture();
    bool Capturing() const { return static_cast<bool>(capture_); }
    // Every event comes here before the interface and HandleEvent; true when the capture took
    // it (it then goes nowhere else).
    bool CaptureEvent(const SDL_Event& event);

    // Window size in the coordinates of mouse events (touch positions arrive as fractions).
    void SetScreenSize(int width, int height);
    // Mouse aiming points from here (window pixels). Without an anchor the mouse does not aim.
    void SetAimAnchor(Vec2 screenPosition);
    // The anchor as a world point seen through `camera`: each frame turns it into window pixels
    // with the camera where it was drawn, so a scrolling view keeps the anchor on the hero.
    void SetAimAnchor(Vec2 worldPosition, const Camera& camera);
    void ClearAimAnchor();
    // Where mouse aiming points from, in window pixels.
    std::optional<Vec2> AimAnchor() const;

    ScriptedInput& Scripted() { return scripted_; }
    OnScreenControls& OnScreen() { return onScreen_; }
    // The touch controls are on: a finger touched the screen since the last key or gamepad
    // button, or the bindings ask for them always. They are drawn and take pointers only then.
    bool TouchControlsShown() const;
    InputDevice LastDevice() const { return lastDevice_; }
    // Whether the mouse aims at the cursor now.
    bool MouseAiming() const { return mouseAiming_; }

    void AttachGamepad(std::unique_ptr<GamepadDevice> device) {
        gamepads_.Attach(std::move(device));
    }
    void DetachGamepad(int32_t instanceId) { gamepads_.Detach(instanceId); }
    size_t GamepadCount() const { return gamepads_.Count(); }
    // Opens real gamepads through SDL from now on (hot-plug included); see StartGamepadSubsystem.
    bool EnableSystemGamepads(const std::filesystem::path& dataDir);

  private:
    Vec2 ScreenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    InputBindings bindings_;
    std::optional<std::filesystem::path> bindingsFile_;
    std::vector<std::string> loadErrors_;
    std::function<void(const CapturedControl&)> capture_;
    bool captureGamepad_ = false;
    KeyboardMouseSource keyboardMouse_;
    GamepadSource gamepads_;
    OnScreenControls onScreen_;
    ScriptedInput scripted_;
    ControlState current_, previous_;
    std::optional<Vec2> anchor_;
    std::optional<Vec2> anchorWorld_;
    Ref<const Camera> anchorCamera_;
    float facing_ = 1;  // the last horizontal direction, for the resting aim
    int width_ = 1280, height_ = 720;
    bool systemGamepads_ = false;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
    bool mouseAiming_ = false;
};

}  // namespace engine
