#pragma once

#include "modes/campaign_hud_panel.h"
#include "modes/survival/survival_mode_controller.h"

// The end of a survival run: kills and points by class, the best combo, the time bonus, the
// total, the week's tournament score and the coins paid.
class HudSurvivalResult : public CampaignHudPanel {
  public:
    static HudSurvivalResult& Build(engine::Scene& scene, engine::Transform& parent);

    engine::Ref<engine::ui::Text> soldierKill, vehicleKill, bossKill, comboKill;
    engine::Ref<engine::ui::Text> soldierScore, vehicleScore, bossScore, comboKillScore;
    engine::Ref<engine::ui::Text> timeScore, totalScore, seasonScore, coinReward;
    engine::Ref<engine::ui::Button> btnMainMenu;

    // Fills the texts, pays the total in coins and shows the panel; a second call for the same
    // run changes nothing.
    void Open(const SurvivalResultData& result);
    void MainMenu();

  private:
    bool paid_ = false;
};
