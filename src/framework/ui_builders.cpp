/*
 * Assembles canvas widgets in one common sequence: create a UI object under the parent, lay it
 * out, then add the component that draws it. The returned reference is to that component, or to
 * the Button in TextButton, so callers can adjust the defaults set here.
 */
#include "framework/ui_builders.h"

#include <utility>

#include "engine/ui/ui_objects.h"
#include "framework/sound_manager.h"

namespace framework::ui_builders {

using namespace engine;
using namespace engine::ui;

Image& Panel(Scene& scene, Transform& parent, std::string name, Color color, std::string drawable) {
    RectTransform& rt = CreateUiObject(scene, std::move(name), parent);
    rt.Stretch();
    return rt.gameObject().AddComponent<Image>(std::move(drawable), color);
}

Image& Picture(Scene& scene, Transform& parent, std::string name, std::string drawable, Vec2 anchor,
               Vec2 size, Vec2 position) {
    RectTransform& rt = CreateUiObject(scene, std::move(name), parent);
    rt.Place(anchor, size, position);
    auto& image = rt.gameObject().AddComponent<Image>(std::move(drawable));
    image.SetPreserveAspect(true);
    // Decoration must not take clicks meant for what lies under it. A caller that wants the
    // picture to stop the pointer turns this back on, as the booster sheet does for its box.
    image.SetRaycastTarget(false);
    return image;
}

Text& Label(Scene& scene, Transform& parent, std::string name, std::string text, float fontSize,
            Vec2 anchor, Vec2 size, Vec2 position, TextAnchor align) {
    RectTransform& rt = CreateUiObject(scene, std::move(name), parent);
    rt.Place(anchor, size, position);
    auto& label = rt.gameObject().AddComponent<Text>(std::move(text), fontSize);
    label.SetAlignment(align);
    label.SetOutline(Color{0, 0, 0, 0.85f}, 2);
    return label;
}

Button& TextButton(Scene& scene, Transform& parent, std::string name, std::string caption,
                   Vec2 anchor, Vec2 size, Vec2 position, std::function<void()> onClick,
                   Color color) {
    RectTransform& rt = CreateUiObject(scene, std::move(name), parent);
    rt.Place(anchor, size, position);
    GameObject& go = rt.gameObject();
    go.AddComponent<Image>("Art/Menu/button", color);
    auto& button = go.AddComponent<Button>();
    button.SetClickSound([] {
        // Without a sound manager the click is silent.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfxClick();
    });
    // An empty function is not registered, since calling one throws std::bad_function_call.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // The caption scales with the button: a height of 80 gives a font size of 33.6.
    Label(scene, rt.transform(), "Caption", std::move(caption), size.y * 0.42f, {0.5f, 0.5f}, size);
    return button;
}

}  // namespace framework::ui_builders
