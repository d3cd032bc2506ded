#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"

// The boss bar, its icon, the boss warning banner and the boss information panel.
class HudBoss : public engine::Component {
  public:
    engine::Ref<engine::GameObject> warning;
    engine::Ref<engine::ui::Image> hpBoss;  // its parent is the bar
    engine::Ref<engine::ui::Image> iconBoss;
    engine::Ref<engine::GameObject> infoBossMegatron;
    std::vector<std::string> icons;  // pictures named by boss unit id

    // Listens for the information panel's request.
    void Init();
    void UpdateHP(float fraction);
    void SetIconBoss(int bossId);
    // Shows the warning banner (it hides itself after a while) and plays "sfx_warning".
    void WarningBoss();
    void HideWarning();
    void StartFightingBoss();
};
