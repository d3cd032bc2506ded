#pragma once

#include <functional>

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

// The pause panel: stage title in campaign, resume, leave, retry and quit. Keyboard and gamepad
// players land on `buttonResume` when it opens; the back key (Escape, B) resumes.
class HudPause : public engine::Component {
  public:
    engine::Ref<engine::GameObject> popupPause, popupPauseCampaign, popupPauseSurvival;
    engine::Ref<engine::ui::Text> stageNameId;
    engine::Ref<engine::ui::Selectable> buttonResume;

    void Open();
    void Pause();
    void Resume();
    void Leave();
    // Campaign only: nothing in survival.
    void Retry();
    // Asks first; then the profile is saved and the game ends (the stage's run is lost).
    void AskQuit();
    bool IsOpen() const;
    // Resumed during this frame: the key that closed the panel must not open it again.
    bool ResumedThisFrame() const;

  private:
    // A full-screen advert, if any; `onClosed` runs when it is gone, whatever the result.
    static void ShowInterstitial(std::function<void()> onClosed);
    uint64_t resumedFrame_ = UINT64_MAX;
};
