#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One stage on the world map: a medallion with the stage id, three stars and, on the stage the
// player is up to, a bobbing marker. A stage is locked until it is reached; a stage without a
// playable layout in this build is shown as coming soon and cannot be chosen.
class StageButton : public engine::Component {
  public:
    static constexpr const char* kUnlockedPicture = "Art/Menu/stage_unlocked";
    static constexpr const char* kLockedPicture = "Art/Menu/stage_locked";
    static constexpr const char* kSoonPicture = "Art/Menu/stage_soon";
    static constexpr float kSize = 92;

    std::string stageNameId;
    bool isLock = true;
    bool isOffered = true;  // the build has a layout for it

    static StageButton& Create(engine::Scene& scene, engine::Transform& parent,
                               const std::string& stageId, engine::Vec2 position);
    // State from the player's progress; `offered`: whether the stage can be played at all.
    void Load(bool offered);
    // Click sound; an unlocked, offered stage posts ClickStageOnWorldMap with its id.
    void SelectStage();

    bool IsFocusShown() const;
    int StarsLit() const;
    engine::ui::Button* GetButton() const { return button_.Get(); }

    void Update() override;

  private:
    engine::Ref<engine::ui::Button> button_;
    engine::Ref<engine::ui::Image> icon_;
    engine::Ref<engine::ui::Text> label_;
    std::vector<engine::Ref<engine::ui::Image>> stars_;
    engine::Ref<engine::GameObject> focus_;
    float bob_ = 0;
};
