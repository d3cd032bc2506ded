/*
 * Builds a modal dialog out of UI objects once, then reuses it for each question or notice. Ask
 * and Notify store the callbacks and go through Open, which rewrites the texts and buttons and
 * shows the shade. The buttons and the back action end in Answer, which hides the shade and runs
 * one stored callback. The shade's own active flag is the open state, so whatever hides or shows
 * it also closes or opens the dialog.
 */
#include "framework/confirm_dialog.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui_builders.h"

namespace framework {

using namespace engine;
namespace ub = ui_builders;

namespace {

constexpr float kButtonOffset = 130;  // a question's two buttons, either side of the centre

}  // namespace

ConfirmDialog& ConfirmDialog::Create(Scene& scene, Transform& parent, std::string name) {
    auto& shade = ub::Panel(scene, parent, std::move(name), Color{0, 0, 0, 0.6f});
    shade.SetBlocksInput(true);
    auto& dialog = shade.gameObject().AddComponent<ConfirmDialog>();
    // The button and back callbacks hold this weak reference by value, so one that fires after the
    // dialog is gone does nothing.
    Ref<ConfirmDialog> self(dialog);
    auto& box =
        ub::Picture(scene, shade.transform(), "Box", "Art/Menu/panel", {0.5f, 0.5f}, {720, 360});
    box.SetPreserveAspect(false);
    box.SetRaycastTarget(true);
    Transform& d = box.transform();
    dialog.title_ =
        Ref<ui::Text>(ub::Label(scene, d, "Title", "", 38, {0.5f, 0}, {600, 56}, {0, 50}));
    auto& text = ub::Label(scene, d, "Text", "", 26, {0.5f, 0.45f}, {640, 150});
    text.SetWrap(true);
    dialog.text_ = Ref<ui::Text>(text);
    auto& yes =
        ub::TextButton(scene, d, "Yes", "YES", {0.5f, 1}, {220, 70}, {-kButtonOffset, -60}, [self] {
            if (self) self->Answer(true);
        });
    auto& no = ub::TextButton(
        scene, d, "No", "NO", {0.5f, 1}, {220, 70}, {kButtonOffset, -60},
        [self] {
            if (self) self->Answer(false);
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    dialog.yes_ = Ref<ui::Button>(yes);
    dialog.no_ = Ref<ui::Button>(no);
    dialog.yesCaption_ =
        Ref<ui::Text>(yes.transform().Find("Caption")->gameObject().GetComponent<ui::Text>());
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetBackAction([self] {
        if (self) self->Answer(false);
    });
    dialog.shade_ = Ref<GameObject>(shade.gameObject());
    shade.gameObject().SetActive(false);
    return dialog;
}

bool ConfirmDialog::IsOpen() const {
    return shade_ && shade_->ActiveSelf();
}

// The static empty string lets the closed case return a reference that outlives the call.
const std::string& ConfirmDialog::Text() const {
    static const std::string kEmpty;
    return IsOpen() && text_ ? text_->GetText() : kEmpty;
}

void ConfirmDialog::Ask(std::string title, std::string text, std::function<void()> yes,
                        std::function<void()> no) {
    onYes_ = std::move(yes);
    onNo_ = std::move(no);
    Open(std::move(title), std::move(text), true);
}

void ConfirmDialog::Notify(std::string title, std::string text, std::function<void()> closed) {
    onYes_ = std::move(closed);
    // Copied, not moved, so that OK and back both lead to `closed`; Answer runs one and drops the
    // other.
    onNo_ = onYes_;
    Open(std::move(title), std::move(text), false);
}

void ConfirmDialog::Open(std::string title, std::string text, bool question) {
    question_ = question;
    if (title_) title_->SetText(std::move(title));
    if (text_) text_->SetText(std::move(text));
    if (yesCaption_) yesCaption_->SetText(question ? "YES" : "OK");
    if (ui::Button* no = no_.Get()) no->gameObject().SetActive(question);
    // A lone OK moves to the centre, x from -130 to 0, and a later question moves it back; y is
    // kept.
    if (ui::Button* yes = yes_.Get())
        if (auto* rt = yes->GetComponent<ui::RectTransform>())
            rt->SetAnchoredPosition({question ? -kButtonOffset : 0, rt->AnchoredPosition().y});
    GameObject* shade = shade_.Get();
    if (!shade) return;
    // Asked again while open: the focus goes to the new question's safe answer.
    if (shade->ActiveSelf()) shade->SetActive(false);
    // Set while the shade is inactive, so the default is in place before activation.
    if (auto* scope = shade->GetComponent<ui::FocusScope>())
        scope->SetDefault(question ? no_.Get() : yes_.Get());
    shade->SetActive(true);
}

void ConfirmDialog::Close() {
    // The callbacks are dropped without running, even when the dialog is already hidden.
    onYes_ = onNo_ = {};
    if (IsOpen()) shade_->SetActive(false);
}

void ConfirmDialog::Answer(bool yes) {
    if (!IsOpen()) return;
    shade_->SetActive(false);
    // The action is moved to a local and both fields are emptied before the call: it may ask
    // again, and clearing afterwards would wipe the new question's callbacks.
    std::function<void()> action = std::exchange(yes ? onYes_ : onNo_, {});
    onYes_ = onNo_ = {};
    if (action) action();
}

}  // namespace framework
