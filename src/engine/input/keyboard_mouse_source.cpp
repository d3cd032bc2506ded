#include "engine/input/keyboard_mouse_source.h"

#include <algorithm>

#include "engine/input/digital_controls.h"

namespace engine {

namespace {
// Closer than this to the anchor the direction is too jittery to follow.
constexpr float kMouseAimMinPixels = 4;
// What a hand on the mouse produces, and a window opening or a warp does not.
constexpr float kWakeTravelPixels = 6;
constexpr int kWakeMoves = 2;
}  // namespace

void KeyboardMouseSource::KeyDown(SDL_Scancode key) {
    // A scancode past the end would make bitset::set throw.
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    keysHeld_.set(key);
    keysPressed_.set(key);
}

void KeyboardMouseSource::KeyUp(SDL_Scancode key) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    keysHeld_.reset(key);
}

void KeyboardMouseSource::MouseButtonDown(int button) {
    if (button < 0 || button >= kMouseButtons) return;
    mouseHeld_.set(button);
    mousePressed_.set(button);
}

void KeyboardMouseSource::MouseButtonUp(int button) {
    if (button < 0 || button >= kMouseButtons) return;
    mouseHeld_.reset(button);
}

bool KeyboardMouseSource::MouseMoved(Vec2 position) {
    const bool wasAiming = mouseAiming_;
    if (cursorKnown_ && position != cursor_) {
        travel_ += (position - cursor_).Length();
        ++moves_;
        if (moves_ >= kWakeMoves && travel_ >= kWakeTravelPixels) mouseAiming_ = true;
    }
    cursor_ = position;
    cursorKnown_ = true;
    return mouseAiming_ && !wasAiming;
}

void KeyboardMouseSource::MousePressedAt(Vec2 position) {
    cursor_ = position;
    cursorKnown_ = true;
    mouseAiming_ = true;
}

void KeyboardMouseSource::StopMouseAim() {
    mouseAiming_ = false;
    travel_ = 0;
    moves_ = 0;
}

void KeyboardMouseSource::ReleaseAll() {
    keysHeld_.reset();
    mouseHeld_.reset();
}

bool KeyboardMouseSource::Down(const KeyControl& c) const {
    // The code comes from a binding and operator[] on a bitset does no bounds check, so the range
    // is tested first.
    if (c.kind == KeyControl::Kind::Key)
        return c.code > 0 && c.code < SDL_NUM_SCANCODES &&
               (keysHeld_[c.code] || keysPressed_[c.code]);
    return c.code >= 0 && c.code < kMouseButtons && (mouseHeld_[c.code] || mousePressed_[c.code]);
}

ControlState KeyboardMouseSource::Sample(const InputBindings& bindings) {
    // The aim keys share keys with actions (J shoot, K jump, L grenade); they only aim while the
    // aim modifier is held, and then those keys do nothing else. With no modifier bound they
    // always aim.
    const auto& modifier = bindings.Keys(Action::AimMode);
    const bool aimKeysOn =
        modifier.empty() ||
        std::ranges::any_of(modifier, [&](const KeyControl& c) { return Down(c); });
    auto isAimKey = [&](const KeyControl& c) {
        for (Action a : {Action::AimLeft, Action::AimRight, Action::AimUp, Action::AimDown})
            if (std::ranges::find(bindings.Keys(a), c) != bindings.Keys(a).end()) return true;
        return false;
    };
    const ControlState s = SampleDigital(bindings.keys, [&](Action a, const KeyControl& c) {
        if (!Down(c)) return false;
        // Relies on the four aim directions being consecutive in Action.
        const bool aimAction = a >= Action::AimLeft && a <= Action::AimDown;
        // With J bound to Shoot and AimLeft, it aims left while aimKeysOn is true and shoots
        // otherwise.
        return aimAction ? aimKeysOn : !(aimKeysOn && isAimKey(c));
    });
    // Has to follow SampleDigital, whose callback reads these bits through Down.
    keysPressed_.reset();
    mousePressed_.reset();
    return s;
}

std::optional<Vec2> KeyboardMouseSource::MouseAim(const InputBindings& bindings,
                                                  std::optional<Vec2> anchor) {
    const bool aims = bindings.aim == AimMode::Mouse  ? cursorKnown_
                      : bindings.aim == AimMode::Auto ? mouseAiming_
                                                      : false;
    if (!aims || !anchor) return std::nullopt;
    const Vec2 offset{cursor_.x - anchor->x, anchor->y - cursor_.y};
    if (offset.Length() >= kMouseAimMinPixels) lastAim_ = offset.Normalized();
    return lastAim_;
}

}  // namespace engine
