/*
 * Create builds a hidden panel with a title and a countdown label under a root that carries the
 * component. Show displays the panel and starts a routine that lowers timeout_ and refreshes the
 * label until it reaches zero. Hide stops that routine, so onTimeout does not run.
 */
#include "framework/instant_loading.h"

#include <string>

#include "engine/ui/ui_objects.h"
#include "framework/ui_builders.h"

namespace framework {

using namespace engine;
namespace ub = ui_builders;

InstantLoading& InstantLoading::Create(Scene& scene, Transform& parent) {
    ui::RectTransform& root = ui::CreateUiObject(scene, "InstantLoading", parent);
    root.Stretch();
    auto& overlay = root.gameObject().AddComponent<InstantLoading>();
    auto& panel = ub::Panel(scene, root.transform(), "Panel", Color{0, 0, 0, 0.7f});
    panel.SetBlocksInput(true);
    ub::Label(scene, panel.transform(), "Title", "PLEASE WAIT", 36, {0.5f, 0.45f}, {600, 60});
    auto& label =
        ub::Label(scene, panel.transform(), "Countdown", "", 30, {0.5f, 0.55f}, {200, 50});
    overlay.panel_ = Ref<GameObject>(panel.gameObject());
    overlay.label_ = Ref<ui::Text>(label);
    // Only the panel is switched off; the root stays active because the countdown runs as a
    // routine of the component on it.
    panel.gameObject().SetActive(false);
    return overlay;
}

void InstantLoading::Awake() {
    // The first living overlay keeps the role; another takes it only once that reference is empty.
    if (!instance_) instance_ = Ref<InstantLoading>(this);
}

bool InstantLoading::IsShown() const {
    return panel_ && panel_->ActiveSelf();
}

const std::string& InstantLoading::CountdownText() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kEmpty;
    return label_ ? label_->GetText() : kEmpty;
}

void InstantLoading::ShowTimeout() {
    if (label_) label_->SetText(std::to_string(timeout_));
}

void InstantLoading::Show(int seconds) {
    // Without this, a second Show would leave two routines lowering the same timeout_.
    countdown_.Stop();
    timeout_ = seconds;
    ShowTimeout();
    if (panel_) panel_->SetActive(true);
    countdown_ = StartRoutine(Countdown());
}

void InstantLoading::Hide() {
    countdown_.Stop();
    if (panel_) panel_->SetActive(false);
}

Routine InstantLoading::Countdown() {
    while (timeout_ > 0) {
        // Show(2) displays 2, then 1 after a second and 0 after two. With zero or less the loop is
        // skipped and the timeout follows without a wait.
        co_await WaitRealtime(1);
        --timeout_;
        ShowTimeout();
    }
    if (onTimeout) onTimeout();
    if (panel_) panel_->SetActive(false);
}

}  // namespace framework
