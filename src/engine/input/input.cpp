#include "engine/input/input.h"

#include <SDL2/SDL_touch.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/input/sdl_gamepad.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// A stick counts as pushed beyond this (the hero's own threshold); exactly at it does not.
constexpr float kStickThreshold = 0.25f;
// A gamepad stick moved this far (of its travel) is the player picking the gamepad up.
constexpr float kPadStickInUse = 0.5f;

// Where the attack axes rest while nothing aims: ahead in the facing direction, up while looking
// up (diagonal when also moving), never down (pressing down crouches). A gun with no aim points
// ahead, not at the sky.
Vec2 RestingAim(float horizontal, float vertical, float facing) {
    const bool up = vertical > kStickThreshold;
    const float x = std::fabs(horizontal) > kStickThreshold ? std::copysign(1.0f, horizontal)
                                                            : (up ? 0.0f : facing);
    return Vec2{x, up ? 1.0f : 0.0f}.Normalized();
}

}  // namespace

Input::Input(InputBindings bindings) : bindings_(std::move(bindings)) {}

Input::~Input() {
    gamepads_ = GamepadSource{};  // close the devices before the subsystem goes
    if (systemGamepads_) StopGamepadSubsystem();
}

float Input::GetAxis(std::string_view name) const {
    const std::optional<Axis> axis = AxisFromName(name);
    return axis ? current_[*axis] : 0.0f;
}

std::vector<std::string> Input::LoadBindings(const std::filesystem::path& file) {
    BindingsLoad load = LoadBindingsFile(file);
    bindings_ = std::move(load.bindings);
    bindingsFile_ = file;
    loadErrors_ = load.errors;
    return std::move(load.errors);
}

bool Input::SaveBindings() const {
    return bindingsFile_ && SaveBindingsFile(*bindingsFile_, bindings_);
}

void Input::StartCapture(bool gamepad, std::function<void(const CapturedControl&)> done) {
    captureGamepad_ = gamepad;
    capture_ = std::move(done);
}

void Input::CancelCapture() {
    if (auto done = std::exchange(capture_, {})) done({});
}

bool Input::CaptureEvent(const SDL_Event& e) {
    if (!capture_) return false;
    CapturedControl caught;
    switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.repeat) return true;
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) break;  // cancelled
            if (captureGamepad_) return true;  // a gamepad capture waits for the gamepad
            caught.key = KeyControl::Key(e.key.keysym.scancode);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (captureGamepad_ || e.button.which == SDL_TOUCH_MOUSEID) return false;
            caught.key = KeyControl::Mouse(e.button.button);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (!captureGamepad_) return true;
            caught.pad = PadControl::Of(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            const bool trigger =
                axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            if (!captureGamepad_ || !trigger || e.caxis.value < SDL_JOYSTICK_AXIS_MAX / 2)
                return captureGamepad_;
            caught.pad = PadControl::Trigger(axis);
            break;
        }
        default:
            return false;
    }
    std::exchange(capture_, {})(caught);
    return true;
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    onScreen_.SetScreenSize(ScreenSize());
}

void Input::SetAimAnchor(Vec2 screenPosition) {
    anchor_ = screenPosition;
    anchorWorld_.reset();
    anchorCamera_ = nullptr;
}

void Input::SetAimAnchor(Vec2 worldPosition, const Camera& camera) {
    anchorWorld_ = worldPosition;
    anchorCamera_ = Ref<const Camera>(camera);
    if (!anchor_) anchor_ = camera.WorldToScreenPoint(worldPosition);
}

void Input::ClearAimAnchor() {
    anchor_.reset();
    anchorWorld_.reset();
    anchorCamera_ = nullptr;
}

std::optional<Vec2> Input::AimAnchor() const {
    if (const Camera* camera = anchorCamera_.Get(); camera && anchorWorld_)
        return camera->WorldToScreenPoint(*anchorWorld_);
    return anchor_;
}

bool Input::TouchControlsShown() const {
    return onScreen_.Enabled() &&
           (bindings_.touch == TouchControls::Always || lastDevice_ == InputDevice::Touch);
}

