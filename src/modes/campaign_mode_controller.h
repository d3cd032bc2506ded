#pragma once

#include <string>

#include "data/reward_data.h"
#include "engine/routine/routine.h"
#include "modes/base_mode_controller.h"

class HudWin;
class HudLose;

// How the stage being played has ended so far.
enum class StageOutcome { Playing, Won, Lost };

// The campaign mode of the "GamePlay" scene: builds the stage, brings the hero in, runs the
// play clock, counts the stage's coins and combo bonuses, and at the end shows the result
// panel, grants the rewards and records the progress.
class CampaignModeController : public BaseModeController {
  public:
    static constexpr const char* kTypeName = "CampaignModeController";
    static constexpr float kMusicFadeStepSeconds = 0.2f;
    static constexpr float kMusicFadeStep = 0.2f;

    int highestComboKill = 0;
    int coinCollected = 0;
    int coinBonusComboKill = 0;
    int coinTotal = 0;

    bool IsAllowSpawnSideEnemy() const { return isAllowSpawnSideEnemy_; }
    void SetIsAllowSpawnSideEnemy(bool allow) { isAllowSpawnSideEnemy_ = allow; }

    void InitMode() override;
    void StartGame() override;
    void EndGame(bool isWin) override;

    void OnSelectBoosterDone();
    void OnFinishStage();
    // A coin pick-up worth `value` (its integer part counts).
    void OnCoinPickedUp(float value);
    void OnComboKill(int count);
    void OnBonusCoinCollected(float percent);

    StageOutcome Outcome() const { return outcome_; }
    // The rewards of a won stage as granted (an owned gun shows as the gems paid instead).
    const RewardList& GrantedRewards() const { return grantedRewards_; }

  private:
    void RegisterListeners();
    engine::Routine PlayClock();
    engine::Routine ChangeMusic(bool isWin);
    void SetProgressDailyQuest();
    void ShowInterstitialAfterStage();
    static HudWin* FindHudWin();
    static HudLose* FindHudLose();

    RewardList grantedRewards_;
    StageOutcome outcome_ = StageOutcome::Playing;
    bool isAllowSpawnSideEnemy_ = false;
    bool listening_ = false;
    engine::RoutineHandle clock_;
};
