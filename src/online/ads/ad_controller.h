#pragma once

#include <memory>
#include <optional>

#include "engine/core/persistent_singleton.h"
#include "engine/storage/prefs_store.h"
#include "online/ads/ad_provider.h"

namespace online {

// The one long-lived facade over the game's adverts: rewarded videos, interstitials and banners
// from an AdProvider. Callers never talk to the provider. While an advert shows, the game clock
// stands still (time scale 0, reason VideoBreak) and the sound is muted; when it closes both come
// back, whatever happened, and the waiting caller is answered exactly once: Finished when the
// reward was earned (an interstitial that was shown counts as finished), else Skipped. An advert
// that is not loaded answers Failed at once and starts a new load. Interstitials and banners are
// off unless the settings switch them on.
class AdController : public engine::PersistentSingleton<AdController> {
  public:
    // Builds the controller on a persistent object of its own, with the given provider, and
    // preloads. Null when one exists already (the provider is then dropped).
    static AdController* Create(engine::Scene& scene, std::unique_ptr<AdProvider> provider);

    void ShowRewardedVideoAd(ShowCallback callback);
    void ShowInterstitialAd(ShowCallback callback);
    void RequestRewardBasedVideo();
    void RequestInterstitial();
    void RequestBanner();
    // Requests each kind in use that is neither loaded nor loading.
    void Preload();
    void ShowBanerAd();
    void HideBannerAd();
    void DestoryBanner();
    void ManualResetTryLoadCount();

    bool IsRewardedAdsLoaded() const { return isRewardedAdsLoaded; }
    bool IsShowing() const { return showing_.has_value(); }
    void SetUseInterstitial(bool use);
    void SetUseBanner(bool use);
    void SetUserConsent(bool personalised) { userConsent = personalised; }
    // The player's choices, kept in plain in the preferences store (1 on, else off).
    static constexpr const char* kInterstitialsKey = "ads_interstitials";
    static constexpr const char* kBannersKey = "ads_banners";
    void ApplySettings(const engine::PrefsStore& store);
    AdProvider& Provider() { return *provider_; }

    bool useBanner = false, useInterstital = false, useRewarded = true;
    bool isRewardedAdsLoaded = false, isRewardedAdLoading = false;
    bool isInterstitialAdLoaded = false, isInterstitialAdLoading = false;
    bool isBannerAdLoaded = false, isBannerAdLoading = false, isBannerShown = false;
    int tryLoadVideoCount = 0, tryLoadInterstitialCount = 0, tryLoadBannerCount = 0;
    bool isAdRewarded = false;
    bool userConsent = false;

    void OnDestroy() override;

  private:
    void Attach(std::unique_ptr<AdProvider> provider);
    void Request(AdKind kind);
    void Show(AdKind kind, ShowCallback callback);
    void OnLoaded(AdKind kind);
    void OnLoadFailed(AdKind kind, std::string_view reason);
    void OnClosed(AdKind kind);
    // Gives back the clock and the sound and answers the waiting caller.
    void EndBreak(ShowResult result);

    std::unique_ptr<AdProvider> provider_;
    std::optional<AdKind> showing_;
    ShowCallback rewardedAdsCallback, interstitialAdsCallback;
};

// Shortcuts for callers that only want a video or an interstitial shown; without a controller
// the caller gets Failed at once.
namespace AdUtils {
void ShowRewardedAds(ShowCallback callback);
void ShowVideoAds();
void ShowInterstitialAds();
}  // namespace AdUtils

}  // namespace online
