#pragma once

#include "modes/campaign_hud_panel.h"

// The rules of survival, shown before the first wave; its start button begins the run.
class HudSurvivalGuide : public CampaignHudPanel {
  public:
    static HudSurvivalGuide& Build(engine::Scene& scene, engine::Transform& parent);

    engine::Ref<engine::ui::Button> btnStart;

    void Open();
    void Close();
    // Closes the rules, plays the mission start and posts StartFirstWave.
    void StartSurvival();
};
