/*
 * Runs the UI module in a headless engine so that tests can act as the player and look at the
 * result. The helpers build nodes on a canvas, wrap input in SDL events for the module, and have
 * it paint into a recorder on request. Click, Key, Pad and Type also run a frame. The other input
 * helpers only send, so a test calls Frames itself before checking what a frame updates.
 */
#pragma once

#include <SDL.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recording_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "support/headless_engine.h"
#include "support/sdl_events.h"

namespace ui_testing {

using namespace engine;
using namespace engine::ui;

// A headless engine with the UI module on a 1280 × 720 window, a recording painter and a fake
// clipboard. Events are sent as SDL would and handled in the next frame.
class UiTest : public testing_support::HeadlessEngineTest {
  protected:
    UiTest() : ui(engine.AddModule<UiModule>()) {
        ui.SetScreen(UiScreen::Window({1280, 720}));
        ui.SetPainter(&painter);
        // Both callbacks go through this when they are called, so a test can set clipboard just
        // before a paste and read textInputOn afterwards.
        ui.SetPlatform({[this] { return clipboard; }, [this](bool on) { textInputOn = on; }});
        canvas = &CreateCanvas(scene(), "Canvas");
    }

    Transform& Root() { return canvas->transform(); }
    // A node placed by its top-left corner in its parent (canvas units).
    RectTransform& Node(const std::string& name, Transform& parent, UiRect r) {
        RectTransform& rt = CreateUiObject(scene(), name, parent);
        // With both anchors on one point the size delta is the size itself, and with the pivot in
        // the same corner the anchored position is the top-left corner.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(r.Size());
        rt.SetAnchoredPosition(r.Min());
        return rt;
    }
    Button& MakeButton(const std::string& name, Transform& parent, UiRect r) {
        RectTransform& rt = Node(name, parent, r);
        rt.gameObject().AddComponent<Image>();
        return rt.gameObject().AddComponent<Button>();
    }
    // Draws one frame's interface into the painter, afresh.
    void Redraw() {
        painter.Clear();
        ui.Draw(painter);
    }

    void Send(const SDL_Event& e) { ui.HandleEvent(e); }
    void MouseMove(Vec2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // SDL carries whole pixels here, so a fraction is cut off: 10.7 becomes 10.
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = static_cast<int>(p.y);
        Send(e);
    }
    void MouseButton(Vec2 p, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        Send(e);
    }
    void MouseDown(Vec2 p) { MouseButton(p, true); }
    void MouseUp(Vec2 p) { MouseButton(p, false); }
    void Click(Vec2 p) {
        // Press and release are both sent before the frame runs, so the pair has to register as a
        // click within one frame.
        MouseDown(p);
        MouseUp(p);
        Frames(1);
    }
    // Window pixels.
    void Finger(Uint32 type, SDL_FingerID id, Vec2 p) {
        Send(testing_support::FingerEvent(type, id, p));
    }
    void Wheel(int steps) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = steps;
        Send(e);
    }
    void Key(SDL_Keycode sym, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        // Only the press is sent, with no release after it.
        Send(e);
        Frames(1);
    }
    void Pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        Send(e);
        Frames(1);
    }
    void Type(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // copy() writes no terminator, so one byte of the buffer is left for it. Longer text is
        // cut at that size, even in the middle of a character.
        utf8.copy(e.text.text, sizeof(e.text.text) - 1);
        Send(e);
        Frames(1);
    }

    UiModule& ui;
    RecordingPainter painter;
    Canvas* canvas = nullptr;
    std::string clipboard;
    bool textInputOn = false;
};

}  // namespace ui_testing
