/*
 * Keeps one replaceable hook for each of two advert kinds and passes show requests on to it; with
 * no hook set, the caller hears false before the call returns.
 */
#include "modes/campaign_adverts.h"

namespace CampaignAdverts {

namespace {
// A local static is built on first use, so setting a hook does not depend on the initialization
// order of source files.
ShowHook& RewardedVideo() {
    static ShowHook hook;
    return hook;
}
ShowHook& Interstitial() {
    static ShowHook hook;
    return hook;
}
void Show(const ShowHook& hook, std::function<void(bool)> onResult) {
    if (hook)
        hook(std::move(onResult));
    else if (onResult)
        onResult(false);
}
}  // namespace

void SetRewardedVideoHook(ShowHook hook) {
    RewardedVideo() = std::move(hook);
}
void SetInterstitialHook(ShowHook hook) {
    Interstitial() = std::move(hook);
}
bool HasRewardedVideo() {
    return static_cast<bool>(RewardedVideo());
}
void ShowRewardedVideo(std::function<void(bool)> onResult) {
    Show(RewardedVideo(), std::move(onResult));
}
void ShowInterstitial(std::function<void(bool)> onResult) {
    Show(Interstitial(), std::move(onResult));
}

}  // namespace CampaignAdverts
