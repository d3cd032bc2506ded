#pragma once

#include "engine/core/math.h"
#include "engine/input/input_bindings.h"

namespace engine {

// Evaluates on/off bindings (keys, mouse buttons, gamepad buttons) into a frame's state: the
// buttons, the movement axes from the move and look directions, and the attack axes from the aim
// directions (a unit vector, so a diagonal reads like a stick pushed to the rim, and held
// while it points anywhere). `isDown(action, control)` says whether a bound control
// counts as down for that action.
template <class Control, class IsDown>
ControlState SampleDigital(const ActionMap<Control>& map, IsDown&& isDown) {
    auto any = [&](Action a) {
        for (const Control& c : map[static_cast<int>(a)])
            if (isDown(a, c)) return true;
        return false;
    };
    auto axis = [&](Action negative, Action positive) {
        return static_cast<float>(any(positive)) - static_cast<float>(any(negative));
    };
    ControlState s;
    for (int b = 0; b < kButtonCount; ++b) s.buttons[b] = any(ActionOf(static_cast<Button>(b)));
    s[Axis::Horizontal] = axis(Action::MoveLeft, Action::MoveRight);
    s[Axis::Vertical] = axis(Action::LookDown, Action::LookUp);
    const Vec2 aim =
        Vec2{axis(Action::AimLeft, Action::AimRight), axis(Action::AimDown, Action::AimUp)}
            .Normalized();
    s[Axis::AttackHorizontal] = aim.x;
    s[Axis::AttackVertical] = aim.y;
    s.attackHeld = aim != Vec2{};
    return s;
}

}  // namespace engine
