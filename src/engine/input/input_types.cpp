/*
 * Name tables for the virtual controls, looked up by enum value or, for axes, searched by text,
 * plus the merge that folds one source's frame into another's.
 */
#include "engine/input/input_types.h"

#include <cmath>

namespace engine {

namespace {
// Entries follow the order of Axis; a missing last entry still compiles and reads as an empty
// name.
constexpr std::array<std::string_view, kAxisCount> kAxisNames = {
    "Horizontal", "Vertical", "AttackHorizontal", "AttackVertical"};
constexpr std::array<std::string_view, kButtonCount> kButtonNames = {
    "jump", "shoot", "grenade", "switchGun", "skill", "hpBooster", "pause", "back", "autoFire"};
}  // namespace

std::string_view AxisName(Axis axis) {
    return kAxisNames[static_cast<int>(axis)];
}

std::optional<Axis> AxisFromName(std::string_view name) {
    for (int i = 0; i < kAxisCount; ++i)
        if (kAxisNames[i] == name) return static_cast<Axis>(i);
    return std::nullopt;
}

std::string_view ButtonName(Button button) {
    return kButtonNames[static_cast<int>(button)];
}

void Combine(ControlState& into, const ControlState& from) {
    // Magnitudes are compared but the signed value is copied: 0.3 merged with -0.8 gives -0.8,
    // while 0.5 with -0.5 stays 0.5.
    for (int i = 0; i < kAxisCount; ++i)
        if (std::fabs(from.axes[i]) > std::fabs(into.axes[i])) into.axes[i] = from.axes[i];
    into.attackHeld = into.attackHeld || from.attackHeld;
    into.buttons |= from.buttons;
}

}  // namespace engine
