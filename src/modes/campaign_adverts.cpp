/*
 * Keeps one replaceable hook per advert kind and runs both through Show, which holds game time at
 * 0 until the hook reports.
 */
#include "modes/campaign_adverts.h"

#include "framework/time_scale.h"

namespace CampaignAdverts {

namespace {
ShowHook& RewardedVideo() {
    static ShowHook hook;
    return hook;
}
ShowHook& Interstitial() {
    static ShowHook hook;
    return hook;
}
// The game stands still behind a video, whatever else opens or closes meanwhile.
void Show(const ShowHook& hook, std::function<void(bool)> onResult) {
    if (!hook) {
        // Without a hook the caller still gets an answer, at once and with game time untouched.
        if (onResult) onResult(false);
        return;
    }
    framework::TimeScale::Request(framework::TimeScaleReason::VideoBreak, 0);
    hook([onResult = std::move(onResult)](bool finished) {
        // A hook must report even when the advert fails, since this request ends nowhere else. It
        // ends before onResult, so the caller's code runs without it.
        framework::TimeScale::Release(framework::TimeScaleReason::VideoBreak);
        if (onResult) onResult(finished);
    });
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
