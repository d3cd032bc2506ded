#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::SetAllowSwitchOff(bool on) {
    allowSwitchOff_ = on;
    EnsureValid();
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.Get()) out.push_back(toggle);
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::Add(Toggle& t) {
    toggles_.emplace_back(&t);
    // A member that joins on turns the others off; the first member of a strict group is on.
    if (t.IsOn())
        SwitchOthersOff(t, true);
    else
        EnsureValid();
}

void ToggleGroup::Remove(Toggle& t) {
    // No other member turns on here: a tab bar being unloaded must not switch tabs.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

void ToggleGroup::SwitchOthersOff(Toggle& on, bool notify) {
    for (Toggle* t : Toggles()) {
        if (t == &on || !t->on_) continue;
        t->on_ = false;
        t->ShowState();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::EnsureValid() {
    if (allowSwitchOff_ || ActiveToggle()) return;
    const std::vector<Toggle*> members = Toggles();
    if (!members.empty()) members.front()->SetIsOn(true);
}

}  // namespace engine::ui
