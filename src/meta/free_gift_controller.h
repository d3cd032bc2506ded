#pragma once

#include <string>
#include <vector>

#include "data/reward_cell.h"
#include "data/reward_data.h"
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class FreeGiftController;

// One free gift: the gift of the `times`-th video of the day. Taken, next (watchable, or after a
// countdown since the previous one), or later (locked until the ones before are taken).
class CellViewFreeGift : public engine::Component {
  public:
    enum class State { Achieved, Ready, CountingDown, Locked };

    static CellViewFreeGift& Create(engine::Scene& scene, engine::Transform& parent, int times,
                                    RewardList rewards, FreeGiftController& controller);

    void Init(int times, RewardList rewards);
    void UpdateState();
    void ViewAds();

    int times = 1;
    const RewardList& Rewards() const { return rewards_; }
    State GetState() const { return state_; }
    const std::string& CountdownText() const;
    engine::ui::Button* WatchButton() const { return watch_.Get(); }

  private:
    engine::Ref<FreeGiftController> controller_;
    std::vector<RewardCell> cells_;
    engine::Ref<engine::GameObject> labelAchieved_;
    engine::Ref<engine::ui::Button> watch_;
    engine::Ref<engine::ui::Text> countdown_;
    RewardList rewards_;
    State state_ = State::Locked;
};

// The free gifts: a gift for each rewarded video watched today (the static free-gift table gives
// how many and what), one at a time with a 60 s wait after each. The wait runs on real time and
// counts on while the panel is closed, but not past the end of the program. A gift is paid 0.1 s
// after its video finished, on real time, so the game's clock never holds it back.
class FreeGiftController : public engine::Component {
  public:
    static constexpr int kSecondsBetweenGifts = 60;
    static constexpr float kDelayRewardSeconds = 0.1f;

    static constexpr const char* kPanelName = "Free Gift";

    // Builds the hidden panel kPanelName under `parent`, whose object (always active) carries
    // the controller; its cells come from the static table.
    static FreeGiftController& Mount(engine::Scene& scene, engine::Transform& parent);

    // Gifts in the table; watched today.
    static int GiftCount();
    static int CountViewed();

    void Init();
    void Open();
    void Close();
    bool IsOpen() const;
    // Shows the badge (set by the menu on its button) while a gift of today is left.
    void CheckNotification();
    void SetBadge(engine::GameObject* badge);
    void UpdateState();
    void OnNewDay();
    // A cell's video ended: a finished one pays the gift, anything else lets the player try again.
    void OnVideoResult(int times, bool finished);

    const std::vector<engine::Ref<CellViewFreeGift>>& Cells() const { return cells_; }

    void Start() override;
    void OnDisable() override;

  private:
    engine::Routine Countdown();
    engine::Routine DelayReward(int times);
    void RememberClose();

    engine::Ref<engine::GameObject> panel_, badge_;
    engine::Ref<engine::GameObject> row_;  // the card the cells stand on
    std::vector<engine::Ref<CellViewFreeGift>> cells_;
    engine::RoutineHandle countdown_;
};
