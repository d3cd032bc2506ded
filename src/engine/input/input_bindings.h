#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_types.h"

namespace engine {

// Everything a key, mouse button or gamepad control can be bound to. The first entries are the
// buttons in `Button` order; the directions drive the axes digitally; `AimMode` is the keyboard
// modifier that turns the aim keys on (docs/controls.md).
enum class Action {
    Jump,
    Shoot,
    Grenade,
    SwitchGun,
    Skill,
    HpBooster,
    Pause,
    Back,
    AutoFire,
    MoveLeft,
    MoveRight,
    LookUp,
    LookDown,
    AimLeft,
    AimRight,
    AimUp,
    AimDown,
    AimMode,
};
inline constexpr int kActionCount = 18;

constexpr Action ActionOf(Button b) {
    return static_cast<Action>(static_cast<int>(b));
}
// The name used in the settings file ("jump", "moveLeft", "aimMode", …).
std::string_view ActionName(Action action);
std::optional<Action> ActionFromName(std::string_view name);

// A key (by physical position, so the layout survives other keyboard languages) or a mouse button.
struct KeyControl {
    enum class Kind { Key, MouseButton } kind = Kind::Key;
    int code = 0;  // SDL_Scancode, or SDL_BUTTON_LEFT…SDL_BUTTON_X2
    bool operator==(const KeyControl&) const = default;
    static KeyControl Key(SDL_Scancode s) { return {Kind::Key, s}; }
    static KeyControl Mouse(int button) { return {Kind::MouseButton, button}; }
};

// A gamepad button, or a trigger read as a button (down past half way).
struct PadControl {
    enum class Kind { Button, Trigger } kind = Kind::Button;
    int code = 0;  // SDL_GameControllerButton, or SDL_CONTROLLER_AXIS_TRIGGERLEFT/RIGHT
    bool operator==(const PadControl&) const = default;
    static PadControl Of(SDL_GameControllerButton b) { return {Kind::Button, b}; }
    static PadControl Trigger(SDL_GameControllerAxis a) { return {Kind::Trigger, a}; }
};

template <class Control>
using ActionMap = std::array<std::vector<Control>, kActionCount>;

enum class PadStick { None, Left, Right };

// Who aims with the keyboard and mouse: `Auto` lets the mouse aim once the player moves it in
// the window, `Mouse` aims at the cursor from the start, `Keys` never lets the mouse aim.
enum class AimMode { Auto, Mouse, Keys };
// The on-screen touch controls: `Auto` shows them while the player uses a finger, `Always`
// shows (and lets the mouse work) them on any device.
enum class TouchControls { Auto, Always };

struct InputBindings {
    ActionMap<KeyControl> keys;
    ActionMap<PadControl> pad;
    AimMode aim = AimMode::Auto;
    TouchControls touch = TouchControls::Auto;
    PadStick moveStick = PadStick::Left;
    PadStick aimStick = PadStick::Right;
    float padDeadZone = 0.2f;

    const std::vector<KeyControl>& Keys(Action a) const { return keys[static_cast<int>(a)]; }
    const std::vector<PadControl>& Pad(Action a) const { return pad[static_cast<int>(a)]; }
};

InputBindings DefaultBindings();

// Names as the settings file writes them: SDL's key names and "Mouse Left" …, SDL's game
// controller names ("a", "righttrigger").
std::string ControlName(const KeyControl& control);
std::string ControlName(const PadControl& control);
std::string_view AimModeName(AimMode mode);           // "auto", "mouse", "keys"
std::string_view TouchControlsName(TouchControls t);  // "auto", "always"

struct BindingsLoad {
    InputBindings bindings;
    std::vector<std::string> errors;  // one line per bad entry, each naming where it is
};

// Applies a settings document on top of the defaults. Every bad entry is reported and leaves that
// setting at its default; nothing here throws.
BindingsLoad ParseBindings(const nlohmann::ordered_json& settings, std::string_view origin);
// Reads the settings file; a missing file gives the defaults without errors, an unreadable or
// malformed one gives the defaults and one error. Errors are also logged.
BindingsLoad LoadBindingsFile(const std::filesystem::path& path);
// The whole of `bindings` as a settings document (every action and setting listed), which
// ParseBindings reads back to the same bindings.
nlohmann::ordered_json BindingsToJson(const InputBindings& bindings);
// Writes the settings file in full through a temporary file, so a crash leaves the old one or
// the new one. A file that was there before is kept as "<name>.bak". False (logged) on failure.
bool SaveBindingsFile(const std::filesystem::path& path, const InputBindings& bindings);

}  // namespace engine
