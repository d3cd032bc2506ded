/*
 * Turns the bot's decisions into game input, either by writing to the input module's scripted
 * source or by pushing SDL key events. The keyboard route keeps separate sets of wanted keys for
 * movement, aim and taps. A call that changes one of them ends in Sync, which compares their union
 * with the keys held and sends only the differences. BeginFrame must come before the frame's
 * decisions, because it drops the taps of the frame before.
 */
#include "app/bot_controls.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_module.h"

namespace app {

namespace {

// Null when no engine exists, so callers test the pointer before they use it.
engine::Input* GameInput() {
    return engine::Engine::Exists() ? engine::Engine::Current().GetModule<engine::Input>()
                                    : nullptr;
}

// Without an input module the default bindings stand in, so key lookups still give an answer. The
// static copy lives on after the call, which keeps the returned reference valid.
const engine::InputBindings& Bindings() {
    static const engine::InputBindings kDefaults = engine::DefaultBindings();
    const engine::Input* input = GameInput();
    return input ? input->Bindings() : kDefaults;
}

bool IsAimKey(const engine::InputBindings& b, engine::KeyControl key) {
    using engine::Action;
    for (Action a : {Action::AimLeft, Action::AimRight, Action::AimUp, Action::AimDown})
        if (std::ranges::find(b.Keys(a), key) != b.Keys(a).end()) return true;
    return false;
}

// The first key (not a mouse button) bound to the action; with `avoidAimKeys`, one that does
// not aim while the aim hold is down, when there is such a key.
std::optional<SDL_Scancode> KeyFor(engine::Action action, bool avoidAimKeys = false) {
    const engine::InputBindings& b = Bindings();
    std::optional<SDL_Scancode> first;
    // With avoidAimKeys, an action bound to an aim key and then to a plain key gives the plain
    // one. If its only key is an aim key, the loop runs out and that key is returned after all.
    for (const engine::KeyControl& k : b.Keys(action)) {
        if (k.kind != engine::KeyControl::Kind::Key) continue;
        const auto code = static_cast<SDL_Scancode>(k.code);
        if (!avoidAimKeys || !IsAimKey(b, k)) return code;
        if (!first) first = code;
    }
    return first;
}

}  // namespace

std::unique_ptr<BotControls> BotControls::Make(Route route) {
    if (route == Route::Keyboard) return std::make_unique<KeyboardBotControls>();
    return std::make_unique<VirtualBotControls>();
}

void VirtualBotControls::Move(float horizontal, float vertical) {
    if (engine::Input* input = GameInput()) {
        input->Scripted().SetAxis(engine::Axis::Horizontal, horizontal);
        input->Scripted().SetAxis(engine::Axis::Vertical, vertical);
    }
}

void VirtualBotControls::Attack(engine::Vec2 direction) {
    if (engine::Input* input = GameInput()) {
        input->Scripted().SetAxis(engine::Axis::AttackHorizontal, direction.x);
        input->Scripted().SetAxis(engine::Axis::AttackVertical, direction.y);
        // A zero direction centres both attack axes and lets go of fire in the same call.
        input->Scripted().SetAttackHeld(direction != engine::Vec2{});
    }
}

void VirtualBotControls::Tap(engine::Button button) {
    if (engine::Input* input = GameInput()) input->Scripted().Tap(button);
}

void VirtualBotControls::Submit() {
    if (auto* ui = engine::ui::UiModule::Find()) ui->Submit();
}

void VirtualBotControls::ReleaseAll() {
    if (engine::Input* input = GameInput()) input->Scripted().Clear();
}

KeyboardBotControls::KeyboardBotControls() {
    // Headless runs have no window to start the event queue.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        spdlog::error("autoplay: no SDL event queue for the keyboard: {}", SDL_GetError());
}

// SDL counts the starts of a subsystem, so this gives back the constructor's start and leaves
// events running for anyone else who started them.
KeyboardBotControls::~KeyboardBotControls() {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void KeyboardBotControls::Push(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    // Without a window SDL has no keymap: the interface still needs the key's meaning.
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    if (e.key.keysym.sym == SDLK_UNKNOWN) e.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(key);
    // The fallback above marks a scancode as a keycode, which is right for keys without a
    // character, such as the arrows. Return's keycode is a character, so it is set by hand.
    if (key == SDL_SCANCODE_RETURN) e.key.keysym.sym = SDLK_RETURN;
    // SDL copies the event into its queue, so the local may go away. A result of 0 means an event
    // filter dropped it, and that is not logged.
    if (SDL_PushEvent(&e) < 0) spdlog::warn("autoplay: a key event was lost: {}", SDL_GetError());
}

void KeyboardBotControls::BeginFrame() {
    // Taps last one frame; the aim comes back after a tap that needed it gone.
    tapped_.clear();
    aimSuspended_ = false;
    // Sends the release of last frame's taps now, so tapping the same key again this frame is a
    // new press, unless movement or aim still holds it.
    Sync();
}

void KeyboardBotControls::Move(float horizontal, float vertical) {
    using engine::Action;
    // The set is rebuilt on each call: Move(-1, 0) after Move(1, 0) lets the right key go and
    // presses the left one. Only the sign of a value counts, so 0.3 acts like 1.
    move_.clear();
    auto add = [&](float value, Action negative, Action positive) {
        if (value == 0) return;
        if (const auto key = KeyFor(value > 0 ? positive : negative)) move_.insert(*key);
    };
    add(horizontal, Action::MoveLeft, Action::MoveRight);
    add(vertical, Action::LookDown, Action::LookUp);
    Sync();
}

void KeyboardBotControls::Attack(engine::Vec2 direction) {
    using engine::Action;
    aim_.clear();
    if (direction != engine::Vec2{}) {
        // The nearest of the eight directions the aim keys give.
        const float angle = std::atan2(direction.y, direction.x);
        // Counts in steps of 45 degrees: direction (1, 0.5) has an angle of about 0.46, which is
        // 0.59 steps and rounds to 1, up and right. Direction (1, 0.3) is 0.37 steps and rounds to
        // 0, straight right.
        const float step = std::round(angle / (engine::kPi / 4));
        // On a diagonal the cosine is about 0.71 and rounds to 1, so both axes get a key.
        const float x = std::round(std::cos(step * engine::kPi / 4));
        const float y = std::round(std::sin(step * engine::kPi / 4));
        for (const engine::KeyControl& k : Bindings().Keys(Action::AimMode))
            if (k.kind == engine::KeyControl::Kind::Key) {
                aim_.insert(static_cast<SDL_Scancode>(k.code));
                break;
            }
        auto add = [&](float value, Action negative, Action positive) {
            if (value == 0) return;
            if (const auto key = KeyFor(value > 0 ? positive : negative)) aim_.insert(*key);
        };
        add(x, Action::AimLeft, Action::AimRight);
        add(y, Action::AimDown, Action::AimUp);
        if (aim_.empty())  // no aim keys bound: fire ahead with the shoot key
            if (const auto key = KeyFor(Action::Shoot)) aim_.insert(*key);
    }
    Sync();
}

void KeyboardBotControls::Tap(engine::Button button) {
    const engine::Action action = engine::ActionOf(button);
    const auto key = KeyFor(action, /*avoidAimKeys=*/!aim_.empty());
    // An action with no keyboard key bound is dropped without a message.
    if (!key) return;
    // A key that aims while the hold is down acts only with the aim let go.
    if (!aim_.empty() && IsAimKey(Bindings(), engine::KeyControl::Key(*key))) aimSuspended_ = true;
    tapped_.insert(*key);
    Sync();
}

void KeyboardBotControls::Submit() {
    // Both events bypass held_, so the next Sync neither repeats the press nor releases it again.
    Push(SDL_SCANCODE_RETURN, true);
    Push(SDL_SCANCODE_RETURN, false);
}

void KeyboardBotControls::ReleaseAll() {
    move_.clear();
    aim_.clear();
    tapped_.clear();
    Sync();
}

void KeyboardBotControls::Sync() {
    std::set<SDL_Scancode> wanted = move_;
    if (!aimSuspended_) wanted.insert(aim_.begin(), aim_.end());
    wanted.insert(tapped_.begin(), tapped_.end());
    // Compares with the old held_, which is replaced only after both loops. Releases go out before
    // presses, so a change of direction does not overlap the two keys. A key wanted by two sets is
    // pressed once and stays down until neither wants it.
    for (SDL_Scancode key : held_)
        if (!wanted.contains(key)) Push(key, false);
    for (SDL_Scancode key : wanted)
        if (!held_.contains(key)) Push(key, true);
    held_ = std::move(wanted);
}

}  // namespace app
