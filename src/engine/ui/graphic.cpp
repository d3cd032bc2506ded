/*
 * Looks up the rect component on each call, caching nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine::ui
