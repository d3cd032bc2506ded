/*
 * Shows one line of text on a canvas that is looked up by name in the active scene and built on
 * first use. Later calls in that scene reuse the same canvas, so a new message replaces the
 * current one instead of stacking. Hiding switches off just the pill; the canvas object holding
 * the component is left active for the next message.
 */
#include "meta/menu/menu_toast.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_objects.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;

void ShowMenuToast(std::string text) {
    Scene& scene = Engine::Current().ActiveScene();
    MenuToast* toast = nullptr;
    if (GameObject* found = scene.Find(MenuToast::kObjectName))
        toast = found->GetComponent<MenuToast>();
    if (!toast) {
        ui::Canvas& canvas = ui::CreateCanvas(scene, MenuToast::kObjectName);
        canvas.SetSortOrder(95);  // over the screens, under the shared popups
        toast = &canvas.gameObject().AddComponent<MenuToast>();
        auto& pill = ub::Picture(scene, canvas.transform(), "Pill", "Art/Menu/pill", {0.5f, 1},
                                 {760, 60}, {0, -24});
        pill.SetPreserveAspect(false);
        toast->pill_ = Ref<GameObject>(pill.gameObject());
        toast->text_ = Ref<ui::Text>(
            ub::Label(scene, pill.transform(), "Text", "", 26, {0.5f, 0.5f}, {740, 50}));
    }
    toast->Show(std::move(text));
}

// Calling this while a toast is up swaps the text and restarts the full kSeconds countdown.
void MenuToast::Show(std::string text) {
    if (text_) text_->SetText(std::move(text));
    if (pill_) pill_->SetActive(true);
    left_ = kSeconds;
}

// The label keeps its last text after hiding, so visibility is tested first and a hidden toast
// reports an empty string.
std::string MenuToast::Text() const {
    return IsShown() && text_ ? text_->GetText() : std::string();
}

bool MenuToast::IsShown() const {
    return pill_ && pill_->ActiveSelf();
}

void MenuToast::Update() {
    if (!IsShown()) return;
    // Unscaled time lets the toast expire even when game time is slowed or stopped.
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) pill_->SetActive(false);
}
