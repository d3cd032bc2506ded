/*
 * Runs the load, show and close cycle of the adverts and holds the game still while one is open.
 * Request marks a kind as loading and asks the provider, whose reports come back through the
 * events bound in Attach and set the flags that Show reads. Show stores the caller's callback and
 * pauses the game; OnClosed picks the result, EndBreak undoes the pause and answers, and the same
 * kind is loaded again. Providers may report from inside Load or Show, so the state is set before
 * either is called.
 */
#include "online/ads/ad_controller.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/core/game_object.h"
#include "framework/sound_manager.h"
#include "framework/time_scale.h"

namespace online {

namespace {

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "rewarded video";
        case AdKind::Interstitial:
            return "interstitial";
        default:
            return "banner";
    }
}

void SetMuted(bool muted) {
    if (auto* sound = framework::SoundManager::Instance()) sound->SetMute(muted);
}

}  // namespace

AdController* AdController::Create(engine::Scene& scene, std::unique_ptr<AdProvider> provider) {
    if (Instance()) return nullptr;
    auto& controller = scene.CreateObject("AdController").AddComponent<AdController>();
    controller.Attach(std::move(provider));
    // Has to follow Attach: Request does nothing without a provider.
    controller.Preload();
    return &controller;
}

void AdController::Attach(std::unique_ptr<AdProvider> provider) {
    provider_ = provider ? std::move(provider) : std::make_unique<NoAds>();
    // The reports hold a Ref, so one that arrives after the controller is gone is ignored.
    engine::Ref<AdController> self(this);
    AdEvents events;
    events.loaded = [self](AdKind kind) {
        if (self) self->OnLoaded(kind);
    };
    events.loadFailed = [self](AdKind kind, std::string_view reason) {
        if (self) self->OnLoadFailed(kind, reason);
    };
    events.rewarded = [self] {
        // A reward counts only while a rewarded video is showing; a stray one leaves the flag
        // alone.
        if (self && self->showing_ == AdKind::Rewarded) self->isAdRewarded = true;
    };
    events.closed = [self](AdKind kind) {
        if (self) self->OnClosed(kind);
    };
    provider_->Attach(std::move(events));
    spdlog::info("Adverts: provider {} is initialized.", provider_->Name());
}

void AdController::Preload() {
    if (useRewarded && !isRewardedAdsLoaded && !isRewardedAdLoading) RequestRewardBasedVideo();
    if (useInterstital && !isInterstitialAdLoaded && !isInterstitialAdLoading)
        RequestInterstitial();
    if (useBanner && !isBannerAdLoaded && !isBannerAdLoading) RequestBanner();
}

void AdController::RequestRewardBasedVideo() {
    Request(AdKind::Rewarded);
}
void AdController::RequestInterstitial() {
    Request(AdKind::Interstitial);
}
void AdController::RequestBanner() {
    Request(AdKind::Banner);
}

// The flags change before Load because the answer may come inside it. LocalAdProvider reports
// loaded at once, and setting the loading flag after that would leave the kind marked as loaded
// and loading together.
void AdController::Request(AdKind kind) {
    if (!provider_) return;
    switch (kind) {
        case AdKind::Rewarded:
            isRewardedAdsLoaded = false;
            isRewardedAdLoading = true;
            break;
        case AdKind::Interstitial:
            isInterstitialAdLoaded = false;
            isInterstitialAdLoading = true;
            break;
        case AdKind::Banner:
            isBannerAdLoaded = false;
            isBannerAdLoading = true;
            break;
    }
    provider_->Load(kind);
}

void AdController::OnLoaded(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            tryLoadVideoCount = 0;
            isRewardedAdsLoaded = true;
            isRewardedAdLoading = false;
            break;
        case AdKind::Interstitial:
            tryLoadInterstitialCount = 0;
            isInterstitialAdLoaded = true;
            isInterstitialAdLoading = false;
            break;
        case AdKind::Banner:
            tryLoadBannerCount = 0;
            isBannerAdLoaded = true;
            isBannerAdLoading = false;
            // The banner was asked for before it was loaded, so it appears now.
            if (isBannerShown) provider_->SetBannerVisible(true);
            break;
    }
}

// No retry follows: the next show attempt asks again.
void AdController::OnLoadFailed(AdKind kind, std::string_view reason) {
    // The count runs until a load succeeds or ManualResetTryLoadCount clears it: after two
    // failures and a success, the next failure logs 1 in a row.
    int* count = nullptr;
    switch (kind) {
        case AdKind::Rewarded:
            isRewardedAdsLoaded = isRewardedAdLoading = false;
            count = &tryLoadVideoCount;
            break;
        case AdKind::Interstitial:
            isInterstitialAdLoaded = isInterstitialAdLoading = false;
            count = &tryLoadInterstitialCount;
            break;
        case AdKind::Banner:
            isBannerAdLoaded = isBannerAdLoading = false;
            count = &tryLoadBannerCount;
            break;
    }
    ++*count;
    spdlog::info("Adverts: the {} failed to load ({} in a row): {}", KindName(kind), *count,
                 reason);
}

