#pragma once

#include "data/game_enums.h"
#include "modes/campaign_hud_panel.h"

// The lost-stage panel: retry, the stage list, home, and the upgrade shortcuts the tutorial
// points the player to after a defeat.
class HudLose : public CampaignHudPanel {
  public:
    static HudLose& Build(engine::Scene& scene, engine::Transform& parent);

    void Open();
    void GoUpgradeWeapon();
    void GoUpgradeSoldier();
    void GoUpgradeSkill();

  private:
    // Marks the recommendation done once its upgrade tutorial is; true while it still applies.
    static bool RecommendationPending(TutorialType recommendation, TutorialType upgrade);
};
