#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace engine {

// Draws the touch controls of the running engine's `Input` (its OnScreenControls) in screen
// space: each stick as a base ring with a knob pushed by the stick's value, each button as a
// disc with its icon, brighter and slightly smaller while held. Shown only while the touch
// controls are on (`Input::TouchControlsShown`: a finger was used, or the setting asks), so
// keyboard, mouse and gamepad players see a clean screen until they touch it. A HUD adds it to any
// object; art under `Art/Hud/` ("stick_base", "stick_knob", "button", "button_pressed",
// "icon_<button name>").
class OnScreenControlsView : public Renderer {
  public:
    OnScreenControlsView();
    void Draw(DrawContext& context) override;

    // Tests and screenshots show the controls regardless of the device in use.
    void SetAlwaysShown(bool shown) { alwaysShown_ = shown; }

    static std::string IconFor(std::string_view buttonName);

  private:
    bool alwaysShown_ = false;
};

}  // namespace engine
