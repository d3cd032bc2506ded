/*
 * Starts a run directly in a stage or in survival, and attaches the run's watchers when the play
 * scene loads. Start registers the entry scene, loads it and leaves a listener behind; Report
 * later looks for the recorder that the listener placed in the active scene. Failures come from
 * DirectStageEntry.
 */
#include "app/autoplay_session.h"

#include <cstdio>

#include "app/autoplay_bot.h"
#include "app/direct_stage_entry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "framework/static_value.h"

namespace app {

bool AutoplaySession::Start(engine::Engine& engine, const LaunchOptions& o) {
    // The difficulty is checked before anything is registered, for survival too, although only a
    // campaign stage uses the value.
    const auto difficulty = DirectStageEntry::ParseDifficulty(o.difficulty);
    if (!difficulty) {
        std::fprintf(stderr, "--difficulty: expected normal, hard or crazy\n");
        return false;
    }
    if (o.survival)
        DirectStageEntry::RegisterSurvival(engine, o.dataDir, o.botGear);
    else
        DirectStageEntry::Register(engine, o.dataDir, StageData{o.stage, *difficulty}, o.botGear);
    engine.Scenes().LoadScene(DirectStageEntry::kSceneName);
    if (!o.autoplay && o.reportFile.empty()) return true;
    const bool autoplay = o.autoplay;
    const BotControls::Route route =
        o.autoplayInput == "keyboard" ? BotControls::Route::Keyboard : BotControls::Route::Virtual;
    // Headless runs end once the stage is decided; a window stays for the person watching.
    const bool quit = o.headless;
    // The listener runs after Start has returned, so it captures copies rather than references to
    // locals. The name check passes over the entry scene and other loads.
    engine.Scenes().AddLoadedListener([autoplay, quit, route](engine::Scene& scene) {
        if (scene.Name() != framework::StaticValue::SCENE_GAME_PLAY) return;
        engine::GameObject& watcher = scene.CreateObject("Run Watcher");
        watcher.AddComponent<RunReportRecorder>().quitWhenDecided = quit;
        if (autoplay) watcher.AddComponent<AutoplayBot>(route);
    });
    return true;
}

std::optional<RunReport> AutoplaySession::Report(engine::Engine& engine, const LaunchOptions& o) {
    const auto* recorder = engine.ActiveScene().FindObjectOfType<RunReportRecorder>(true);
    // No recorder in the active scene gives no report, which the caller treats as a run that was
    // never entered.
    if (!recorder) return std::nullopt;
    return recorder->Snapshot(o.seed.value_or(0), o.difficulty);
}

bool AutoplaySession::Failed() {
    return DirectStageEntry::Failed();
}

int AutoplaySession::FailureExitCode() {
    return DirectStageEntry::FailureExitCode();
}

}  // namespace app
