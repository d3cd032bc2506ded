#pragma once

#include <functional>
#include <string>

#include "engine/core/persistent_singleton.h"
#include "engine/render/screen_cover.h"

namespace framework {

enum class FadeAlpha { Transparent = 0, Black = 1 };

// The full-screen cover used for scene changes: one for the whole run (a later duplicate destroys
// itself). Fades run on unscaled time, so they work while the game is paused; a request made while
// a fade runs is ignored, so a double tap never changes the scene twice.
class SceneFading : public engine::PersistentSingleton<SceneFading> {
  public:
    using Action = std::function<void()>;

    bool isFading() const { return isFading_; }
    float Alpha() const;

    // Speed is in alpha units per second: 2 fades in half a second. With resetAfterFinish the
    // cover is cleared at once when the target is reached.
    void FadeAlphaTo(FadeAlpha alpha, float speed, bool resetAfterFinish = false);
    // To black, then atBlack, back to transparent, then atEnd.
    void FadePingPongBlackAlpha(float speed, Action atBlack, Action atEnd = {});
    // Through the loading screen (the speed is then unused), or a ping-pong fade that opens the
    // scene while the cover is black.
    void FadeOutAndLoadScene(const std::string& scene, bool useLoadingScreen, float speed = 2);
    // Runs first at once under a black cover, then fades to transparent and runs second.
    void ToBlack(Action first, Action second, float speed = 2);
    void ResetAlpha();

    void Update() override;

  protected:
    void OnFirstAwake() override;

  private:
    bool StartFadeTo(float target, float speed, bool resetAfterFinish, Action done);
    engine::ScreenCover* Cover() const;

    bool isFading_ = false;
    float target_ = 0, speed_ = 0;
    bool resetAfterFinish_ = false;
    Action done_;
    engine::Ref<engine::ScreenCover> cover_;
};

// A scene change as the player sees it everywhere: through the loading screen. Without the
// run's fader (a bare test scene) the scene opens at once.
void OpenSceneThroughLoading(const std::string& scene);

}  // namespace framework
