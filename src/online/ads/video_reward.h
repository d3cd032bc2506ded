#pragma once

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace online {

// The menus' rewarded coins and tickets: a video for `value` coins or tournament tickets, paid
// 0.1 s (real time) after the video finished, with a toast. In developer builds the "q" key
// grants one ticket while it exists.
class VideoReward : public engine::Component {
  public:
    static constexpr float kDelayRewardSeconds = 0.1f;

    void ShowCoinsVideo(int value);
    void ShowTicketVideo(int value);

    int coinsReward = 0;
    int ticketsReward = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowVideo();
    engine::Routine DelayReward();

    int keyListener_ = -1;
};

}  // namespace online
