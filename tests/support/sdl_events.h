#pragma once

#include <SDL2/SDL_events.h>

#include <array>

#include "engine/core/math.h"

// SDL events as the window delivers them, for tests that feed the input and interface modules.
namespace testing_support {

// A finger at `at` in window pixels of a 1280 × 720 window: SDL reports fingers as fractions of
// the window.
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, engine::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / 1280.0f;
    e.tfinger.y = at.y / 720.0f;
    return e;
}

// The motion, press and release of a left click at `at` in window pixels, in that order.
inline std::array<SDL_Event, 3> LeftClickEvents(engine::Vec2 at) {
    std::array<SDL_Event, 3> events{};
    const auto x = static_cast<Sint32>(at.x), y = static_cast<Sint32>(at.y);
    events[0].type = SDL_MOUSEMOTION;
    events[0].motion.x = x, events[0].motion.y = y;
    for (int i : {1, 2}) {
        events[i].type = i == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        events[i].button.button = SDL_BUTTON_LEFT;
        events[i].button.x = x, events[i].button.y = y;
    }
    return events;
}

inline SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    return e;
}

}  // namespace testing_support
