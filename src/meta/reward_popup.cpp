/*
 * Drives one reusable popup as a queue. Show presents a request at once when the panel is hidden
 * and otherwise parks it in waiting_; Close hides the panel and presents the oldest parked
 * request. Present does the filling for both paths. The panel's active flag is the sole record of
 * whether the popup is shown, so nothing else has to be kept in step with it.
 */
#include "meta/reward_popup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/keep_across_scenes.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"

namespace ub = framework::ui_builders;
using namespace engine;

namespace {

constexpr float kCellSpacing = 122, kCellsY = 162;

// At most `cells` entries: when there are more, the same kinds are summed (a rank-up across many
// levels), and what still does not fit is left out of the picture, not out of the grant.
RewardList Fit(const RewardList& rewards, size_t cells) {
    // A list that fits is returned as it is, so two entries of one kind keep a cell each.
    if (rewards.size() <= cells) return rewards;
    RewardList summed;
    for (const RewardData& reward : rewards) {
        // Sums land on the first entry of a kind, which keeps the order of first appearance: coin
        // 100, gem 5, coin 50 becomes coin 150, gem 5.
        auto same = std::find_if(summed.begin(), summed.end(),
                                 [&](const RewardData& r) { return r.type == reward.type; });
        if (same == summed.end())
            summed.push_back(reward);
        else
            same->value += reward.value;
    }
    if (summed.size() > cells) summed.resize(cells);
    return summed;
}

}  // namespace

RewardPopup& RewardPopup::Create(Scene& scene) {
    ui::Canvas& canvas = ui::CreateCanvas(scene, "Reward Popup");
    canvas.SetSortOrder(kSortOrder);
    auto& popup = canvas.gameObject().AddComponent<RewardPopup>();
    auto& shade = ub::Panel(scene, canvas.transform(), "Panel", Color{0, 0, 0, 0.6f});
    shade.SetBlocksInput(true);
    auto& card =
        ub::Picture(scene, shade.transform(), "Card", "Art/Menu/panel", {0.5f, 0.5f}, {820, 470});
    card.SetPreserveAspect(false);
    Transform& c = card.transform();
    auto& title = ub::Label(scene, c, "Title", "", 34, {0.5f, 0}, {780, 100}, {0, 38});
    title.SetWrap(true);
    popup.title_ = Ref<ui::Text>(title);
    // Six cells centred on the card: x runs from -2.5 * 122 = -305 to 305.
    for (int i = 0; i < kCellCount; ++i)
        popup.cells_.push_back(RewardCell::Create(scene, c, "Reward " + std::to_string(i),
                                                  {(i - 2.5f) * kCellSpacing, kCellsY}));
    Ref<RewardPopup> self(popup);
    auto& ok = ub::TextButton(scene, c, "Ok", "OK", {0.5f, 1}, {220, 72}, {0, -56}, [self] {
        if (self) self->Close();
    });
    popup.ok_ = Ref<ui::Button>(ok);
    // A scope of its own, so that keyboard and gamepad reach OK over any panel's scope below.
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(&ok);
    scope.SetBackAction([self] {
        if (self) self->Close();
    });
    shade.gameObject().SetActive(false);
    popup.panel_ = Ref<GameObject>(shade.gameObject());
    // Last: it takes the finished tree to the persistent scene.
    canvas.gameObject().AddComponent<framework::KeepAcrossScenes>();
    return popup;
}

void RewardPopup::Awake() {
    // The first popup keeps the slot; a second one made while it exists does not replace it.
    if (!instance_) instance_ = Ref<RewardPopup>(this);
}

bool RewardPopup::IsShown() const {
    return panel_ && panel_->ActiveSelf();
}

const std::string& RewardPopup::TitleText() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string kEmpty;
    return title_ ? title_->GetText() : kEmpty;
}

void RewardPopup::Show(const RewardList& rewards, std::string text) {
    Pending popup{rewards, std::move(text)};
    if (IsShown()) {
        waiting_.push_back(std::move(popup));
        return;
    }
    Present(popup);
}

void RewardPopup::Present(const Pending& popup) {
    shown_ = Fit(popup.rewards, cells_.size());
    if (title_) title_->SetText(popup.text);
    RewardCell::ShowRow(cells_, shown_, kCellSpacing, kCellsY);
    if (panel_) panel_->SetActive(true);
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(kSound);
    if (auto* module = ui::UiModule::Find(); module && ok_) module->Select(ok_.Get());
}

void RewardPopup::Close() {
    // Without this check a Close on a hidden popup would go on to the queue.
    if (!IsShown()) return;
    if (panel_) panel_->SetActive(false);
    if (waiting_.empty()) return;
    // Moved out before pop_front destroys the element, since Present takes a reference. With A
    // shown and B, C waiting, this Close presents B and leaves C waiting.
    Pending next = std::move(waiting_.front());
    waiting_.pop_front();
    Present(next);
}
