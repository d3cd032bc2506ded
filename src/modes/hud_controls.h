#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/on_screen_controls.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// The input layer's touch sticks and buttons, drawn as HUD widgets where the touch layout puts
// them. The input layer takes the touches (these widgets catch none); every frame this component
// keeps each widget on its control, pushes a stick's knob by the stick's value and shows a held
// touch-only button pressed. Sticks and touch-only buttons (jump, fire) show while the player
// uses a finger or the mouse, like the input layer's own view; the other buttons carry counts
// and cooldowns and always show.
class HudControls : public engine::Component {
  public:
    static constexpr const char* kLayoutResource = "Input/on_screen_controls";
    static constexpr const char* kButtonNormal = "Art/Hud/button";
    static constexpr const char* kButtonPressed = "Art/Hud/button_pressed";

    // The shipped touch layout at the 1280 × 720 reference size. Empty when it cannot be read.
    static engine::OnScreenControls ReferenceLayout();

    // `reference` places the widgets until the input module has a layout of its own (and
    // without one: headless runs).
    explicit HudControls(engine::OnScreenControls reference) : reference_(std::move(reference)) {}
    const engine::OnScreenControls& Reference() const { return reference_; }

    // `slot` is kept centred on the control and sized to its diameter (the stick base a little
    // larger); `knob` sits inside `slot`'s parent.
    void AddStick(std::string control, engine::ui::RectTransform& slot,
                  engine::ui::RectTransform& knob);
    // `disc`, when given, swaps to the pressed picture while the button is held.
    void AddButton(std::string control, engine::ui::RectTransform& slot, bool touchOnly,
                   engine::ui::Image* disc = nullptr);

    // Screenshots and tests show every control regardless of the device in use.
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
        bool touchOnly = false;
    };
    const engine::OnScreenControls& Controls() const;
    // The canvas above the HUD, looked up once: Place runs every frame.
    const engine::ui::Canvas* FindCanvas();

    engine::OnScreenControls reference_;
    std::vector<StickView> sticks_;
    std::vector<ButtonView> buttons_;
    bool alwaysShown_ = false;
    engine::Ref<engine::ui::Canvas> canvas_;
};
