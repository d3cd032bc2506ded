/*
 * Walks the canvases in draw order and reports graphics, selectables and mask clips to a visitor.
 * Drawing and input share this walk, so what is drawn last is also hit first. Visit carries the
 * parent's frame and clip down the tree.
 */
#include "engine/ui/ui_tree.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

namespace {

// clip is a copy, so a mask narrows it for its own subtree and not for its siblings. An inactive
// object drops its whole subtree.
void Visit(GameObject& object, const UiFrame& parent, UiRect clip, UiVisitor& v) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
    const UiFrame frame = RectTransform::ChildFrame(parent, object);
    const UiRect rect = frame.PixelRect();
    const Mask* mask = object.GetComponent<Mask>();
    const bool clips = mask && mask->IsActiveAndEnabled();
    if (clips) {
        // Pushed before the object's own components are visited, so a mask also clips its own
        // graphic.
        clip = clip.Intersect(rect);
        v.PushClip(clip);
    }
    // The scale is split into size and mirroring: (-2, 1) gives the factors (2, 1) and a flip in
    // x.
    const UiDrawArgs args{rect,
                          {std::fabs(frame.scale.x), std::fabs(frame.scale.y)},
                          frame.scale.x < 0,
                          frame.scale.y < 0};
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            v.VisitGraphic(*g, args, clip);
        else if (auto* s = dynamic_cast<Selectable*>(c.get()))
            v.VisitSelectable(*s, rect, clip);
    }
    for (Transform* child : object.transform().Children()) {
        GameObject& childObject = child->gameObject();
        if (childObject.GetComponent<Canvas>()) continue;  // a nested canvas draws itself
        Visit(childObject, frame, clip, v);
    }
    // Comes after the children, so each PushClip has its PopClip around the whole subtree.
    if (clips) v.PopClip();
}

}  // namespace

void WalkUi(UiVisitor& visitor) {
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        const UiFrame root = canvas->RootFrame();
        Visit(canvas->gameObject(), root, root.PixelRect(), visitor);
    }
}

}  // namespace engine::ui
