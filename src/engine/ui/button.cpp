/*
 * Turns pointer clicks and submits into listener calls; a submit has no held phase, so press and
 * release fire back to back.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Activate();
}

void Button::OnSubmit() {
    if (!IsInteractable()) return;
    onPress.Invoke();
    onRelease.Invoke();
    Flash();
    Activate();
}

void Button::Activate() {
    if (clickSound_) clickSound_();
    onClick.Invoke();
}

}  // namespace engine::ui
