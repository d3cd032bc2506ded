/*
 * Turns pointer, selection and enablement changes into one visual state and shows it on a target
 * graphic. Event handlers and setters update the flags and the two pointer lists, then call
 * ApplyVisual, which works the state out afresh through CurrentState, so no stored state can go
 * stale. The press hooks fire for the first pointer down and the last one up, or through
 * CancelPress when the widget is disabled or made non-interactable.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace engine::ui {

namespace {

bool Contains(const std::vector<PointerId>& v, PointerId p) {
    return std::find(v.begin(), v.end(), p) != v.end();
}

}  // namespace

// Once SetTargetGraphic has been called, even with null, the lookup is off; until then an empty
// target is looked up again on each call.
Graphic* Selectable::TargetGraphic() {
    // The Image on the same object, unless told otherwise; it may be added after the widget.
    if (!targetSet_ && !target_) target_ = GetComponent<Image>();
    return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being let go gets back a white tint and its own picture, or it would keep the
    // look of the last state.
    if (Graphic* old = target_.Get(); old && old != g) {
        old->SetTint(Color::White());
        if (auto* image = dynamic_cast<Image*>(old)) image->SetDrawableOverride({});
    }
    target_ = g;
    targetSet_ = true;
    ApplyVisual();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    // ApplyVisual writes either the tint or the picture, so without this reset a switch from
    // ColorTint to DrawableSwap would leave the old tint on.
    if (Graphic* g = target_.Get()) {
        g->SetTint(Color::White());
        if (auto* image = dynamic_cast<Image*>(g)) image->SetDrawableOverride({});
    }
    ApplyVisual();
}

void Selectable::SetColors(const StateColors& c) {
    colors_ = c;
    ApplyVisual();
}

void Selectable::SetDrawables(StateDrawables d) {
    drawables_ = std::move(d);
    ApplyVisual();
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    // Changed before CancelPress, so OnPressEnded already sees a widget that is not interactable.
    interactable_ = on;
    if (!on) CancelPress();
    ApplyVisual();
}

// The order of the tests is the priority. A press whose pointer has slid off shows Normal, or
// Highlighted when selected, until a pointer is over the widget again.
Selectable::State Selectable::CurrentState() const {
    if (!interactable_) return State::Disabled;
    if (flashing_ || (IsPressed() && !hovering_.empty())) return State::Pressed;
    if (!hovering_.empty() || (selected_ && highlightSelected_)) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyVisual() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    const State s = CurrentState();
    if (transition_ == Transition::ColorTint) {
        // Indexed by State, so the entries must keep the enum's order: Pressed is 2 and picks
        // colors_.pressed.
        const Color tints[] = {colors_.normal, colors_.highlighted, colors_.pressed,
                               colors_.disabled};
        g->SetTint(tints[static_cast<int>(s)]);
    } else if (transition_ == Transition::DrawableSwap) {
        if (auto* image = dynamic_cast<Image*>(g)) {
            const std::string none;
            const std::string* names[] = {&none, &drawables_.highlighted, &drawables_.pressed,
                                          &drawables_.disabled};
            image->SetDrawableOverride(*names[static_cast<int>(s)]);
        }
    }
}

void Selectable::SetSelected(bool selected, bool highlight) {
    selected_ = selected;
    highlightSelected_ = selected && highlight;
    ApplyVisual();
}

void Selectable::OnPointerEnter(const PointerEvent& e) {
    if (!Contains(hovering_, e.pointer)) hovering_.push_back(e.pointer);
    ApplyVisual();
}

void Selectable::OnPointerExit(const PointerEvent& e) {
    std::erase(hovering_, e.pointer);
    ApplyVisual();
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable() || Contains(pressing_, e.pointer)) return;
    pressing_.push_back(e.pointer);
    if (pressing_.size() == 1) OnPressBegan();
    ApplyVisual();
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    // A pointer whose press was refused or cancelled is not in the list, so its late release
    // cannot fire OnPressEnded a second time.
    if (!Contains(pressing_, e.pointer)) return;
    std::erase(pressing_, e.pointer);
    if (pressing_.empty()) OnPressEnded();
    ApplyVisual();
}

void Selectable::CancelPress() {
    if (pressing_.empty()) return;
    // Emptied before the hook runs, so IsPressed is already false inside OnPressEnded.
    pressing_.clear();
    OnPressEnded();
}

void Selectable::OnDisable() {
    CancelPress();
    hovering_.clear();
    flashing_ = false;
    ApplyVisual();
}

void Selectable::Flash() {
    flashing_ = true;
    ApplyVisual();
    Tweens()
        .DelayedCall(this, 0.1f,
                     [this] {
                         flashing_ = false;
                         ApplyVisual();
                     })
        ->SetUnscaled();
}

}  // namespace engine::ui
