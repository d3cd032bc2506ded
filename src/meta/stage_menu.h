#pragma once

#include <string>
#include <vector>

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "framework/confirm_dialog.h"

class Setting;

// The interim "Menu" scene: every campaign stage with its stars per difficulty, a difficulty
// choice, the settings and QUIT. Choosing a stage hands it to GamePlay through GameData.
class StageMenu : public engine::Component {
  public:
    static void Build(engine::Scene& scene);

    void Start() override;
    void SelectDifficulty(Difficulty difficulty);
    void SelectStage(const std::string& stageId);
    void OpenSettings();
    // QUIT, or back with no panel open: asks first, then saves and ends the run.
    void AskQuit();

    // The stage ids in table order, and the star line of one ("★☆☆": Normal, Hard, Crazy).
    const std::vector<std::string>& StageIds() const { return stageIds_; }
    static std::string StarText(const std::string& stageId);
    Setting* GetSetting() const;

  private:
    std::vector<std::string> stageIds_;
    Difficulty difficulty_ = Difficulty::Normal;
    engine::Ref<engine::ui::Text> difficultyLabel_;
    engine::Ref<engine::Component> setting_;
    engine::Ref<framework::ConfirmDialog> quitDialog_;
};
