#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/ads/ad_provider.h"

namespace online {

// The game's own stand-in for a video: a "supporter break" panel over everything with a tip and
// a picture of the game. It counts down on real time (the game clock stands still meanwhile);
// after kSkipAfterSeconds the player may skip (the SKIP button, Escape or B), and at
// kLengthSeconds the break ends by itself with the reward earned. Closing it any way, or its
// object going away, reports the end exactly once.
class SupporterBreak : public engine::Component {
  public:
    static constexpr int kSortOrder = 120;  // above the popups
    static constexpr int kLengthSeconds = 6;
    static constexpr int kSkipAfterSeconds = 3;

    // The open break, or null.
    static SupporterBreak* Current() { return current_.Get(); }
    // Opens a break on a canvas of its own that survives scene changes. `ended` gets true when
    // it ran to the end, false when it was skipped or destroyed.
    static SupporterBreak& Open(engine::Scene& scene, bool rewarded,
                                std::function<void(bool watched)> ended);

    void Skip();
    // Its provider is going away: it ends as it would, without a report.
    void Dismiss();
    bool CanSkip() const { return remaining_ <= kLengthSeconds - kSkipAfterSeconds; }
    int SecondsLeft() const { return remaining_; }
    const std::string& TipText() const;

    void OnDestroy() override;

  private:
    engine::Routine Run();
    void ShowCountdown();
    void End(bool watched);

    static inline engine::Ref<SupporterBreak> current_;
    engine::Ref<engine::ui::Text> tip_, countdown_, skipCaption_;
    engine::Ref<engine::ui::Button> skip_;
    std::function<void(bool)> ended_;
    bool rewarded_ = true;
    bool closed_ = false;
    int remaining_ = kLengthSeconds;
};

// The shipped provider: every advert is a supporter break, always at hand; no network, no
// tracking. Banners have no place in it and never load.
class LocalAdProvider : public AdProvider {
  public:
    ~LocalAdProvider() override;
    std::string_view Name() const override { return "supporter break"; }
    void Load(AdKind kind) override;
    void Show(AdKind kind) override;
};

}  // namespace online
