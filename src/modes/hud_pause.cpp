/*
 * Shows the pause panel and stops the game, through the mode controller when there is one and
 * through a time-scale request otherwise. Resume undoes both and notes the frame, which
 * ResumedThisFrame compares with the current one. Leaving and retrying a campaign stage first
 * release the time scale, then show an advert and act when it closes.
 */
#include "modes/hud_pause.h"

#include "data/game_data.h"
#include "data/profile/quit_game.h"
#include "engine/core/game_object.h"
#include "engine/text/case.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/ui/ui_module.h"
#include "framework/component_actions.h"
#include "framework/event_dispatcher.h"
#include "framework/message_box.h"
#include "framework/time_scale.h"
#include "modes/campaign_adverts.h"
#include "modes/game_controller.h"
#include "modes/ui_controller.h"

namespace {

using framework::SetActive;

bool IsCampaign() {
    return GameData::mode == GameMode::Campaign;
}

}  // namespace

bool HudPause::IsOpen() const {
    const engine::GameObject* p = popupPause.Get();
    return p && p->ActiveSelf();
}

void HudPause::Open() {
    SetActive(popupPause, true);
    SetActive(popupPauseCampaign, IsCampaign());
    SetActive(popupPauseSurvival, !IsCampaign());
    if (IsCampaign())
        if (engine::ui::Text* title = stageNameId.Get()) {
            // A difficulty value without a name gives an empty string, so the title then ends
            // after the dash.
            const auto difficulty = engine::EnumName(GameData::currentStage.difficulty);
            title->SetText(engine::Format("STAGE {0} - {1}", GameData::currentStage.id,
                                          engine::ToUpperInvariant(difficulty.value_or(""))));
        }
    Pause();
    // Selected last, when the panel holding the button is already active.
    if (auto* ui = engine::ui::UiModule::Find(); ui && buttonResume) ui->Select(buttonResume.Get());
}

// Resume has the same two branches and must keep matching these, or a pause made one way would not
// be lifted.
void HudPause::Pause() {
    if (BaseModeController* mode = GameController::Instance()->modeController())
        mode->PauseGame();
    else
        framework::TimeScale::Request(framework::TimeScaleReason::Pause, 0);
}

void HudPause::Resume() {
    if (BaseModeController* mode = GameController::Instance()->modeController())
        mode->ResumeGame();
    else
        framework::TimeScale::Release(framework::TimeScaleReason::Pause);
    SetActive(popupPause, false);
    resumedFrame_ = engine::Time::frameCount();
}

// The stored frame starts at UINT64_MAX, so this is false until the first Resume.
bool HudPause::ResumedThisFrame() const {
    return resumedFrame_ == engine::Time::frameCount();
}

// Drops the advert's result flag, so callers continue in the same way whether or not one was
// shown.
void HudPause::ShowInterstitial(std::function<void()> onClosed) {
    CampaignAdverts::ShowInterstitial([onClosed = std::move(onClosed)](bool) { onClosed(); });
}

void HudPause::Leave() {
    if (!IsCampaign()) {
        // The survival mode keeps the run's score for the week, then opens the menu itself.
        framework::PostEvent<framework::EventID::QuitSurvivalSession>();
        return;
    }
    // Clears every request and not just the one for pausing, so no slow motion is carried out of
    // the stage either.
    framework::TimeScale::ReleaseAll();
    ShowInterstitial([] {
        // Looked up when the advert closes rather than captured before it, since the controller
        // may be gone by then.
        if (UIController* ui = UIController::TryInstance()) ui->BackToMainMenu();
    });
}

void HudPause::Retry() {
    if (!IsCampaign()) return;
    framework::TimeScale::ReleaseAll();
    ShowInterstitial([] {
        if (UIController* ui = UIController::TryInstance()) ui->Retry();
    });
}

// Does nothing when there is no message box, so the game is not quit without the question.
void HudPause::AskQuit() {
    if (framework::MessageBox* box = framework::MessageBox::Current())
        box->Show("Do you want to leave the game? This stage's run will be lost.", "Quit",
                  framework::PopupType::YesNo, [] { QuitGame(); });
}
