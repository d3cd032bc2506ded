#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace engine::ui {

// The mouse, or a finger by its SDL finger id.
using PointerId = int64_t;
inline constexpr PointerId kMousePointer = std::numeric_limits<int64_t>::min();

// Positions are window pixels (y down).
struct PointerEvent {
    PointerId pointer = kMousePointer;
    Vec2 position;
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // since this pointer's previous event
    Vec2 scroll;         // wheel steps: +y away from the user, +x to the right
};

// Implemented by components that react to pointers. The UI module sends each event to the first
// handler found from the object under the pointer up through its parents (a button's label
// reports to the button).
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // After OnPointerUp, when the pointer went up over the handler it went down on and no drag
    // took the gesture.
    virtual void OnPointerClick(const PointerEvent&) {}
};

// A drag begins once a held pointer has moved past the threshold (or at once, for a handler
// that does not use it). A drag handler above the pressed one (a list above its cell's button)
// takes the gesture: the press ends and no click follows.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual bool UseDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent&) = 0;
};

}  // namespace engine::ui
