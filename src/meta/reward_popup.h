#pragma once

#include <deque>
#include <string>
#include <vector>

#include "data/reward_cell.h"
#include "data/reward_data.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The shared reward popup: a title (colour tags allowed) over the rewards just granted, and OK.
// One for the whole run, on its own canvas above every screen but the loading screen. Opening
// plays "sfx_get_reward" and puts keyboard and gamepad on OK; OK or the back key closes it. A
// popup asked for while one is shown waits for it to close.
class RewardPopup : public engine::Component {
  public:
    static constexpr int kSortOrder = 90;
    static constexpr int kCellCount = 6;
    static constexpr const char* kSound = "sfx_get_reward";

    // The popup made by Create; null while none exists.
    static RewardPopup* Instance() { return instance_.Get(); }
    // Builds the (hidden) popup on a canvas of its own that survives scene changes.
    static RewardPopup& Create(engine::Scene& scene);

    void Show(const RewardList& rewards, std::string text);
    void Close();
    bool IsShown() const;
    const std::string& TitleText() const;
    // The rewards in the cells, in order (more than kCellCount are summed by kind to fit).
    const RewardList& Shown() const { return shown_; }
    size_t Waiting() const { return waiting_.size(); }

    void Awake() override;

  private:
    struct Pending {
        RewardList rewards;
        std::string text;
    };
    void Present(const Pending& popup);

    static inline engine::Ref<RewardPopup> instance_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Text> title_;
    engine::Ref<engine::ui::Button> ok_;
    std::vector<RewardCell> cells_;
    RewardList shown_;
    std::deque<Pending> waiting_;
};
