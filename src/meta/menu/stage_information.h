#pragma once

#include <string>
#include <vector>

#include "data/game_enums.h"
#include "data/reward_cell.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/menu/button_select_difficulty.h"

// The stage sheet over the campaign map: "STAGE {0}", the three difficulties (locked above the
// highest playable one, ticked when completed), the stage's stars, the rewards of the chosen
// difficulty (first-time rewards until it is completed, then the regular ones), its stamina
// cost, and START. START is enabled while the difficulty is playable and the stamina suffices;
// it spends the stamina and loads "GamePlay".
class StageInformation : public engine::Component {
  public:
    static constexpr int kRewardCells = 4;

    std::string stageId;
    Difficulty selectingDifficulty = Difficulty::Normal;
    Difficulty highestPlayableDifficulty = Difficulty::Normal;

    static StageInformation& Create(engine::Scene& scene, engine::Transform& parent);

    void Awake() override;
    // Ignored for an empty id.
    void Open(const std::string& id);
    void Close();
    bool IsOpen() const;
    void SelectDifficulty(Difficulty difficulty);
    void SetInformation();
    // The start button: campaign mode, then StartMission.
    void Play();
    void StartMission();

    int StaminaCost() const;
    bool IsStartEnabled() const;
    int StarsShown() const;
    const ButtonSelectDifficulty* DifficultyButton(Difficulty d) const;
    const std::vector<RewardCell>& RewardCells() const { return rewardCells_; }
    std::string Title() const;

  private:
    // Why the start button cannot start now, for the player who presses it anyway.
    void ExplainDisabledStart();

    std::vector<engine::Ref<ButtonSelectDifficulty>> difficulties_;
    std::vector<engine::Ref<engine::GameObject>> stars_;
    std::vector<RewardCell> rewardCells_;
    engine::Ref<engine::ui::Text> title_, stamina_, rewardsTitle_;
    engine::Ref<engine::ui::Button> start_, startDisabled_;
    bool starting_ = false;  // START was pressed: the stage scene is on its way
};
