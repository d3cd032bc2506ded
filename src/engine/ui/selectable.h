#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

namespace engine::ui {

// Base of the widgets a player operates (buttons, toggles, sliders, input fields): the
// interactable flag, the visual states, and the part they play in keyboard and gamepad
// navigation. The visual state is shown on a target graphic (by default the Image on the same
// object) as a colour tint or a swapped picture.
class Selectable : public Component, public PointerHandler {
  public:
    enum class Transition { None, ColorTint, DrawableSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct StateColors {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    // Pictures shown in place of the target image's own; empty keeps it.
    struct StateDrawables {
        std::string highlighted, pressed, disabled;
    };

    bool Interactable() const { return interactable_; }
    // Turning it off while held ends the press (release events fire at once).
    void SetInteractable(bool on);
    bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
    // Navigation skips widgets that are not navigable (the in-game action buttons).
    bool Navigable() const { return navigable_; }
    void SetNavigable(bool on) { navigable_ = on; }

    Graphic* TargetGraphic();
    void SetTargetGraphic(Graphic* g);
    void SetTransition(Transition t);
    void SetColors(const StateColors& c);
    void SetDrawables(StateDrawables d);
    State CurrentState() const;
    // Held by at least one pointer.
    bool IsPressed() const { return !pressing_.empty(); }
    bool IsSelected() const { return selected_; }
    // Selected and shown as focused (by keyboard or gamepad, or a screen choosing it).
    bool IsFocusHighlighted() const { return selected_ && highlightSelected_; }

    // Called by the UI module.
    virtual void OnSubmit() {}
    // A navigation move while selected; true when the widget used it (a slider's steps).
    virtual bool OnMove(NavDirection) { return false; }
    void SetSelected(bool selected, bool highlight);

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    void OnEnable() override { ApplyVisual(); }
    void OnDisable() override;

  protected:
    // First pointer down and last pointer up (or the press cancelled).
    virtual void OnPressBegan() {}
    virtual void OnPressEnded() {}
    // Shows the pressed state briefly (a keyboard or gamepad activation).
    void Flash();
    void ApplyVisual();

  private:
    void CancelPress();

    bool interactable_ = true;
    bool navigable_ = true;
    bool selected_ = false, highlightSelected_ = false;
    bool flashing_ = false;
    bool targetSet_ = false;
    Ref<Graphic> target_;
    Transition transition_ = Transition::ColorTint;
    StateColors colors_;
    StateDrawables drawables_;
    std::vector<PointerId> pressing_, hovering_;
};

}  // namespace engine::ui
