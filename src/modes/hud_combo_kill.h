#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The combo counter: shows the combo, plays its clip and fades out; when it has faded the hero
// is told to reset its combo.
class HudComboKill : public engine::Component {
  public:
    static constexpr float kOddComboVolumeDb = -15;

    engine::Ref<engine::ui::Image> imageCombo;
    engine::Ref<engine::ui::Text> textComboKill;
    std::vector<std::string> sfxComboKills;  // entry k - 1 for a combo of k
    std::string comboKillMax;                // beyond the list
    float timeOutResetCombo = 2;

    // Listens for combos.
    void Init();
    void ShowCombo(int combo);

    // The clip and gain of a combo of k: entry k - 1, else comboKillMax; -15 dB when k is odd.
    std::pair<std::string, float> ClipFor(int combo) const;

  private:
    engine::Routine Fade();
    void SetOpacity(float alpha);

    engine::RoutineHandle fade_;
};
