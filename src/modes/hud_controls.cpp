/*
 * Each frame Place puts the registered widgets on their controls, matching the two by name. It
 * takes the touch layout from Controls and the button positions for other devices from desktop_,
 * turns pixels into canvas units through the canvas's root frame, then handles the sticks and
 * after them the buttons. AddStick and AddButton only record references, so a widget stays where
 * it was built until the next Place. A widget whose name is not in the layout in use is hidden.
 */
#include "modes/hud_controls.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/control_glyphs.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"

namespace {

// The stick base is drawn a little wider than the stick's reach, the knob about half of it.
constexpr float kStickBaseScale = 1.15f;
// A held knob grows from 0.5 to 0.55 of the stick's diameter.
constexpr float kKnobScale = 0.5f, kKnobHeldScale = 0.55f;
constexpr float kHeldButtonScale = 0.92f;

// Gives the end of the very list passed in when no name matches, so compare the result with that
// same list's end before reading it.
template <class List>
auto FindNamed(const List& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.name == name; });
}

// With the anchors on the parent's origin corner and the pivot in the middle, the anchored
// position is the centre itself and the size delta is the full size.
void PlaceCentred(engine::ui::RectTransform& rt, engine::Vec2 centre, float diameter) {
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition(centre);
    rt.SetSizeDelta({diameter, diameter});
}

}  // namespace

engine::OnScreenControls HudControls::ReferenceLayout(const char* resource) {
    engine::OnScreenControls layout;
    const auto path = engine::resources().Resolve(resource, engine::ResourceKind::Text);
    if (!path) {
        spdlog::warn("HUD: {} is absent; those controls are not drawn", resource);
        return layout;
    }
    // A load error is only logged: the layout is still given its screen size and returned, holding
    // whatever was loaded.
    if (const auto error = layout.LoadLayout(*path)) spdlog::error("HUD: {}", *error);
    layout.SetScreenSize({1280, 720});
    return layout;
}

void HudControls::AddStick(std::string control, engine::ui::RectTransform& slot,
                           engine::ui::RectTransform& knob) {
    sticks_.push_back({std::move(control), engine::Ref<engine::ui::RectTransform>(slot),
                       engine::Ref<engine::ui::RectTransform>(knob)});
}

void HudControls::AddButton(std::string control, engine::ui::RectTransform& slot, bool touchOnly,
                            engine::ui::Image* disc, engine::ui::Text* glyph) {
    buttons_.push_back({std::move(control), engine::Ref<engine::ui::RectTransform>(slot),
                        engine::Ref<engine::ui::Image>(disc), engine::Ref<engine::ui::Text>(glyph),
                        touchOnly});
}

// Only the buttons decide whether the input module has a layout, so a live layout with sticks
// alone still falls back to the reference one.
const engine::OnScreenControls& HudControls::Controls() const {
    // The live controls once the input module has a layout (positions follow the screen, states
    // are real); the reference layout otherwise, so the HUD still has its shape.
    if (engine::Engine::Exists())
        if (engine::Input* input = engine::Engine::Current().GetModule<engine::Input>();
            input && !input->OnScreen().Buttons().empty())
            return input->OnScreen();
    return reference_;
}

bool HudControls::TouchControlsShown() const {
    if (alwaysShown_) return true;
    engine::Input* input =
        engine::Engine::Exists() ? engine::Engine::Current().GetModule<engine::Input>() : nullptr;
    return input && input->TouchControlsShown();
}

// A search that finds nothing is repeated on the next call.
const engine::ui::Canvas* HudControls::FindCanvas() {
    if (!canvas_) canvas_ = engine::Ref(gameObject().GetComponentInParent<engine::ui::Canvas>());
    return canvas_.Get();
}

