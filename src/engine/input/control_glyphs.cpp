/*
 * Turns bound controls into the short labels shown to the player. ActionGlyph picks the first
 * binding for the device, and the ControlGlyph overloads shorten its name through a table, after
 * handling keypad keys and triggers by rule.
 */
#include "engine/input/control_glyphs.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Names too long for a button's corner, and their usual short forms.
constexpr std::array<Pair, 16> kShortKeys = {{
    {"Escape", "Esc"},
    {"Return", "Enter"},
    {"Backspace", "Bksp"},
    {"Left Shift", "LShift"},
    {"Right Shift", "RShift"},
    {"Left Ctrl", "LCtrl"},
    {"Right Ctrl", "RCtrl"},
    {"Left Alt", "LAlt"},
    {"Right Alt", "RAlt"},
    {"Mouse Left", "LMB"},
    {"Mouse Right", "RMB"},
    {"Mouse Middle", "MMB"},
    {"Mouse X1", "M4"},
    {"Mouse X2", "M5"},
    {"CapsLock", "Caps"},
    {"Delete", "Del"},
}};

// The left names use SDL's lower-case spelling of gamepad buttons, and matching is exact.
constexpr std::array<Pair, 21> kPadGlyphs = {{
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "L3"},
    {"rightstick", "R3"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "D-Up"},
    {"dpdown", "D-Down"},
    {"dpleft", "D-Left"},
    {"dpright", "D-Right"},
    {"misc1", "Misc"},
    {"paddle1", "P1"},
    {"paddle2", "P2"},
    {"paddle3", "P3"},
    {"paddle4", "P4"},
    {"touchpad", "Pad"},
}};

// A name without an entry comes back unchanged, so the tables need only the names that should look
// different; "Space" stays "Space".
template <size_t N>
std::string Lookup(const std::array<Pair, N>& table, const std::string& name) {
    for (const auto& [from, to] : table)
        if (from == name) return std::string(to);
    return name;
}

}  // namespace

std::string ControlGlyph(const KeyControl& control) {
    std::string name = ControlName(control);
    // The prefix is seven characters long, so "Keypad 5" becomes "KP5".
    if (name.rfind("Keypad ", 0) == 0) return "KP" + name.substr(7);
    return Lookup(kShortKeys, name);
}

std::string ControlGlyph(const PadControl& control) {
    // Triggers are axes, not buttons, so they are told apart by axis code before the button table
    // is consulted.
    if (control.kind == PadControl::Kind::Trigger)
        return control.code == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "LT" : "RT";
    return Lookup(kPadGlyphs, ControlName(control));
}

std::string ActionGlyph(const InputBindings& bindings, Action action, InputDevice device) {
    if (device == InputDevice::Gamepad) {
        const auto& pad = bindings.Pad(action);
        // The order of the bindings decides the label: with the left trigger bound ahead of the A
        // button, the result is "LT".
        return pad.empty() ? "" : ControlGlyph(pad.front());
    }
    const auto& keys = bindings.Keys(action);
    return keys.empty() ? "" : ControlGlyph(keys.front());
}

}  // namespace engine
