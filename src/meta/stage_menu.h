#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

class Setting;

// The interim "Menu" scene: every campaign stage with its stars per difficulty, a difficulty
// choice, the settings and QUIT. Choosing a stage hands it to GamePlay through GameData; a stage
// that the stage check refuses is not entered: a notice says so.
class StageMenu : public engine::Component {
  public:
    // Why a stage cannot be played (one line each), or nothing; set by the application, as the
    // battlefield's parts lie above the menus.
    using StageCheck = std::function<std::vector<std::string>(std::string_view, engine::Scene&)>;

    static void Build(engine::Scene& scene);
    static void SetStageCheck(StageCheck check) { stageCheck_ = std::move(check); }

    void Start() override;
    void SelectDifficulty(Difficulty difficulty);
    void SelectStage(const std::string& stageId);
    void OpenSettings();
    // QUIT, or back with no panel open: asks first, then saves and ends the run.
    void AskQuit();
    // The notice of a refused stage.
    bool IsNoticeShown() const;
    std::string NoticeText() const;
    void CloseNotice();

    // The stage ids in table order, and the star line of one ("★☆☆": Normal, Hard, Crazy).
    const std::vector<std::string>& StageIds() const { return stageIds_; }
    static std::string StarText(const std::string& stageId);
    Setting* GetSetting() const;

  private:
    void ShowNotice(const std::string& text, const std::string& stageId);

    std::vector<std::string> stageIds_;
    Difficulty difficulty_ = Difficulty::Normal;
    engine::Ref<engine::ui::Text> difficultyLabel_;
    engine::Ref<engine::Component> setting_;
    std::string noticeText_;  // the refused stage's notice as the popup shows it
    static inline StageCheck stageCheck_;
};
