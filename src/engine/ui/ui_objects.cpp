/*
 * Builds interface nodes: each object gets its RectTransform, a canvas root then its Canvas, and
 * the component the caller needs is returned.
 */
#include "engine/ui/ui_objects.h"

namespace engine::ui {

Canvas& CreateCanvas(Scene& scene, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    return object.AddComponent<Canvas>();
}

RectTransform& CreateUiObject(Scene& scene, std::string name, Transform& parent) {
    return scene.CreateObject(std::move(name), &parent).AddComponent<RectTransform>();
}

}  // namespace engine::ui
