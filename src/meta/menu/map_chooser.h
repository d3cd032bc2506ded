#pragma once

#include <string>
#include <vector>

#include "data/game_enums.h"
#include "data/menu_navigation.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/menu/campaign_box_reward.h"
#include "meta/menu/stage_button.h"

class StageInformation;

// The campaign map: one overview per map (its scenery and its stages along a path), the page
// dots, previous and next, the map's stars against its maximum, and the map's star boxes.
// Choosing a stage opens its sheet (StageInformation).
class MapChooser : public engine::Component {
  public:
    // Read once each time the map is shown, then reset (the win panel's "next stage" sets it).
    inline static WorldMapNavigation& navigation = MenuNavigation::worldMap;
    static constexpr int kBoxCount = 3;

    int currentMapIndex = 0;

    static MapChooser& Create(engine::Scene& scene, engine::Transform& panel);

    void Awake() override;
    void OnEnable() override;

    void UpdateWorldMapInformation();
    void NextMap();
    void PreviousMap();
    void LoadBoxRewardState();
    void OnClaimBoxReward(int index);

    StageInformation* Information() const { return information_.Get(); }
    StageButton* FindStage(const std::string& stageId) const;
    const std::vector<engine::Ref<CampaignBoxReward>>& Boxes() const { return boxes_; }
    int CurrentStars() const { return currentStars_; }
    int MaximumStars() const { return maximumStars_; }
    bool IsNextShown() const;
    bool IsPreviousShown() const;
    int ActivePageDot() const;
    bool IsOverviewShown(int mapIndex) const;

  private:
    struct Overview {
        engine::Ref<engine::GameObject> root;
        std::vector<engine::Ref<StageButton>> stages;
    };
    void LoadStages();
    void FocusStage();

    std::vector<Overview> overviews_;
    std::vector<engine::Ref<CampaignBoxReward>> boxes_;
    std::vector<engine::Ref<engine::ui::Image>> dots_;
    engine::Ref<engine::ui::Button> next_, previous_;
    engine::Ref<engine::ui::Text> stars_, mapName_;
    engine::Ref<engine::ui::RectTransform> starFill_;
    engine::Ref<StageInformation> information_;
    int currentStars_ = 0, maximumStars_ = 0;
    std::string openSheetFor_;
};
