#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class RectTransform;

// A value 0…1 set by pressing or dragging along the slider's rect, or in steps with the arrow
// keys or d-pad along its axis while selected (the other axis navigates away). The fill rect
// is stretched from the start to the value and the handle rect is anchored at the value.
class Slider : public Selectable, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to 0…1; not-a-number is ignored. Listeners hear only real changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    // Keyboard and gamepad step.
    void SetStep(float step) { step_ = step; }
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    bool OnMove(NavDirection d) override;
    void OnPointerDown(const PointerEvent& e) override;
    bool UseDragThreshold() const override { return false; }
    void OnDrag(const PointerEvent& e) override;

  private:
    bool Horizontal() const;
    bool Reversed() const;
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 pixels);
    void UpdateRects();

    float value_ = 0;
    float step_ = 0.1f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace engine::ui
