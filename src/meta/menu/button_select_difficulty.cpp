/*
 * Builds one difficulty button of the stage sheet and reports a press on it. Create assembles the
 * coloured button, its caption and three overlay pictures, and keeps the pictures in public
 * members so that other code can show or hide them. Select reads the lock picture's state, then
 * either explains the lock in a toast or posts SelectDifficulty; it does not move the highlight
 * itself.
 */
#include "meta/menu/button_select_difficulty.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/text/case.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

Color DifficultyColor(Difficulty d) {
    switch (d) {
        case Difficulty::Normal:
            return Color::FromRgba8(90, 190, 80);
        case Difficulty::Hard:
            return Color::FromRgba8(235, 150, 30);
        // Any value other than Normal and Hard shares this red.
        default:
            return Color::FromRgba8(220, 60, 50);
    }
}

}  // namespace

ButtonSelectDifficulty& ButtonSelectDifficulty::Create(Scene& scene, Transform& parent,
                                                       Difficulty difficulty, Vec2 position) {
    const std::string name = ToUpperInvariant(EnumName(difficulty).value_or(""));
    ui::RectTransform& rt = ui::CreateUiObject(scene, "Difficulty " + name, parent);
    rt.Place({0.5f, 0}, {190, 64}, position);
    auto& highlight = ub::Picture(scene, rt.transform(), "Highlight",
                                  "Art/Menu/difficulty_highlight", {0.5f, 0.5f}, {214, 88});
    // Stretched to the full 214 by 88, the picture leaves a rim of 12 units on each side of the
    // 190 by 64 button.
    highlight.SetPreserveAspect(false);
    rt.gameObject().AddComponent<ui::Image>("Art/Menu/button", DifficultyColor(difficulty));
    auto& button = rt.gameObject().AddComponent<ui::Button>();
    auto& self = rt.gameObject().AddComponent<ButtonSelectDifficulty>();
    self.difficulty = difficulty;
    Ref<ButtonSelectDifficulty> ref(self);
    button.onClick.AddListener([ref] {
        if (ref) ref->Select();
    });
    ub::Label(scene, rt.transform(), "Caption", name, 28, {0.5f, 0.5f}, {190, 64});
    self.highlight = Ref<GameObject>(highlight.gameObject());
    self.lockObject = Ref<GameObject>(
        ub::Picture(scene, rt.transform(), "Lock", "Art/Menu/padlock", {1, 0}, {36, 40}, {6, -12})
            .gameObject());
    self.tick = Ref<GameObject>(ub::Picture(scene, rt.transform(), "Tick", "Art/Ui/toggle_check",
                                            {1, 0}, {38, 38}, {8, -12})
                                    .gameObject());
    return self;
}

void ButtonSelectDifficulty::Select() {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
    // The lock has no flag of its own: IsLocked reads whether the lock picture is active, so
    // hiding that picture is what unlocks the button.
    if (IsLocked()) {
        if (Popup* popup = Popup::Instance())
            popup->ShowToastMessage("Complete previous difficulty to unlock");
        return;
    }
    framework::PostEvent<framework::EventID::SelectDifficulty>(difficulty);
}