void AdController::ShowRewardedVideoAd(ShowCallback callback) {
    isAdRewarded = false;
    Show(AdKind::Rewarded, std::move(callback));
}

void AdController::ShowInterstitialAd(ShowCallback callback) {
    // An interstitial that is switched off answers Failed without starting a load, unlike one that
    // is merely not loaded.
    if (!useInterstital) {
        if (callback) callback(ShowResult::Failed);
        return;
    }
    Show(AdKind::Interstitial, std::move(callback));
}

void AdController::Show(AdKind kind, ShowCallback callback) {
    const bool loaded = kind == AdKind::Rewarded ? isRewardedAdsLoaded : isInterstitialAdLoaded;
    // One advert at a time: a second caller is not left waiting on the first one's advert.
    if (!loaded || showing_ || !provider_) {
        // This caller gets Failed even when the load succeeds at once; the advert is there for the
        // next attempt.
        if (!showing_) Request(kind);
        if (callback) callback(ShowResult::Failed);
        return;
    }
    (kind == AdKind::Rewarded ? rewardedAdsCallback : interstitialAdsCallback) =
        std::move(callback);
    (kind == AdKind::Rewarded ? isRewardedAdsLoaded : isInterstitialAdLoaded) = false;
    // All of this comes before the provider's Show, which may close the advert before it returns.
    // OnClosed ignores a kind that is not in showing_, so a pause set later would not be released
    // by that close.
    showing_ = kind;
    SetMuted(true);
    framework::TimeScale::Request(framework::TimeScaleReason::VideoBreak, 0);
    provider_->Show(kind);
}

void AdController::OnClosed(AdKind kind) {
    // A close that matches no open break changes nothing.
    if (showing_ != kind) return;
    // An interstitial counts as finished even when it was skipped; a rewarded video needs the
    // earlier rewarded report. This is read before EndBreak, which clears isAdRewarded.
    const bool finished = kind == AdKind::Interstitial || isAdRewarded;
    EndBreak(finished ? ShowResult::Finished : ShowResult::Skipped);
    Request(kind);
}

void AdController::EndBreak(ShowResult result) {
    // Needs showing_ to hold a kind; both callers test that first. The state is cleared and the
    // clock and sound are back before the callback runs, so it may ask for another advert. The
    // exchange empties the slot beforehand, so a callback stored during the answer is not wiped.
    const AdKind kind = *showing_;
    showing_.reset();
    isAdRewarded = false;
    framework::TimeScale::Release(framework::TimeScaleReason::VideoBreak);
    SetMuted(false);
    ShowCallback callback =
        std::exchange(kind == AdKind::Rewarded ? rewardedAdsCallback : interstitialAdsCallback, {});
    if (callback) callback(result);
}

void AdController::OnDestroy() {
    // Going away mid-break (the end of the run): the game never stays frozen or muted.
    if (showing_) EndBreak(ShowResult::Skipped);
    // Empty events cut the link, so later reports from the provider go nowhere.
    if (provider_) provider_->Attach({});
}

void AdController::SetUseInterstitial(bool use) {
    useInterstital = use;
    if (use) Preload();
}

// Switching off also clears the wish to see a banner, so after switching on again it stays hidden
// until ShowBanerAd is called.
void AdController::SetUseBanner(bool use) {
    useBanner = use;
    if (use)
        Preload();
    else
        DestoryBanner();
}

void AdController::ApplySettings(const engine::PrefsStore& store) {
    // Only a stored 1 switches a kind on: a missing key reads as 0, and any other number counts as
    // off.
    SetUseInterstitial(store.GetInt(kInterstitialsKey, 0) == 1);
    SetUseBanner(store.GetInt(kBannersKey, 0) == 1);
}

void AdController::ShowBanerAd() {
    if (!useBanner) return;
    // The wish is kept even when no banner is ready, and OnLoaded then shows the banner once it
    // arrives.
    isBannerShown = true;
    if (isBannerAdLoaded)
        provider_->SetBannerVisible(true);
    else if (!isBannerAdLoading)
        RequestBanner();
}

void AdController::HideBannerAd() {
    // The loaded flag stays, so showing the banner again needs no new load.
    isBannerShown = false;
    if (provider_) provider_->SetBannerVisible(false);
}

void AdController::DestoryBanner() {
    HideBannerAd();
    isBannerAdLoaded = isBannerAdLoading = false;
}

void AdController::ManualResetTryLoadCount() {
    tryLoadVideoCount = tryLoadInterstitialCount = tryLoadBannerCount = 0;
}

namespace AdUtils {

void ShowRewardedAds(ShowCallback callback) {
    if (AdController* ads = AdController::Instance())
        ads->ShowRewardedVideoAd(std::move(callback));
    else if (callback)
        callback(ShowResult::Failed);
}

void ShowVideoAds() {
    // An empty callback is fine: each place that answers tests it first.
    ShowRewardedAds({});
}

void ShowInterstitialAds() {
    if (AdController* ads = AdController::Instance()) ads->ShowInterstitialAd({});
}

}  // namespace AdUtils

}  // namespace online
