#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The "Login" scene: loads every static table and player record while it is built, then shows
// the title screen. When a table is missing or unreadable it shows what failed instead.
class Login : public engine::Component {
  public:
    static constexpr float kIntroSeconds = 1.2f;
    static constexpr float kLogoFrameSeconds = 0.12f;
    static const std::vector<std::string>& LogoFrames();

    static void Build(engine::Scene& scene);
    // Whether the last build could not read the game's data (the process then exits non-zero).
    static bool StartupFailed() { return startupFailed_; }

    void Start() override;
    // The start button: the explosion sound, then "Menu" through the loading screen.
    void PlayAsGuest();
    // QUIT, or back on the title: asks first, then saves and ends the run.
    void AskQuit();
    bool IntroFinished() const { return introFinished_; }
    const std::string& VersionText() const;
    int LogoFrame() const { return logoFrame_; }

  private:
    engine::Routine Intro();
    engine::Routine CycleLogo();
    engine::Routine BlinkPrompt();
    void OnIntroEnd();

    engine::Ref<engine::ui::Text> version_, prompt_;
    engine::Ref<engine::SpriteRenderer> logo_, light_;
    engine::Ref<engine::GameObject> camera_, startButton_, buttons_;
    engine::Ref<engine::ui::Button> play_;
    bool introFinished_ = false;
    int logoFrame_ = 0;
    static inline bool startupFailed_ = false;
};
