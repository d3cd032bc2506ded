#pragma once

#include <functional>

#include "engine/core/component.h"

namespace engine::ui {

class Selectable;

// A panel or dialog as keyboard and gamepad players meet it. While its object is shown it is
// open: the newest open scope is the top one, keyboard and gamepad navigation stays inside it,
// and back (Escape, B) runs its back action (close, cancel, "No"; a scope without one ignores
// back, so a question that must be answered stays). When it opens, the focus goes to its default
// widget (a confirmation's safe answer) or else its top-left widget; when it closes, the focus
// returns to the widget that had it before. Put it on the panel's root object.
class FocusScope : public Component {
  public:
    // The widget focused when the scope opens; null (or not operable then): its top-left one.
    void SetDefault(Selectable* widget) { default_ = widget; }
    Selectable* Default() const { return default_.Get(); }
    void SetBackAction(std::function<void()> action) { back_ = std::move(action); }
    bool HasBackAction() const { return static_cast<bool>(back_); }
    void RunBackAction();

    // Called by the UI module.
    Selectable* ReturnFocus() const { return returnFocus_.Get(); }
    void SetReturnFocus(Selectable* s) { returnFocus_ = s; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<Selectable> default_, returnFocus_;
    std::function<void()> back_;
};

}  // namespace engine::ui
