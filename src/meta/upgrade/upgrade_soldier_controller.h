#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The character screen: the hero's name and level, hit points and speed at this level and at the
// last, and the coin price of the next level. Every purchase spends through the records, which
// save at once; a short purse changes nothing and says so in a toast.
class UpgradeSoldierController : public engine::Component {
  public:
    static constexpr const char* kUpgradeSound = "sfx_upgrade_success";

    // The screen, built under `parent` (a full-size menu panel).
    static UpgradeSoldierController& Build(engine::Scene& scene, engine::Transform& parent);

    int32_t SelectingRamboId = 0;  // the profile's character, read when the screen opens
    int32_t requireCoinUpgrade = 0;

    void OnEnable() override;

    void UpgradeRambo();
    void UpdateRamboInfomation();
    // The skill-point badge: shown while the character has points left to spend.
    void CheckNotification();

    // The screen's parts, for its host and its tests.
    engine::Ref<engine::ui::Text> textName, textLevel, textHp, textHpMax, textSpeed, textSpeedMax,
        textPrice;
    engine::Ref<engine::ui::Button> buttonUpgrade;
    engine::Ref<engine::GameObject> badgeSkillPoint, labelMaxLevel;
};
