/*
 * Holds the attached gamepads and merges them into one control state per sample. Button events are
 * queued per pad between samples, then Sample joins them with the live device state, adds the
 * sticks and empties the queue. Sampling therefore consumes presses and belongs once in a frame.
 */
#include "engine/input/gamepad_source.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/input/digital_controls.h"
#include "engine/input/stick_math.h"

namespace engine {

namespace {

// The comparison is strict, so a trigger at exactly 0.5 is still up.
constexpr float kTriggerDownAt = 0.5f;

// A stick's deflection with y up, after the dead zone.
Vec2 ReadStick(const GamepadDevice& d, PadStick stick, float deadZone) {
    if (stick == PadStick::None) return {};
    const bool left = stick == PadStick::Left;
    const Vec2 raw{d.Axis(left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX),
                   -d.Axis(left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY)};
    return ApplyDeadZone(raw, deadZone);
}

}  // namespace

void GamepadSource::Attach(std::unique_ptr<GamepadDevice> device) {
    if (!device) return;
    spdlog::info("input: gamepad connected: {}", device->Name());
    // Dropping an older pad with this id first keeps ids unique in the list; the new pad starts
    // with no queued presses.
    Detach(device->InstanceId());
    pads_.push_back({std::move(device), {}});
}

void GamepadSource::Detach(int32_t instanceId) {
    std::erase_if(pads_, [&](const Pad& p) {
        if (p.device->InstanceId() != instanceId) return false;
        spdlog::info("input: gamepad disconnected: {}", p.device->Name());
        return true;
    });
}

bool GamepadSource::Has(int32_t instanceId) const {
    return std::ranges::any_of(pads_,
                               [&](const Pad& p) { return p.device->InstanceId() == instanceId; });
}

// An id that is not attached matches no pad, so its press is dropped.
void GamepadSource::ButtonDown(int32_t instanceId, SDL_GameControllerButton button) {
    for (Pad& p : pads_)
        if (p.device->InstanceId() == instanceId) p.pressed.push_back(button);
}

ControlState GamepadSource::Sample(const InputBindings& bindings) {
    ControlState all;
    for (Pad& pad : pads_) {
        const GamepadDevice& d = *pad.device;
        ControlState s = SampleDigital(bindings.pad, [&](Action, const PadControl& c) {
            if (c.kind == PadControl::Kind::Trigger)
                return d.Axis(static_cast<SDL_GameControllerAxis>(c.code)) > kTriggerDownAt;
            const auto b = static_cast<SDL_GameControllerButton>(c.code);
            // The queue catches a tap that began and ended between two samples, which the live
            // state alone would miss.
            return d.Button(b) || std::ranges::find(pad.pressed, b) != pad.pressed.end();
        });
        // Cleared only after the digital pass has read it; otherwise a tap would be lost, and
        // without clearing it would stay down.
        pad.pressed.clear();

        ControlState sticks;
        const Vec2 move = ReadStick(d, bindings.moveStick, bindings.padDeadZone);
        const Vec2 aim = ReadStick(d, bindings.aimStick, bindings.padDeadZone);
        sticks[Axis::Horizontal] = move.x;
        sticks[Axis::Vertical] = move.y;
        sticks[Axis::AttackHorizontal] = aim.x;
        sticks[Axis::AttackVertical] = aim.y;
        sticks.attackHeld = aim != Vec2{};
        Combine(s, sticks);
        Combine(all, s);
    }
    return all;
}

}  // namespace engine
