#pragma once

#include <deque>
#include <vector>

#include "online/ads/ad_provider.h"

namespace online {

// A provider that plays a given order of reports, for tests of the flows around adverts. Loads
// succeed or fail as set; a shown advert stays open until Finish or Skip is called (or closes at
// once with the outcome queued by QueueOutcome).
class ScriptedAdProvider : public AdProvider {
  public:
    std::string_view Name() const override { return "scripted"; }

    void SetLoadSucceeds(bool succeeds) { loadSucceeds_ = succeeds; }
    // The next shown advert closes at once with this outcome (Finished: rewarded first).
    void QueueOutcome(ShowResult outcome) { queued_.push_back(outcome); }

    void Load(AdKind kind) override {
        ++loads_;
        if (loadSucceeds_)
            ReportLoaded(kind);
        else
            ReportLoadFailed(kind, "scripted failure");
    }
    void Show(AdKind kind) override {
        ++shows_;
        showing_ = true;
        showingKind_ = kind;
        if (queued_.empty()) return;
        const ShowResult outcome = queued_.front();
        queued_.pop_front();
        if (outcome == ShowResult::Finished)
            Finish();
        else
            Skip();
    }
    // The viewer watches to the end, or closes early.
    void Finish() {
        if (!showing_) return;
        if (showingKind_ == AdKind::Rewarded) ReportRewarded();
        Close();
    }
    void Skip() {
        if (showing_) Close();
    }

    bool IsShowing() const { return showing_; }
    int Loads() const { return loads_; }
    int Shows() const { return shows_; }

  private:
    void Close() {
        showing_ = false;
        ReportClosed(showingKind_);
    }

    bool loadSucceeds_ = true;
    bool showing_ = false;
    AdKind showingKind_ = AdKind::Rewarded;
    std::deque<ShowResult> queued_;
    int loads_ = 0, shows_ = 0;
};

}  // namespace online
