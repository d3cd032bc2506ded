/*
 * Pays coins or tournament tickets once a rewarded video has been watched to its end. The two
 * public Show methods set one amount and zero the other, ShowVideo waits for the ad's result, and
 * DelayReward pays the positive amount and clears both. The two public fields are all that links
 * these steps, so they must stay untouched from the request to the payout.
 */
#include "online/ads/video_reward.h"

#include <string>

#include "build_settings.h"
#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/platform/window_module.h"
#include "framework/message_box.h"
#include "online/ads/ad_controller.h"

namespace online {

void VideoReward::ShowCoinsVideo(int value) {
    coinsReward = value;
    ticketsReward = 0;
    ShowVideo();
}

void VideoReward::ShowTicketVideo(int value) {
    ticketsReward = value;
    coinsReward = 0;
    ShowVideo();
}

void VideoReward::ShowVideo() {
    engine::Ref<VideoReward> self(this);
    AdUtils::ShowRewardedAds([self](ShowResult result) {
        // The ad can end after this component is gone; its result is then ignored.
        if (!self) return;
        if (result == ShowResult::Finished && self->IsActiveAndEnabled())
            self->StartRoutine(self->DelayReward());
        else
            self->coinsReward = self->ticketsReward = 0;
    });
}

engine::Routine VideoReward::DelayReward() {
    co_await engine::WaitRealtime(kDelayRewardSeconds);
    auto* resources = GameData::playerResources ? &*GameData::playerResources : nullptr;
    auto* box = framework::MessageBox::Current();
    // Without player resources nothing is paid, yet the amounts are still cleared below.
    if (resources && coinsReward > 0) {
        resources->ReceiveCoin(coinsReward);
        if (box) box->ShowToastMessage(std::to_string(coinsReward) + " Coins of Reward");
    } else if (resources && ticketsReward > 0) {
        resources->ReceiveTournamentTicket(ticketsReward);
        if (box) box->ShowToastMessage(std::to_string(ticketsReward) + " Tickets of Reward");
    }
    coinsReward = ticketsReward = 0;
}

void VideoReward::OnEnable() {
    if (!build_settings::kDeveloper) return;
    auto* window = engine::Engine::Current().GetModule<engine::WindowModule>();
    if (!window) return;
    // Key repeats are filtered out, so holding the key down grants one ticket, not a stream.
    keyListener_ = window->AddEventListener([](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_q &&
            GameData::playerResources)
            GameData::playerResources->ReceiveTournamentTicket(1);
    });
}

void VideoReward::OnDisable() {
    // -1 means no listener was added, as in a non-developer build.
    if (keyListener_ < 0) return;
    if (auto* window = engine::Engine::Current().GetModule<engine::WindowModule>())
        window->RemoveEventListener(keyListener_);
    keyListener_ = -1;
}

}  // namespace online
