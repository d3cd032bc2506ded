#pragma once

#include <SDL2/SDL_scancode.h>

#include <bitset>
#include <optional>

#include "engine/core/math.h"
#include "engine/input/input_bindings.h"

namespace engine {

// Keys and mouse buttons held, plus the cursor for mouse aiming. A press that is released again
// before the frame samples still counts as down for that one frame.
class KeyboardMouseSource {
  public:
    void KeyDown(SDL_Scancode key);
    void KeyUp(SDL_Scancode key);
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    // The cursor moved (window pixels): mouse aiming takes over.
    void MouseMoved(Vec2 position);
    // Another source aimed: the mouse stops aiming until it moves again.
    void StopMouseAim() { mouseAiming_ = false; }
    // Focus went elsewhere: nothing stays held.
    void ReleaseAll();

    // Keys and buttons for this frame; clears the quick-press memory.
    ControlState Sample(const InputBindings& bindings);
    // Unit direction (y up) from the anchor to the cursor, when the mouse is aiming. Within a few
    // pixels of the anchor the previous direction holds.
    std::optional<Vec2> MouseAim(const InputBindings& bindings, std::optional<Vec2> anchor);

  private:
    bool Down(const KeyControl& c) const;

    static constexpr int kMouseButtons = 8;
    std::bitset<SDL_NUM_SCANCODES> keysHeld_, keysPressed_;
    std::bitset<kMouseButtons> mouseHeld_, mousePressed_;
    Vec2 cursor_;
    Vec2 lastAim_{1, 0};
    bool mouseAiming_ = false;
};

}  // namespace engine
