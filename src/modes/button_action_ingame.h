#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// An in-game action button (switch gun, grenade, health booster) with three looks: usable
// (normal picture, opacity 0.6), pressed (pressed size, opacity 1) and disabled (disabled
// picture, opacity 0.4, catches no touches). The icon over the picture, when set, takes the
// same opacity.
class ButtonActionIngame : public engine::Component {
  public:
    static constexpr float kOpacityNormal = 0.6f;
    static constexpr float kOpacityPressed = 1.0f;
    static constexpr float kOpacityDisabled = 0.4f;

    ButtonActionIngame(engine::ui::Button& button, engine::ui::Image& picture)
        : button(button), picture(picture) {}

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> picture;
    engine::Ref<engine::ui::Image> icon;
    std::string sprDisable, sprNormal;
    float sizeNormal = 96, sizePress = 108;
    bool isDisabled = false;
    // False when a touch control under the picture takes the touches (the in-game HUD): the
    // picture then never catches them, and a disabled button's control is ignored instead.
    bool catchesTouches = true;

    void Awake() override;
    void Enable();
    void Disable();
    // The pressed look; a disabled button keeps its disabled look.
    void Press();
    void Normal();

  private:
    void Show(float size, float opacity);
};
