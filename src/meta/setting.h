#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// The settings screen: sound and music volume sliders bound to the profile and the sound
// manager, the version, reset progress, and backup / restore of the game data (offline in this
// build: each asks for confirmation and then says so).
class Setting : public engine::Component {
  public:
    static constexpr float kResetFadeSpeed = 1;  // 2 seconds through black

    static Setting& Create(engine::Scene& scene, engine::Transform& parent);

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

    engine::ui::Slider* sound() const { return sound_.Get(); }
    engine::ui::Slider* music() const { return music_.Get(); }
    const std::string& VersionText() const;
    // The open question or notice ("" when none).
    const std::string& DialogText() const;
    // Answers the open question.
    void AnswerDialog(bool yes);

  private:
    void Ask(std::string text, std::function<void()> yes, std::function<void()> no,
             bool question = true);

    engine::Ref<engine::GameObject> panel_, dialog_, noButton_;
    engine::Ref<engine::ui::Slider> sound_, music_;
    engine::Ref<engine::ui::Text> textVersion_, dialogTitle_, dialogText_, yesCaption_;
    std::function<void()> yes_, no_;
};
