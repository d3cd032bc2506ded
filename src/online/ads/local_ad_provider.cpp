/*
 * Draws a full-screen break with a tip, a picture and a countdown, and reports to the advert
 * controller how it ended. LocalAdProvider::Show opens it with a callback; Run counts the seconds
 * and ends it as watched, while the button and the back action end it through Skip. Both ways meet
 * in End, and OnDestroy covers a break removed from outside. The callback is taken out of ended_
 * before it is called, which keeps it to one report.
 */
#include "online/ads/local_ad_provider.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_objects.h"
#include "framework/keep_across_scenes.h"
#include "framework/ui_builders.h"

namespace online {

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

struct Tip {
    const char* art;
    const char* text;
};

// What a break shows, in turn: the loading screen's guides and what players ask about most.
constexpr std::array<Tip, 5> kTips{{
    {"Art/Loading/guide_controls", "Jump over bullets: most soldiers aim where you stand."},
    {"Art/Loading/guide_weapons", "Special guns run dry. Pick up the guns enemies drop."},
    {"Art/Loading/guide_controls", "Keep killing without a break to build a combo for coins."},
    {"Art/Loading/guide_weapons", "Upgrade your gun before a harder difficulty."},
    {"Art/Loading/guide_controls", "Boosters chosen before a stage last the whole stage."},
}};

// Counts the breaks of this run across all panels. Open takes it modulo the five tips, so the
// sixth break uses 5 % 5 = 0 and shows the first tip again.
size_t& NextTip() {
    static size_t next = 0;
    return next;
}

}  // namespace

SupporterBreak& SupporterBreak::Open(Scene& scene, bool rewarded, std::function<void(bool)> ended) {
    ui::Canvas& canvas = ui::CreateCanvas(scene, "Supporter Break");
    canvas.SetSortOrder(kSortOrder);
    auto& shade = ub::Panel(scene, canvas.transform(), "Panel", Color{0.03f, 0.04f, 0.06f, 0.96f});
    shade.SetBlocksInput(true);
    auto& panel = canvas.gameObject().AddComponent<SupporterBreak>();
    panel.ended_ = std::move(ended);
    panel.rewarded_ = rewarded;
    const Tip& tip = kTips[NextTip()++ % kTips.size()];
    Transform& s = shade.transform();
    ub::Label(scene, s, "Title", "SUPPORTER BREAK", 44, {0.5f, 0}, {900, 64}, {0, 60});
    ub::Label(scene, s, "Thanks", "Thank you for supporting the game!", 24, {0.5f, 0}, {900, 36},
              {0, 112});
    ub::Picture(scene, s, "Art", tip.art, {0.5f, 0.5f}, {520, 292}, {0, -30});
    auto& text = ub::Label(scene, s, "Tip", std::string("TIP: ") + tip.text, 28, {0.5f, 1},
                           {1000, 80}, {0, -180});
    text.SetWrap(true);
    panel.tip_ = Ref<ui::Text>(text);
    panel.countdown_ =
        Ref<ui::Text>(ub::Label(scene, s, "Countdown", "", 26, {0, 1}, {420, 40}, {230, -60}));
    Ref<SupporterBreak> self(panel);
    auto& skip = ub::TextButton(
        scene, s, "Skip", "SKIP", {1, 1}, {240, 66}, {-150, -60},
        [self] {
            if (self) self->Skip();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    skip.SetInteractable(false);
    panel.skip_ = Ref<ui::Button>(skip);
    // Relies on the button's label object being called Caption.
    panel.skipCaption_ =
        Ref<ui::Text>(skip.transform().Find("Caption")->gameObject().GetComponent<ui::Text>());
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(&skip);
    // Back does not depend on the button being enabled. Skip itself tests CanSkip, so an early
    // press has no effect.
    scope.SetBackAction([self] {
        if (self) self->Skip();
    });
    current_ = self;
    // Fills in the labels at once; the routine's first update comes a second later.
    panel.ShowCountdown();
    panel.StartRoutine(panel.Run());
    // Last: it takes the finished tree to the persistent scene.
    canvas.gameObject().AddComponent<framework::KeepAcrossScenes>();
    return panel;
}

const std::string& SupporterBreak::TipText() const {
    static const std::string kEmpty;
    return tip_ ? tip_->GetText() : kEmpty;
}

void SupporterBreak::ShowCountdown() {
    if (countdown_)
        countdown_->SetText((rewarded_ ? "REWARD IN " : "BACK TO THE GAME IN ") +
                            std::to_string(remaining_));
    // Seconds until skipping is allowed, 0 or less once it is: with 6 left, 6 - (6 - 3) = 3; with
    // 3 left, 0. CanSkip applies the same limit, so the two must change together.
    const int skipIn = remaining_ - (kLengthSeconds - kSkipAfterSeconds);
    if (skip_) skip_->SetInteractable(skipIn <= 0);
    if (skipCaption_)
        skipCaption_->SetText(skipIn > 0 ? "SKIP IN " + std::to_string(skipIn) : "SKIP");
}

Routine SupporterBreak::Run() {
    while (remaining_ > 0) {
        // Real time, because the controller holds the game clock at 0 during a break and a wait on
        // game time would not end.
        co_await WaitRealtime(1);
        --remaining_;
        ShowCountdown();
    }
    End(true);
}

void SupporterBreak::Skip() {
    if (CanSkip()) End(false);
}

// The callback is taken out before the tree is destroyed, as OnDestroy would otherwise report the
// break as not watched. It is called last, when closed_ already blocks a second end.
void SupporterBreak::End(bool watched) {
    if (closed_) return;
    closed_ = true;
    std::function<void(bool)> ended = std::exchange(ended_, {});
    scene().Destroy(transform().Root().gameObject());
    if (ended) ended(watched);
}

// Only the callback is dropped; the panel stays open and counts down as before.
void SupporterBreak::Dismiss() {
    ended_ = {};
}

void SupporterBreak::OnDestroy() {
    // After End or Dismiss ended_ is empty and nothing is reported. Otherwise the object went away
    // mid-break, which counts as not watched.
    if (std::function<void(bool)> ended = std::exchange(ended_, {})) ended(false);
}

LocalAdProvider::~LocalAdProvider() {
    // The open panel's callback holds a plain pointer to this provider, so it has to be dropped
    // before the provider goes.
    if (SupporterBreak* open = SupporterBreak::Current()) open->Dismiss();
}

// Answers inside the call, so the controller's flags are settled when its Request returns.
void LocalAdProvider::Load(AdKind kind) {
    if (kind == AdKind::Banner)
        ReportLoadFailed(kind, "supporter breaks have no banners");
    else
        ReportLoaded(kind);
}

void LocalAdProvider::Show(AdKind kind) {
    // One break at a time. A close without a reward report makes the controller answer a rewarded
    // request with Skipped.
    if (kind == AdKind::Banner || SupporterBreak::Current()) {
        ReportClosed(kind);
        return;
    }
    const bool rewarded = kind == AdKind::Rewarded;
    SupporterBreak::Open(Engine::Current().ActiveScene(), rewarded, [this, kind](bool watched) {
        // The reward goes first, since the controller chooses between Finished and Skipped when
        // the close arrives.
        if (watched && kind == AdKind::Rewarded) ReportRewarded();
        ReportClosed(kind);
    });
}

}  // namespace online
