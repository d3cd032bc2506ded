#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace online {

// What a caller of an advert learns: none was shown, it was closed early, it was watched.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
using ShowCallback = std::function<void(ShowResult)>;

enum class AdKind { Rewarded, Interstitial, Banner };

// What a provider reports back. Providers report on the main thread (ours run there; one that
// works on a thread of its own hands its reports to the main-thread dispatcher first).
struct AdEvents {
    std::function<void(AdKind)> loaded;
    std::function<void(AdKind, std::string_view reason)> loadFailed;
    std::function<void()> rewarded;      // the viewer earned the reward of the showing video
    std::function<void(AdKind)> closed;  // the advert is gone; always reported after Show
};

// A source of adverts behind the controller. A load request is answered once with loaded or
// loadFailed (possibly at once); a Show of a loaded advert is answered once with closed,
// preceded by rewarded when a rewarded video was earned.
class AdProvider {
  public:
    virtual ~AdProvider() = default;
    virtual std::string_view Name() const = 0;
    void Attach(AdEvents events) { events_ = std::move(events); }

    virtual void Load(AdKind kind) = 0;
    virtual void Show(AdKind kind) = 0;
    virtual void SetBannerVisible(bool /*visible*/) {}

  protected:
    void ReportLoaded(AdKind kind) {
        if (events_.loaded) events_.loaded(kind);
    }
    void ReportLoadFailed(AdKind kind, std::string_view reason) {
        if (events_.loadFailed) events_.loadFailed(kind, reason);
    }
    void ReportRewarded() {
        if (events_.rewarded) events_.rewarded();
    }
    void ReportClosed(AdKind kind) {
        if (events_.closed) events_.closed(kind);
    }

  private:
    AdEvents events_;
};

// The provider of a build without adverts: every load fails, so every show reports Failed.
class NoAds : public AdProvider {
  public:
    std::string_view Name() const override { return "none"; }
    void Load(AdKind kind) override { ReportLoadFailed(kind, "this build shows no adverts"); }
    void Show(AdKind kind) override { ReportClosed(kind); }
};

}  // namespace online
