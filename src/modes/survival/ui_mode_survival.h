#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"

class BaseSupportItem;

// The survival part of the in-game HUD: the wave number, the score, the countdown notice, the
// wave-complete label and the support items (a heal, grenades, a bomb strike, a booster) with
// their prices, folded away behind a toggle button. The in-game HUD runs Init when a survival run
// opens.
class UIModeSurvival : public engine::Component {
  public:
    // The wave-complete label: how long it shows, and the camera shake it starts with.
    static constexpr float kCompleteSeconds = 1.6f;
    static constexpr float kShakeAmount = 1.5f, kShakeSeconds = 0.5f;

    engine::Ref<engine::ui::Text> textWave, textScore, textNotice;
    engine::Ref<engine::GameObject> labelWaveComplete;
    engine::Ref<engine::GameObject> groupSupportItems;
    std::vector<engine::Ref<BaseSupportItem>> supports;

    // Clears the texts, hides the notice and the support group, readies each support item.
    void Init();
    void SetTextWave(int wave);
    // The score with thousands separators.
    void SetScoreText(int score);
    void ShowNotice(const std::string& text);
    void HideNotice();
    // Shows the wave-complete label from its start: it shakes the camera and, once it has
    // shown, hides and posts LabelWaveAnimateComplete.
    void ShowComplete();
    void ToggleShowGroupSupport();
    // Developer action: ends the current wave at once (its kills score nothing).
    void NextWave();

    // Builds the HUD under `parent` (the in-game panel's survival node).
    static UIModeSurvival& Build(engine::Scene& scene, engine::Transform& parent);

  private:
    engine::Routine AnimateComplete();
    engine::RoutineHandle completeRoutine_;
};
