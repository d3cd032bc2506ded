#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

namespace engine {

// The virtual controls that game code reads; every device drives these and nothing else.
enum class Axis { Horizontal, Vertical, AttackHorizontal, AttackVertical };
inline constexpr int kAxisCount = 4;

enum class Button { Jump, Shoot, Grenade, SwitchGun, Skill, HpBooster, Pause, Back, AutoFire };
inline constexpr int kButtonCount = 9;

// "Horizontal", "Vertical", "AttackHorizontal", "AttackVertical".
std::string_view AxisName(Axis axis);
std::optional<Axis> AxisFromName(std::string_view name);
// "jump", "shoot", "grenade", "switchGun", "skill", "hpBooster", "pause", "back", "autoFire".
std::string_view ButtonName(Button button);

// What one source (or all of them together) reports for one frame. Axes are in [-1, 1], up and
// right positive.
struct ControlState {
    std::array<float, kAxisCount> axes{};
    bool attackHeld = false;  // the attack stick (or what stands in for it) is being held
    std::bitset<kButtonCount> buttons;

    float& operator[](Axis a) { return axes[static_cast<int>(a)]; }
    float operator[](Axis a) const { return axes[static_cast<int>(a)]; }
    bool Has(Button b) const { return buttons.test(static_cast<int>(b)); }
    void Set(Button b, bool down = true) { buttons.set(static_cast<int>(b), down); }
    bool Aiming() const {
        return (*this)[Axis::AttackHorizontal] != 0 || (*this)[Axis::AttackVertical] != 0;
    }
};

// Folds `from` into `into`: per axis the larger magnitude wins (ties keep `into`), and a button
// or the attack stick is down when either says so.
void Combine(ControlState& into, const ControlState& from);

}  // namespace engine
