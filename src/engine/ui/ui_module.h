#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {

class FocusScope;
class InputField;
class RecyclingList;
class Selectable;
struct UiCollection;

// What the interface needs from the platform besides events; SDL by default.
struct UiPlatform {
    std::function<std::string()> clipboardText;
    // Text entry started (true) or ended: SDL text input events and the on-screen keyboard.
    std::function<void(bool)> textInput;
    static UiPlatform Sdl();
};

// The interface's input and drawing for the whole process. Give it the SDL events
// (HandleEvent, from the window's event listener); they are handled at the start of the next
// frame, in the module's BeginFrame, so widget callbacks run in the input phase of the frame
// loop. Add it after the window module, so the events pumped in a frame are handled in that
// frame.
//
// Pointers (mouse, fingers): the topmost raycast target under the pointer gets it; a blocking
// overlay swallows all pointer input to what lies below. Keyboard and gamepad: the arrow keys
// or d-pad (or the left stick) move the selection to the nearest selectable in that direction,
// Enter or A activates it (Alt+Enter is the window's and activates nothing), Escape or B (or the
// platform back key) goes back: the top open FocusScope's back action, or with none open the
// newest back handler whose owner is active. Page Up / Page Down and the right stick scroll the
// list in use. Losing the window's focus (or going to the background) ends every press without
// a click. The keyboard focus is drawn as a bright frame over the focused widget.
class UiModule : public EngineModule {
  public:
    UiModule();
    ~UiModule() override;
    // The running engine's module, or null.
    static UiModule* Find();

    void HandleEvent(const SDL_Event& event);
    void BeginFrame(Engine& engine) override;
    // Draws when a painter is set.
    void Render(Engine& engine) override;
    // Draws every canvas in order; for a renderer that draws the interface itself, between
    // the world and the present.
    void Draw(UiPainter& painter);

    const UiScreen& Screen() const { return screen_; }
    void SetScreen(const UiScreen& screen) { screen_ = screen; }
    // The painter must outlive the module or be reset to null first.
    UiPainter* Painter() const { return painter_; }
    void SetPainter(UiPainter* painter) { painter_ = painter; }
    const UiPlatform& Platform() const { return platform_; }
    void SetPlatform(UiPlatform platform) { platform_ = std::move(platform); }
    // Distance in window pixels a held pointer moves before a drag begins.
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // For game input, which ignores pointers the interface is using.
    bool IsOverUi(Vec2 windowPixels) const;
    // The mouse is over the interface (a raycast target or a blocking overlay).
    bool IsPointerOverUi() const;
    // The pointer went down on the interface and is still held.
    bool IsPointerCaptured(PointerId pointer) const;
    bool IsEditingText() const;

    Selectable* Selected() const;
    // Selects a widget (shown focused unless the player is using a pointer), bringing it into
    // view in its list. Screens call it when they open, to choose where keyboard and gamepad
    // navigation starts; a FocusScope's default does the same for a panel. A widget behind the
    // top open scope is focused when that scope closes.
    void Select(Selectable* selectable);
    void Navigate(NavDirection direction);
    void Submit();
    void Back();
    // A back press was used by the interface in this frame (a panel closed, a question
    // declined): the game should not also read that key as its own (Escape is pause, too).
    bool BackUsedThisFrame() const;

    // A back handler is called when back is pressed while it is the newest one whose owner is
    // active and enabled; handlers of destroyed owners are dropped.
    int AddBackHandler(Component& owner, std::function<void()> handler);
    void RemoveBackHandler(int id);

    // Called by focus scopes as they are shown and hidden.
    void OpenScope(FocusScope& scope);
    void CloseScope(FocusScope& scope);
    // The newest open scope, or null.
    FocusScope* TopScope();
    // Whether the focus frame is drawn: a widget is focused by keyboard or gamepad and can be
    // reached (not behind a blocking overlay, inside the top scope).
    bool FocusShown();

    // Called by input fields.
    void SetEditing(InputField* field);
    void ReleaseEditing(InputField& field);

  private:
    struct Pointer {
        Vec2 position, pressPosition;
        bool down = false, dragging = false, eligibleForClick = false, captured = false;
        Ref<Component> hover, press, drag;
    };

    void Process(const SDL_Event& e);
    void OnKey(const SDL_KeyboardEvent& key);
    void OnPadButton(uint8_t button);
    void PointerDown(PointerId id, Vec2 position);
    void PointerMove(PointerId id, Vec2 position);
    void PointerUp(PointerId id, Vec2 position);
    void CancelPointers();
    void Scroll(Vec2 position, Vec2 steps);
    void UpdateHover(PointerId id, Pointer& p, GameObject* under);
    void BeginDrag(PointerId id, Pointer& p);
    PointerEvent EventFor(PointerId id, const Pointer& p, Vec2 delta = {}) const;
    Vec2 FingerPosition(float x, float y) const;
    void SelectInternal(Selectable* s, bool highlight);
    // After scopes opened or closed: focus the top scope's default, or give the focus back.
    void ResolveFocus();
    void StickNavigation();
    void DrawFocus(UiPainter& painter);
    RecyclingList* ListInUse(const UiCollection& c) const;
    void ScrollListInUse(float units);

    std::vector<SDL_Event> queue_;
    UiScreen screen_;
    UiPainter* painter_ = nullptr;
    UiPlatform platform_;
    float dragThreshold_ = 10;
    std::map<PointerId, Pointer> pointers_;  // ordered: cancelling is repeatable
    bool mouseKnown_ = false;
    float rightStickY_ = 0;
    Vec2 leftStick_;
    int stickDirection_ = -1;  // the NavDirection the left stick holds, -1 none
    float stickRepeatAt_ = 0;
    // The player last used a pointer: focus moves quietly, without the frame.
    bool pointerMode_ = false;
    std::vector<Ref<FocusScope>> scopes_;  // open, oldest first
    Ref<Selectable> restoreTo_;
    bool focusDirty_ = false;
    uint64_t backUsedFrame_ = UINT64_MAX;
    Ref<Selectable> selected_;
    Ref<InputField> editing_;
    struct BackHandler {
        int id;
        Ref<Component> owner;
        std::function<void()> fn;
    };
    std::vector<BackHandler> backHandlers_;
    int lastBackId_ = 0;
};

}  // namespace engine::ui
