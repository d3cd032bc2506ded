/*
 * Moves an action button between its looks: Enable and Disable set the flag, interactability,
 * touch catching and picture, the press and release listeners change the look in between, and Show
 * applies size and opacity for them.
 */
#include "modes/button_action_ingame.h"

#include "engine/ui/rect_transform.h"

void ButtonActionIngame::Awake() {
    if (engine::ui::Button* b = button.Get()) {
        b->onPress.AddListener(*this, [this] { Press(); });
        b->onRelease.AddListener(*this, [this] { Normal(); });
    }
}

void ButtonActionIngame::Show(float size, float opacity) {
    engine::ui::Image* image = picture.Get();
    if (!image) return;
    if (auto* rect = image->GetRectTransform()) rect->SetSizeDelta({size, size});
    image->SetAlpha(opacity);
    if (engine::ui::Image* i = icon.Get()) i->SetAlpha(opacity);
}

void ButtonActionIngame::Enable() {
    isDisabled = false;
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(true);
    if (engine::ui::Image* image = picture.Get()) {
        // Stays off when catchesTouches is false, so enabling the button does not take touches
        // from the control under it.
        image->SetRaycastTarget(catchesTouches);
        if (!sprNormal.empty()) image->SetDrawable(sprNormal);
    }
    Show(sizeNormal, kOpacityNormal);
}

void ButtonActionIngame::Disable() {
    isDisabled = true;
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(false);
    if (engine::ui::Image* image = picture.Get()) {
        image->SetRaycastTarget(false);
        if (!sprDisable.empty()) image->SetDrawable(sprDisable);
    }
    Show(sizeNormal, kOpacityDisabled);
}

void ButtonActionIngame::Press() {
    // A disabled button does nothing, so it must not look as if it did.
    if (isDisabled) return;
    Show(sizePress, kOpacityPressed);
}

void ButtonActionIngame::Normal() {
    if (!isDisabled && !sprNormal.empty())
        if (engine::ui::Image* image = picture.Get()) image->SetDrawable(sprNormal);
    // The button may be disabled while held down; the release then restores the normal size but
    // keeps the disabled opacity.
    Show(sizeNormal, isDisabled ? kOpacityDisabled : kOpacityNormal);
}
