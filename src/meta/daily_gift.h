#pragma once

#include <array>
#include <vector>

#include "data/reward_cell.h"
#include "data/reward_data.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The seven-day gift: one gift a day, day after day; after the seventh the week starts again and
// day 3 gives its later-weeks bundle instead of the first week's gun. The panel shows every
// day's gift, marks the days already taken, and offers COLLECT while today's gift is waiting.
class DailyGift : public engine::Component {
  public:
    static constexpr int kDays = 7;
    static constexpr const char* kSound = "sfx_get_reward";

    // The gift of a day (1–7); day 3 by the week. Empty outside 1–7.
    static RewardList Gift(int day, bool passFirstWeek);
    // The day whose gift is next (1–7), or 8 when the week's gifts are all taken.
    static int CurrentDay();
    static bool CanCollect();

    static constexpr const char* kPanelName = "Daily Gift";

    // Builds the hidden panel kPanelName under `parent`, whose object (always active) carries
    // the component. The menu opens it on a new day.
    static DailyGift& Mount(engine::Scene& scene, engine::Transform& parent);

    void Open();
    void Close();
    bool IsOpen() const;
    // Takes today's gift: marked and saved first, then granted and shown. Nothing when none is
    // waiting.
    void Collected();
    // What the panel shows for day `day` (1-based): its gift and whether it was taken.
    const RewardData& ShownGift(int day) const { return shown_[day - 1]; }
    bool IsMarkedCollected(int day) const;
    bool IsCollectShown() const;

  private:
    void Refresh();

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Button> collect_, close_;
    std::vector<RewardCell> cells_;
    std::vector<engine::Ref<engine::GameObject>> marks_, highlights_;
    std::array<RewardData, kDays> shown_{};
};
