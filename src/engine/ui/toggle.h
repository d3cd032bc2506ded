#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch. Its graphic (a check mark) is shown while on, and so is its content, which
// makes a toggle in a group a tab: the tab's panel is shown while its tab is on.
class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return on_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void SetGraphic(Graphic* g);
    void SetContent(GameObject* panel);
    // Joins a group (or leaves it with nullptr).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;
    void OnDestroy() override { SetGroup(nullptr); }

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void Flip();
    void ShowState();

    bool on_ = false;
    Ref<Graphic> graphic_;
    Ref<GameObject> content_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
