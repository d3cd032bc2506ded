/*
 * Moves a screen cover's alpha towards a target, one fade at a time, and builds scene changes on
 * that. StartFadeTo records a request, Update steps the alpha and then runs the stored callback,
 * and two-part fades start their second half from that callback. The loading-screen route leaves
 * the cover alone and hands the scene name to Loading.
 */
#include "framework/scene_fading.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "framework/loading.h"

namespace framework {

void SceneFading::OnFirstAwake() {
    auto* cover = gameObject().GetComponent<engine::ScreenCover>();
    if (!cover) cover = &gameObject().AddComponent<engine::ScreenCover>(engine::Color{0, 0, 0, 0});
    cover_ = engine::Ref<engine::ScreenCover>(cover);
}

engine::ScreenCover* SceneFading::Cover() const {
    return cover_.Get();
}

float SceneFading::Alpha() const {
    return Cover() ? Cover()->Alpha() : 0;
}

bool SceneFading::StartFadeTo(float target, float speed, bool resetAfterFinish, Action done) {
    // A speed of 0 would never arrive and a negative one would move away, so both are refused like
    // an overlapping request.
    if (isFading_ || speed <= 0) return false;
    isFading_ = true;
    target_ = target;
    speed_ = speed;
    resetAfterFinish_ = resetAfterFinish;
    done_ = std::move(done);
    return true;
}

void SceneFading::Update() {
    if (!isFading_) return;
    engine::ScreenCover* cover = Cover();
    if (!cover) return;
    const float step = speed_ * engine::Time::unscaledDeltaTime();
    const float a = cover->Alpha();
    // min and max stop on the target itself, which lets the exact comparison below succeed: 0.95
    // plus a step of 0.1 gives 1, not 1.05.
    cover->SetAlpha(a < target_ ? std::min(target_, a + step) : std::max(target_, a - step));
    if (cover->Alpha() != target_) return;
    // Cleared before the callback runs, because StartFadeTo refuses while it is set.
    isFading_ = false;
    if (resetAfterFinish_) cover->SetAlpha(0);
    // The callback may start the next fade.
    if (Action done = std::exchange(done_, {})) done();
}

void SceneFading::FadeAlphaTo(FadeAlpha alpha, float speed, bool resetAfterFinish) {
    StartFadeTo(static_cast<float>(alpha), speed, resetAfterFinish, {});
}

void SceneFading::FadePingPongBlackAlpha(float speed, Action atBlack, Action atEnd) {
    StartFadeTo(1, speed, false,
                [this, speed, atBlack = std::move(atBlack), atEnd = std::move(atEnd)]() mutable {
                    // atBlack must not start a fade of its own, or the return to transparent is
                    // refused and atEnd is dropped.
                    if (atBlack) atBlack();
                    StartFadeTo(0, speed, false, std::move(atEnd));
                });
}

void SceneFading::FadeOutAndLoadScene(const std::string& scene, bool useLoadingScreen,
                                      float speed) {
    if (useLoadingScreen) {
        // Show reads nextScene when it starts the load, so the name is set first.
        Loading::nextScene = scene;
        if (Loading* loading = Loading::Instance()) loading->Show();
        return;
    }
    // The name is captured by copy because the callback runs in a later Update, after the caller's
    // string may be gone.
    FadePingPongBlackAlpha(speed, [scene] { engine::Engine::Current().Scenes().LoadScene(scene); });
}

void OpenSceneThroughLoading(const std::string& scene) {
    if (SceneFading* fading = SceneFading::Instance()) {
        fading->FadeOutAndLoadScene(scene, true);
        return;
    }
    engine::Engine::Current().Scenes().LoadScene(scene);
}

void SceneFading::ToBlack(Action first, Action second, float speed) {
    if (isFading_) return;
    if (engine::ScreenCover* cover = Cover()) cover->SetAlpha(1);
    if (first) first();
    StartFadeTo(0, speed, false, std::move(second));
}

void SceneFading::ResetAlpha() {
    if (engine::ScreenCover* cover = Cover()) cover->SetAlpha(0);
}

}  // namespace framework
