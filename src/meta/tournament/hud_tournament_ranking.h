#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/game_enums.h"
#include "data/reward_cell.h"
#include "engine/core/component.h"
#include "engine/ui/badge.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "meta/tournament/tournament_records.h"
#include "online/tournament/tournament_answers.h"

// One row of the week's board: position (a medal label for the top three), rank icon and name,
// the player's name as plain text, the primary gun and the score.
class CellViewTournamentRank : public engine::Component {
  public:
    static constexpr float kTopHeight = 100, kRowHeight = 61;
    static constexpr int kTopRows = 4;

    static CellViewTournamentRank& Create(engine::Scene& scene, engine::Transform& parent);
    void Load(const CellViewTournamentRankData& data);
    const CellViewTournamentRankData& Data() const { return data_; }
    const engine::ui::Text& NameText() const { return *name_.Get(); }

  private:
    CellViewTournamentRankData data_;
    engine::Ref<engine::ui::Text> position_, label_, name_, rankName_, score_;
    engine::Ref<engine::ui::Image> rankIcon_, gun_;
};

// The reward of one rank: its picture, name, threshold and rewards, and CLAIM once the week's
// score reached it. Nothing happens while the reward is not available; a claim goes to the
// services, which pay each rank once a week: their answer sets and flushes the claim flag before
// the rewards they name are granted. Offline the claim waits, and nothing is lost.
class CellViewRankReward : public engine::Component {
  public:
    static constexpr int kRewardSlots = 4;
    static constexpr float kWidth = 164, kHeight = 400;

    static CellViewRankReward& Create(engine::Scene& scene, engine::Transform& parent,
                                      TournamentRank rank, engine::Vec2 position);
    void Load();
    bool IsAvailableClaim() const;
    void Claim();
    bool IsClaimed() const;
    TournamentRank rankType = TournamentRank::Ducky;

    engine::ui::Button* ClaimButton() const { return claim_.Get(); }
    bool IsAchievedShown() const;

  private:
    void MarkClaimed();
    void Pay(const std::vector<online::TournamentReward>& rewards);

    bool claiming_ = false;
    engine::Ref<engine::ui::Text> name_, threshold_;
    engine::Ref<engine::ui::Image> icon_;
    engine::Ref<engine::ui::Button> claim_;
    engine::Ref<engine::GameObject> labelAchieved_;
    std::vector<RewardCell> rewards_;
};

// The weekly tournament screen: the rank tab (the player's rank, progress and position, the
// entry with its price and daily limit, the week's board) and the reward tab (one cell per rank),
// the week's countdown and the claim badge. The board comes from the services; while they cannot
// be reached the screen says so, offers RETRY and keeps what it showed.
class HudTournamentRanking : public engine::Component, public engine::ui::ListDataSource {
  public:
    static constexpr int kDailyLimit = 5;
    static constexpr int kFreeEntriesPerDay = 2;
    static constexpr int kBoardRows = 100;
    static constexpr const char* kLimitText =
        "you have exceeded the number of times you can play tournament today.";
    static constexpr const char* kFetchFailed = "Fetching data failed";

    enum class BoardState { Idle, Loading, Shown, Offline };

    static HudTournamentRanking* instance() { return instance_.Get(); }
    static HudTournamentRanking& Build(engine::Scene& scene, engine::Transform& parent);

    // Shows the screen on the rank tab, starts the countdown, refreshes badge and entry, and
    // asks the services for the board.
    void Show();
    void Open(const std::vector<TournamentData>& entries);
    // Stops the countdown and hands the screen back (onClose: the menu hides its panel).
    void Close();
    // The week change: asks the services for the player's standing; only their answer moves
    // "week_last_login" on, resets the claim flags and claims the finished week.
    void CheckWeek();
    void CheckTimeRemaining();
    void CheckNotification();
    void FillInformation();
    void Challenge();
    void SwitchTabRank();
    void SwitchTabReward();
    void RefreshBoard();
    static int GetUnclaimRankRewards();

    int32_t priceChallenge = 0;
    BoardState State() const { return state_; }
    const std::vector<CellViewTournamentRankData>& Rows() const { return rows_; }
    engine::ui::RecyclingList* List() const { return list_.Get(); }
    const std::vector<engine::Ref<CellViewRankReward>>& RewardCells() const { return cells_; }
    bool IsRankTab() const;
    bool IsBadgeShown() const;
    std::string StatusText() const;
    std::string TimeText() const;
    std::string WeekText() const;
    std::string PriceText() const;
    std::string RankText() const;
    std::string ProgressText() const;
    engine::ui::Button* PlayButton() const { return play_.Get(); }
    engine::ui::Button* RetryButton() const { return retry_.Get(); }
    engine::ui::Button* RankTabButton() const { return rankTab_.Get(); }
    engine::ui::Button* RewardTabButton() const { return rewardTab_.Get(); }

    // Close(): the back button.
    std::function<void()> onClose;
    // After a claim (the menu refreshes its badge).
    std::function<void()> onNotificationChanged;

    int GetNumberOfCells() override { return static_cast<int>(rows_.size()); }
    float GetCellViewSize(int index) override;
    engine::GameObject& CreateCellView(engine::Transform& parent) override;
    void BindCellView(engine::GameObject& cell, int index) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowStatus(const std::string& text, bool retry);
    void ShowTime();

    static inline engine::Ref<HudTournamentRanking> instance_;
    engine::Ref<engine::GameObject> rankPage_, rewardPage_, ticketGroup_, gemGroup_, badge_;
    engine::Ref<engine::ui::Text> rankName_, progress_, position_, ticketText_, gemText_, status_,
        time_, week_, entries_;
    engine::Ref<engine::ui::Image> rankIcon_;
    engine::Ref<engine::ui::ProgressBar> bar_;
    engine::Ref<engine::ui::Button> play_, retry_, rankTab_, rewardTab_;
    engine::Ref<engine::ui::RecyclingList> list_;
    std::vector<engine::Ref<CellViewRankReward>> cells_;
    std::vector<CellViewTournamentRankData> rows_;
    BoardState state_ = BoardState::Idle;
    double secondsLeft_ = 0;
    float tick_ = 0;
    bool counting_ = false;
    bool checkingWeek_ = false;
};
