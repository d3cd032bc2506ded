#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// A root object with a Canvas (and the RectTransform every interface node has).
Canvas& CreateCanvas(Scene& scene, std::string name);
// An interface node under parent; add its graphic and widgets to the object.
RectTransform& CreateUiObject(Scene& scene, std::string name, Transform& parent);

}  // namespace engine::ui
