#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/on_screen_controls.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The HUD's controls. With the touch controls on (a finger was used, or the setting asks) the
// widgets sit on the input layer's touch sticks and buttons: every frame this component keeps
// each widget on its control, pushes a stick's knob by the stick's value and shows a held button
// pressed; the input layer takes the touches (these widgets catch none). Otherwise (keyboard,
// mouse, gamepad) the sticks hide and the buttons move to the desktop layout, small and out of
// the play area along the bottom corners, each showing the key or gamepad button bound to it.
class HudControls : public engine::Component {
  public:
    static constexpr const char* kLayoutResource = "Input/on_screen_controls";
    static constexpr const char* kDesktopLayoutResource = "Input/desktop_controls";
    static constexpr const char* kButtonNormal = "Art/Hud/button";
    static constexpr const char* kButtonPressed = "Art/Hud/button_pressed";

    // A layout resource at the 1280 × 720 reference size. Empty when it cannot be read.
    static engine::OnScreenControls ReferenceLayout(const char* resource = kLayoutResource);

    // `reference` places the widgets for touch until the input module has a layout of its own
    // (and without one: headless runs); `desktop` places them for the other devices.
    HudControls(engine::OnScreenControls reference, engine::OnScreenControls desktop)
        : reference_(std::move(reference)), desktop_(std::move(desktop)) {}
    const engine::OnScreenControls& Reference() const { return reference_; }
    const engine::OnScreenControls& Desktop() const { return desktop_; }

    // `slot` is kept centred on the control and sized to its diameter (the stick base a little
    // larger); `knob` sits inside `slot`'s parent.
    void AddStick(std::string control, engine::ui::RectTransform& slot,
                  engine::ui::RectTransform& knob);
    // `disc`, when given, swaps to the pressed picture while the button is held. `glyph` shows
    // the bound key or gamepad button on the desktop layout.
    void AddButton(std::string control, engine::ui::RectTransform& slot, bool touchOnly,
                   engine::ui::Image* disc = nullptr, engine::ui::Text* glyph = nullptr);

    // Screenshots and tests show every touch control regardless of the device in use.
    void SetAlwaysShown(bool shown) { alwaysShown_ = shown; }
    bool TouchControlsShown() const;

    void LateUpdate() override { Place(); }
    void Place();

  private:
    struct StickView {
        std::string control;
        engine::Ref<engine::ui::RectTransform> slot, knob;
    };
    struct ButtonView {
        std::string control;
        engine::Ref<engine::ui::RectTransform> slot;
        engine::Ref<engine::ui::Image> disc;
        engine::Ref<engine::ui::Text> glyph;
        bool touchOnly = false;
    };
    const engine::OnScreenControls& Controls() const;
    // The canvas above the HUD, looked up once: Place runs every frame.
    const engine::ui::Canvas* FindCanvas();

    engine::OnScreenControls reference_, desktop_;
    std::vector<StickView> sticks_;
    std::vector<ButtonView> buttons_;
    bool alwaysShown_ = false;
    engine::Ref<engine::ui::Canvas> canvas_;
};
