#pragma once

#include <functional>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// A push button. onPress fires when the first pointer goes down on it and onRelease when the
// last one lifts (or the press ends because it was disabled, hidden or taken by a drag), so a
// held button reports one press and one release. onClick fires after a release over the same
// button. Enter or gamepad A on the selected button fires all three.
class Button : public Selectable {
  public:
    UiEvent<> onClick, onPress, onRelease;

    // Played on every click, before the click listeners run.
    void SetClickSound(std::function<void()> play) { clickSound_ = std::move(play); }

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;

  protected:
    void OnPressBegan() override { onPress.Invoke(); }
    void OnPressEnded() override { onRelease.Invoke(); }

  private:
    void Activate();
    std::function<void()> clickSound_;
};

}  // namespace engine::ui
