#pragma once

#include <functional>

// The advertising the campaign's result panels offer, as hooks the advertising service sets
// while it exists. Without a service there is no video to watch: the panels hide their watch
// buttons, and a full-screen advert reports at once that none was shown.
namespace CampaignAdverts {

// Shows an advert and reports whether it was watched to the end. The game time stands still
// until the report.
using ShowHook = std::function<void(std::function<void(bool finished)> onResult)>;

void SetRewardedVideoHook(ShowHook hook);
void SetInterstitialHook(ShowHook hook);
bool HasRewardedVideo();
void ShowRewardedVideo(std::function<void(bool finished)> onResult);
void ShowInterstitial(std::function<void(bool finished)> onResult);

}  // namespace CampaignAdverts
