#pragma once

#include <SDL2/SDL_scancode.h>

#include <memory>
#include <set>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace app {

// The hands of the autoplay bot: what it does with the game's controls, by one of two routes.
class BotControls {
  public:
    enum class Route { Virtual, Keyboard };
    static std::unique_ptr<BotControls> Make(Route route);

    virtual ~BotControls() = default;
    // Runs every frame, before the bot decides anything.
    virtual void BeginFrame() {}
    // The movement stick, each axis −1, 0 or 1.
    virtual void Move(float horizontal, float vertical) = 0;
    // Aims along `direction` and fires; a zero direction stops firing.
    virtual void Attack(engine::Vec2 direction) = 0;
    // One press of a button.
    virtual void Tap(engine::Button button) = 0;
    // Presses the interface's submit (Return / the gamepad's A) on the selected widget.
    virtual void Submit() = 0;
    virtual void ReleaseAll() = 0;
    // Aims only in the eight directions of the aim keys, so a low target is shot crouching.
    virtual bool AimsInSteps() const { return false; }
};

// The scripted source of the input module: the virtual controls set directly.
class VirtualBotControls : public BotControls {
  public:
    void Move(float horizontal, float vertical) override;
    void Attack(engine::Vec2 direction) override;
    void Tap(engine::Button button) override;
    void Submit() override;
    void ReleaseAll() override;
};

// A person at the keyboard: real SDL key events (SDL_PushEvent) for the keys the bindings give
// each action, which the event pump hands to the game like any other. Aiming uses the aim keys
// (with their hold key), so the bot aims in eight directions as a keyboard player can; a tap of
// a key that is also an aim key (L: grenade and aim right) lets go of the aim for that frame.
class KeyboardBotControls : public BotControls {
  public:
    KeyboardBotControls();
    ~KeyboardBotControls() override;
    void BeginFrame() override;
    void Move(float horizontal, float vertical) override;
    void Attack(engine::Vec2 direction) override;
    void Tap(engine::Button button) override;
    void Submit() override;
    void ReleaseAll() override;
    bool AimsInSteps() const override { return true; }

  private:
    // Sends the key changes from what is held to what is wanted.
    void Sync();
    static void Push(SDL_Scancode key, bool down);

    std::set<SDL_Scancode> held_, move_, aim_;
    std::set<SDL_Scancode> tapped_;  // pressed this frame, let go the next
    bool aimSuspended_ = false;
};

}  // namespace app