bool Input::EnableSystemGamepads(const std::filesystem::path& dataDir) {
    if (!systemGamepads_) systemGamepads_ = StartGamepadSubsystem(dataDir);
    return systemGamepads_;
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            lastDevice_ = InputDevice::KeyboardMouse;
            if (!e.key.repeat) keyboardMouse_.KeyDown(e.key.keysym.scancode);
            break;
        case SDL_KEYUP:
            keyboardMouse_.KeyUp(e.key.keysym.scancode);
            break;
        // Touches also arrive as synthetic mouse events (and the reverse); each is taken once.
        // The mouse works the touch controls only while they are shown.
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 at{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            if (onScreen_.PointerMove(kMousePointer, at)) break;
            if (keyboardMouse_.MouseMoved(at) && bindings_.aim != AimMode::Keys)
                lastDevice_ = InputDevice::KeyboardMouse;
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.button.button == SDL_BUTTON_LEFT && TouchControlsShown() &&
                onScreen_.PointerDown(kMousePointer, at))
                break;
            lastDevice_ = InputDevice::KeyboardMouse;
            keyboardMouse_.MousePressedAt(at);
            keyboardMouse_.MouseButtonDown(e.button.button);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT && onScreen_.PointerUp(kMousePointer)) break;
            keyboardMouse_.MouseButtonUp(e.button.button);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (e.type == SDL_FINGERDOWN) lastDevice_ = InputDevice::Touch;
            const Vec2 at{e.tfinger.x * width_, e.tfinger.y * height_};
            if (e.type == SDL_FINGERDOWN)
                onScreen_.PointerDown(e.tfinger.fingerId, at);
            else if (e.type == SDL_FINGERMOTION)
                onScreen_.PointerMove(e.tfinger.fingerId, at);
            else
                onScreen_.PointerUp(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!systemGamepads_) break;
            if (auto pad = SdlGamepad::Open(e.cdevice.which);
                pad && !gamepads_.Has(pad->InstanceId()))
                gamepads_.Attach(std::move(pad));
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads_.Detach(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            lastDevice_ = InputDevice::Gamepad;
            gamepads_.ButtonDown(e.cbutton.which,
                                 static_cast<SDL_GameControllerButton>(e.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (std::abs(e.caxis.value) > kPadStickInUse * SDL_JOYSTICK_AXIS_MAX)
                lastDevice_ = InputDevice::Gamepad;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetScreenSize(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_ENTER ||
                       e.window.event == SDL_WINDOWEVENT_LEAVE) {
                keyboardMouse_.CursorLeft();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen elsewhere never reach us: nothing may stay held.
                keyboardMouse_.ReleaseAll();
                onScreen_.ReleaseAll();
            }
            break;
        default:
            break;
    }
}

void Input::BeginFrame(Engine& /*engine*/) {
    ControlState s = scripted_.Sample();
    Combine(s, keyboardMouse_.Sample(bindings_));
    Combine(s, gamepads_.Sample(bindings_));
    Combine(s, onScreen_.Sample());

    // The anchor follows the camera as it was last drawn, which is what the player aimed at.
    if (const Camera* camera = anchorCamera_.Get(); camera && anchorWorld_)
        anchor_ = camera->WorldToScreenPoint(*anchorWorld_);
    // The mouse aims only while nothing else does; using another aim hands it over.
    mouseAiming_ = false;
    if (s.Aiming() || s.attackHeld) {
        keyboardMouse_.StopMouseAim();
    } else if (const auto aim = keyboardMouse_.MouseAim(bindings_, anchor_)) {
        s[Axis::AttackHorizontal] = aim->x;
        s[Axis::AttackVertical] = aim->y;
        mouseAiming_ = true;
    }
    Vec2 aim{s[Axis::AttackHorizontal], s[Axis::AttackVertical]};
    if (aim == Vec2{}) aim = RestingAim(s[Axis::Horizontal], s[Axis::Vertical], facing_);
    // Shooting is the attack stick pushed fully toward the current aim, so a shoot button fires
    // in the aimed direction and keeps firing while held.
    if (s.Has(Button::Shoot)) {
        aim = aim.Normalized();
        s.attackHeld = true;
    }
    s[Axis::AttackHorizontal] = aim.x;
    s[Axis::AttackVertical] = aim.y;
    if (aim.x != 0) facing_ = aim.x > 0 ? 1.0f : -1.0f;

    previous_ = current_;
    current_ = s;
}

}  // namespace engine
