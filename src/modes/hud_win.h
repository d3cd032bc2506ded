#pragma once

#include <vector>

#include "data/reward_cell.h"
#include "data/reward_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/campaign_hud_panel.h"

// The won-stage panel: the stars of the difficulty, the rewards granted, an optional video
// that grants them a second time, and the way on.
class HudWin : public CampaignHudPanel {
  public:
    static constexpr int kWatchAdsChancePercent = 40;
    static constexpr float kDelayRewardSeconds = 0.1f;

    engine::Ref<engine::ui::Button> btnNextStage, btnWatchAds;
    engine::Ref<engine::GameObject> buttons;                       // the navigation row
    std::vector<engine::Ref<engine::GameObject>> difficultyIcons;  // in Difficulty order
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<RewardCell> rewardCells;
    RewardList winRewards;

    static HudWin& Build(engine::Scene& scene, engine::Transform& parent);

    void Open(const RewardList& rewards);
    // Shows `winRewards` in the cells (again, after a grant rewrote an entry).
    void ShowRewards();
    void NextStage();
    void WatchAdsX2Reward();

    int StarsShown() const;

  private:
    void DelayReward();
};