void HudControls::Place() {
    const engine::OnScreenControls& controls = Controls();
    const engine::ui::Canvas* canvas = FindCanvas();
    // Touch layouts are in screen pixels; the widgets in canvas units.
    const engine::ui::UiFrame frame = canvas ? canvas->RootFrame() : engine::ui::UiFrame{};
    // Divides by the horizontal scale alone, so round controls stay round; a scale of zero leaves
    // the pixels as they are.
    const auto pixelsToCanvas = [&](float pixels) {
        return frame.scale.x > 0 ? pixels / frame.scale.x : pixels;
    };
    const bool touchShown = TouchControlsShown();
    const engine::Input* input =
        engine::Engine::Exists() ? engine::Engine::Current().GetModule<engine::Input>() : nullptr;

    for (const StickView& view : sticks_) {
        engine::ui::RectTransform* slot = view.slot.Get();
        engine::ui::RectTransform* knob = view.knob.Get();
        const auto it = FindNamed(controls.Sticks(), view.control);
        if (!slot || !knob) continue;
        const bool shown = touchShown && it != controls.Sticks().end();
        slot->gameObject().SetActive(shown);
        knob->gameObject().SetActive(shown);
        if (!shown) continue;
        // With a radius of 90 pixels and a canvas scale of 1.5, r is 60: the base is 138 wide, the
        // knob 60 (66 when held), and a stick pushed fully right moves the knob's centre by 60.
        const float r = pixelsToCanvas(it->radiusPixels);
        const engine::Vec2 centre = frame.ToLocal(it->center);
        PlaceCentred(*slot, centre, 2 * r * kStickBaseScale);
        // Stick values are y up; the interface is y down.
        PlaceCentred(*knob, {centre.x + it->value.x * r, centre.y - it->value.y * r},
                     2 * r * (it->pointer ? kKnobHeldScale : kKnobScale));
    }
    for (const ButtonView& view : buttons_) {
        engine::ui::RectTransform* slot = view.slot.Get();
        if (!slot) continue;
        const auto touch = FindNamed(controls.Buttons(), view.control);
        const auto desk = FindNamed(desktop_.Buttons(), view.control);
        const bool hasTouch = touch != controls.Buttons().end();
        // The layout in use decides: a button listed only for touch disappears on the other
        // devices, and the reverse. The same choice makes the dereference below valid.
        const bool shown = touchShown ? hasTouch : desk != desktop_.Buttons().end();
        slot->gameObject().SetActive(shown);
        if (!shown) continue;
        const engine::OnScreenControls::ScreenButton& at = touchShown ? *touch : *desk;
        // A key or gamepad button counts as held too, not only a finger on the control.
        const bool held = at.pointer.has_value() || (input && input->GetButton(at.button));
        // The slot keeps its touch size, so what it holds keeps its proportions; the desktop
        // layout scales it down.
        const float touchDiameter =
            2 * pixelsToCanvas(hasTouch ? touch->radiusPixels : at.radiusPixels);
        // With a canvas scale of 1, a touch radius of 60 and a desktop radius of 30, the slot
        // stays 120 wide and is scaled by 0.5 to appear 60 wide. In touch mode, or when the button
        // has no touch entry, both diameters are equal and the scale is 1.
        const float diameter = 2 * pixelsToCanvas(at.radiusPixels);
        const float scale = touchDiameter > 0 ? diameter / touchDiameter : 1;
        PlaceCentred(*slot, frame.ToLocal(at.center),
                     view.touchOnly && held ? touchDiameter * kHeldButtonScale : touchDiameter);
        slot->transform().SetLocalScale({scale, scale});
        if (engine::ui::Image* disc = view.disc.Get())
            disc->SetDrawable(held ? kButtonPressed : kButtonNormal);
        if (engine::ui::Text* glyph = view.glyph.Get()) {
            const std::string text =
                touchShown || !input
                    ? std::string()
                    : engine::ActionGlyph(input->Bindings(), engine::ActionOf(at.button),
                                          input->LastDevice());
            // The glyph must have a parent, as that parent is the chip hidden here when there is
            // no text. In the 0.5 example the chip is scaled by 2, which cancels the slot's scale.
            engine::GameObject& chip = glyph->transform().Parent()->gameObject();
            chip.SetActive(!text.empty());
            glyph->SetText(text);
            // The same size on every button, whatever the button's scale.
            chip.transform().SetLocalScale({1 / scale, 1 / scale});
        }
    }
}
