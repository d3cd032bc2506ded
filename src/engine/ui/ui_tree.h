#pragma once

#include "engine/ui/graphic.h"

namespace engine::ui {

class Selectable;

// Receives the live interface in draw order: canvases by sort order, then each canvas's
// hierarchy depth first in sibling order; an object's components in the order they were added.
// Hidden objects, disabled components and objects being destroyed are skipped.
class UiVisitor {
  public:
    virtual ~UiVisitor() = default;
    // clip is the rect, in window pixels, that masks around the graphic leave visible.
    virtual void VisitGraphic(Graphic& /*g*/, const UiDrawArgs& /*args*/, const UiRect& /*clip*/) {}
    virtual void VisitSelectable(Selectable& /*s*/, const UiRect& /*rect*/,
                                 const UiRect& /*clip*/) {}
    // Around the subtree of a mask; clip is already intersected with the enclosing one.
    virtual void PushClip(const UiRect& /*clip*/) {}
    virtual void PopClip() {}
};

void WalkUi(UiVisitor& visitor);

}  // namespace engine::ui
