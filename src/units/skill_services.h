#pragma once

#include "units/unit_services.h"

// The HUD's skill button as the skill tree and the hero drive it, without depending on the HUD.
// Without a provider the skills still work; nothing is shown.
class SkillHud : public ServiceSlot<SkillHud> {
  public:
    virtual ~SkillHud() = default;
    // The button shows the bound active skill's picture and becomes available.
    virtual void SetSkillIcon(int skillId) = 0;
    // No active skill is learnt: the button shows it has nothing to offer.
    virtual void ShowNoSkill() = 0;
    virtual void EnableSkill(bool isReady) = 0;
    // The recharge fill, 0 … 1 done.
    virtual void SetCooldownSkill(float fraction) = 0;
    // Whole seconds until the skill is ready again.
    virtual void SetTextCooldownSkill(float seconds) = 0;
};
