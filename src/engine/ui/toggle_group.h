#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on; unless switching off is allowed (the default for tab
// bars), exactly one: the one on cannot be turned off, and when a member joins or the rule is
// set while none is on, the first member is turned on. A member leaving (destroyed) turns no
// other on.
class ToggleGroup : public Component {
  public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on);
    // The member that is on, or null.
    Toggle* ActiveToggle() const;
    std::vector<Toggle*> Toggles() const;

  private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    // A member turned on: the others turn off.
    void SwitchOthersOff(Toggle& on, bool notify);
    void EnsureValid();

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
