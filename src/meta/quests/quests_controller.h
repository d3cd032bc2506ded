#pragma once

#include <functional>
#include <vector>

#include "data/reward_cell.h"
#include "engine/core/component.h"
#include "engine/ui/badge.h"
#include "engine/ui/button.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "meta/quests/quest_rows.h"

class HudDailyQuest;
class HudAchievement;

// What every quest row shows: title, description, progress bar with its numbers, the rewards,
// and either the claim button (target reached), the bar (not yet) or the done label.
struct QuestRowView {
    static constexpr float kHeight = 150;
    static constexpr int kRewardCells = 3;

    engine::Ref<engine::ui::Text> title, description, progressText, doneLabel;
    engine::Ref<engine::ui::ProgressBar> bar;
    engine::Ref<engine::GameObject> barRoot;
    engine::Ref<engine::ui::Button> claim;
    std::vector<RewardCell> rewards;

    // Builds the row on the cell object of `owner`.
    static QuestRowView Build(engine::Scene& scene, engine::Component& owner,
                              std::function<void()> onClaim);
    void Show(const std::string& title, const std::string& description, int32_t progress,
              int32_t target, const RewardList& rewards, bool done) const;
};

// A daily quest row. Claiming checks the row is due, marks row and record claimed, writes the
// records, then tells the list (which pays).
class CellViewDailyQuest : public engine::Component {
  public:
    void Load(const CellViewDailyQuestData& data);
    void ClaimReward();
    const CellViewDailyQuestData& Data() const { return data_; }
    QuestRowView view;

  private:
    CellViewDailyQuestData data_;
};

class CellViewAchievement : public engine::Component {
  public:
    void Load(const CellViewAchievementData& data);
    // Pays the open milestone once it is due: the claim is counted and written first.
    void ClaimReward();
    const CellViewAchievementData& Data() const { return data_; }
    QuestRowView view;

  private:
    CellViewAchievementData data_;
};

// The daily quest list: one row per record of today.
class HudDailyQuest : public engine::Component, public engine::ui::ListDataSource {
  public:
    void Rebuild();
    // After a claim: completes the day when every other quest is claimed, then pays.
    void OnClaimReward(const CellViewDailyQuestData& row);
    int CalculateNotification() const;
    const std::vector<CellViewDailyQuestData>& Rows() const { return rows_; }
    engine::ui::RecyclingList* List() const { return list_.Get(); }

    int GetNumberOfCells() override { return static_cast<int>(rows_.size()); }
    float GetCellViewSize(int) override { return QuestRowView::kHeight; }
    engine::GameObject& CreateCellView(engine::Transform& parent) override;
    void BindCellView(engine::GameObject& cell, int index) override;

    void Start() override;
    void Update() override;

    engine::Ref<engine::ui::RecyclingList> list_;
    std::function<void()> onChanged;

  private:
    std::vector<CellViewDailyQuestData> rows_;
    bool rebuildPending_ = false;
};

// The achievement list, sorted each time it is shown.
class HudAchievement : public engine::Component, public engine::ui::ListDataSource {
  public:
    void Rebuild();
    // After a claim: the row moves on to its next milestone in place.
    void OnClaimReward(const CellViewAchievementData& row);
    int CalculateNotification() const;
    const std::vector<CellViewAchievementData>& Rows() const { return rows_; }
    engine::ui::RecyclingList* List() const { return list_.Get(); }

    int GetNumberOfCells() override { return static_cast<int>(rows_.size()); }
    float GetCellViewSize(int) override { return QuestRowView::kHeight; }
    engine::GameObject& CreateCellView(engine::Transform& parent) override;
    void BindCellView(engine::GameObject& cell, int index) override;

    void Start() override;

    engine::Ref<engine::ui::RecyclingList> list_;
    std::function<void()> onChanged;

  private:
    std::vector<CellViewAchievementData> rows_;
};

// A tab of the quest screen with its badge.
class QuestTab : public engine::Component {
  public:
    void SetSelected(bool selected);
    void SetCount(int count);
    int Count() const { return badge_ ? badge_->Count() : 0; }
    bool IsSelected() const { return selected_; }

    engine::Ref<engine::ui::Button> button_;
    engine::Ref<engine::ui::Badge> badge_;
    engine::Ref<engine::ui::Image> background_;

  private:
    bool selected_ = false;
};

// The quest screen: the daily quest and achievement tabs over their lists. A self-contained
// panel: the menu mounts it with Build, opens it with Show and reads its badge count with
// CheckNotification.
class QuestsController : public engine::Component {
  public:
    static QuestsController& Build(engine::Scene& scene, engine::Transform& parent);

    // Claimable daily quests plus claimable achievements.
    static int CheckNotification();

    void Show();
    void Hide();
    bool IsShown() const;
    void SwitchDailyQuest();
    void SwitchAchievement();
    bool IsDailyTab() const { return dailyTab_ && dailyTab_->IsSelected(); }
    void RefreshBadges();

    HudDailyQuest& Daily() const { return *daily_.Get(); }
    HudAchievement& Achievements() const { return *achievements_.Get(); }
    QuestTab& DailyTab() const { return *dailyTab_.Get(); }
    QuestTab& AchievementTab() const { return *achievementTab_.Get(); }

    // Runs after every claim and when the screen closes (the menu refreshes its badge).
    std::function<void()> onNotificationChanged;
    // The back button and the back key.
    std::function<void()> onClose;

  private:
    engine::Ref<engine::GameObject> panel_, dailyPage_, achievementPage_;
    engine::Ref<HudDailyQuest> daily_;
    engine::Ref<HudAchievement> achievements_;
    engine::Ref<QuestTab> dailyTab_, achievementTab_;
};
