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
    // The cursor is at `position` (window pixels). The first position after start, or after the
    // cursor comes back into the window, only says where it is: SDL reports one when the window
    // opens and a warp arrives as one jump. Moving on from there over a few pixels in two or more
    // events is a player using the mouse: mouse aiming takes over. True when it did just now.
    bool MouseMoved(Vec2 position);
    // A mouse button was pressed in the game: the player uses the mouse, it aims from now on.
    void MousePressedAt(Vec2 position);
    // The cursor left the window: its next position is a fresh start.
    void CursorLeft() {
        cursorKnown_ = false;
        travel_ = 0;
        moves_ = 0;
    }
    // Another source aimed: the mouse stops aiming until it moves again.
    void StopMouseAim();
    bool MouseAiming() const { return mouseAiming_; }
    // Focus went elsewhere: nothing stays held.
    void ReleaseAll();

    // Keys and buttons for this frame; clears the quick-press memory.
    ControlState Sample(const InputBindings& bindings);
    // Unit direction (y up) from the anchor to the cursor, when the mouse aims (by the aim mode:
    // never with keys, always with a known cursor in mouse mode, once woken in auto mode).
    // Within a few pixels of the anchor the previous direction holds.
    std::optional<Vec2> MouseAim(const InputBindings& bindings, std::optional<Vec2> anchor);

  private:
    bool Down(const KeyControl& c) const;

    static constexpr int kMouseButtons = 8;
    std::bitset<SDL_NUM_SCANCODES> keysHeld_, keysPressed_;
    std::bitset<kMouseButtons> mouseHeld_, mousePressed_;
    Vec2 cursor_;
    Vec2 lastAim_{1, 0};
    bool cursorKnown_ = false;
    bool mouseAiming_ = false;
    // Travel since the cursor was last taken as a start, toward waking mouse aiming.
    float travel_ = 0;
    int moves_ = 0;
};

}  // namespace engine
