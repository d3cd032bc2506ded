/*
 * Keeps a value from 0 to 1 in step with the anchors of a fill and a handle rect. Pointer presses,
 * drags and navigation steps all go through Set, which clamps, drops repeats, moves the rects and
 * then notifies. Direction is handled by mirroring: the value is stored unmirrored, and
 * UpdateRects and SetFromPointer flip it with 1 - x for reversed directions.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool Slider::Horizontal() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
}

// Whether the value grows against the y-down / x-right layout axis.
bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::BottomToTop;
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateRects();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateRects();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateRects();
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    // The rects move before listeners run, so a listener sees the slider already at its new value.
    UpdateRects();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateRects() {
    // Position of the value along the layout axis, 0 at the left or top.
    const float at = Reversed() ? 1 - value_ : value_;
    // Replaces the coordinate on the slider's axis and keeps the other, so the rects' cross-axis
    // anchors survive.
    const auto along = [&](Vec2 v, float x) {
        (Horizontal() ? v.x : v.y) = x;
        return v;
    };
    // At value 0.3, LeftToRight fills 0 to 0.3, while BottomToTop has its position at 0.7 and
    // fills 0.7 to 1.
    if (RectTransform* fill = fill_.Get()) {
        fill->SetAnchorMin(along(fill->AnchorMin(), Reversed() ? at : 0));
        fill->SetAnchorMax(along(fill->AnchorMax(), Reversed() ? 1 : at));
    }
    if (RectTransform* handle = handle_.Get()) {
        handle->SetAnchorMin(along(handle->AnchorMin(), at));
        handle->SetAnchorMax(along(handle->AnchorMax(), at));
    }
}

void Slider::SetFromPointer(Vec2 pixels) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->ScreenRect();
    const float length = Horizontal() ? r.w : r.h;
    if (!(length > 0)) return;
    // With the rect at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 for RightToLeft.
    // Positions outside the rect are clamped by Set.
    const float at = ((Horizontal() ? pixels.x - r.x : pixels.y - r.y)) / length;
    SetValue(Reversed() ? 1 - at : at);
}

bool Slider::OnMove(NavDirection d) {
    const bool horizontalMove = d == NavDirection::Left || d == NavDirection::Right;
    if (!IsInteractable() || horizontalMove != Horizontal()) return false;
    // A move the way the value grows on screen raises it.
    const bool up = d == NavDirection::Right || d == NavDirection::Up;
    // Differs from Reversed() on the vertical axis, because Up points against the y-down layout:
    // for TopToBottom, Down raises the value.
    const bool reversedScreen =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    SetValue(value_ + (up != reversedScreen ? step_ : -step_));
    // The move counts as used even at the end of the range, so pressing on at value 1 does not
    // navigate away.
    return true;
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
