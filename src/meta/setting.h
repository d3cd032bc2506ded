#pragma once

#include <functional>
#include <string>

#include "build_settings.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

class AccountScreen;
class ControlsScreen;

// The settings screen: sound and music volume sliders bound to the profile and the sound
// manager, the controls screen (keys, gamepad buttons, aim mode), the version, reset progress, and
// backup / restore of the game data (offline in this build: each asks for confirmation and then
// says so). Developer builds add the MaxData test action.
class Setting : public engine::Component {
  public:
    static constexpr float kResetFadeSpeed = 1;  // 2 seconds through black

    // The eight records MaxData replaces, with the resources that hold a maxed player's texts.
    static constexpr const char* kMaxDataResources[] = {
        "JSON/TMP/max_campaign_progress", "JSON/TMP/max_campaign_reward_progress",
        "JSON/TMP/max_grenade_data",      "JSON/TMP/max_gun_data",
        "JSON/TMP/max_melee_weapon_data", "JSON/TMP/max_resources_data",
        "JSON/TMP/max_rambo_data",        "JSON/TMP/max_booster_data",
    };

    // `developer`: offer MaxData (a "MAX DATA" button); without it MaxData does nothing.
    static Setting& Create(engine::Scene& scene, engine::Transform& parent,
                           bool developer = build_settings::kDeveloper);

    // Sliders take the stored volumes.
    void Show();
    // Stores both volumes and flushes the store.
    void Hide();
    bool IsShown() const;

    // Asks first; on yes clears the store, rebuilds every record from its template and reopens
    // "Menu" through a fade.
    void AskResetProgress();
    void ResetProgress();
    void AskBackup();
    void AskRestore();
    // Test action, developer builds only: stage progress, star boxes, grenades, guns, melee
    // weapons, resources, characters and boosters become a maxed player's (the old-format
    // progress is emptied), the store is flushed and "Menu" reopens. All eight texts are read
    // and checked first: when one is missing or does not read, nothing changes. False when
    // nothing was done.
    bool MaxData();

    // Opens the controls screen over the settings.
    void ShowControls();
    ControlsScreen* controls() const { return controls_.Get(); }
    // Opens the account screen over the settings.
    void ShowAccount();
    AccountScreen* account() const { return account_.Get(); }

    engine::ui::Slider* sound() const { return sound_.Get(); }
    engine::ui::Slider* music() const { return music_.Get(); }
    // Breaks between stages (interstitials) and banners, both off by default.
    engine::ui::Toggle* breaks() const { return breaks_.Get(); }
    engine::ui::Toggle* banners() const { return banners_.Get(); }
    const std::string& VersionText() const;
    // The open question or notice ("" when none).
    const std::string& DialogText() const;
    // Answers the open question.
    void AnswerDialog(bool yes);

  private:
    void Ask(std::string text, std::function<void()> yes, std::function<void()> no,
             bool question = true);
    void ReopenMenu();
    void ShowMuted();

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Slider> sound_, music_;
    engine::Ref<engine::ui::Toggle> breaks_, banners_;
    engine::Ref<ControlsScreen> controls_;
    engine::Ref<AccountScreen> account_;
    engine::Ref<engine::ui::Text> textVersion_, mutedNote_;
    bool developer_ = false;
};
