/*
 * Flips an on/off state by click or submit, shows it through a graphic and a content panel, and
 * lets its group veto switching off or turn the other members off.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowState();
}

void Toggle::SetContent(GameObject* panel) {
    content_ = panel;
    ShowState();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Remove(*this);
    // Set before Add, which may turn this toggle on, and Set then needs to find the new group.
    group_ = group;
    if (group) group->Add(*this);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(on_);
    if (GameObject* panel = content_.Get()) panel->SetActive(on_);
}

void Toggle::Set(bool on, bool notify) {
    if (on_ == on) return;
    ToggleGroup* group = group_.Get();
    // In a strict group one member stays on: it goes off only when another one comes on.
    if (!on && group && !group->AllowSwitchOff()) return;
    // Changed before the others go off, so their listeners already find this toggle on; its own
    // listeners are called last.
    on_ = on;
    if (on && group) group->SwitchOthersOff(*this, notify);
    ShowState();
    if (notify) onValueChanged.Invoke(on_);
}

void Toggle::Flip() {
    if (IsInteractable()) SetIsOn(!on_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    Flip();
}

void Toggle::OnSubmit() {
    Flip();
    // Checked again because listeners run by Flip may have disabled the toggle.
    if (IsInteractable()) Flash();
}

}  // namespace engine::ui
