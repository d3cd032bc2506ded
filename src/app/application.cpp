/*
 * Turns the command line into one run of the game and a process exit code. Options are checked and
 * the content root is found before the engine exists; then window, input and interface, audio and
 * art are added in turn, a scene is chosen, and a headless, screenshot or windowed loop runs. The
 * window pointer stays null in a headless run and later decides which loop is used. After a
 * headless or windowed loop, a failed stage entry or login sets the exit code ahead of the report.
 */
#include "app/application.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/autoplay_session.h"
#include "app/command_line.h"
#include "app/content_root.h"
#include "app/demo_scene.h"
#include "app/game_scenes.h"
#include "app/interface_wiring.h"
#include "app/rig_viewer.h"
#include "app/widget_demo_scene.h"
#include "build_settings.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/window_module.h"
#include "engine/render/art_library.h"
#include "engine/render/vector_rasterizer.h"
#include "engine/resources/resources.h"
#include "engine/storage/data_dir.h"
#include "meta/login.h"
#include "meta/start_scene.h"

namespace app {

namespace {

// The report of the stage played, when one was asked for.
int WriteReport(engine::Engine& engine, const LaunchOptions& o) {
    // No report requested counts as success, so the caller can return this result unconditionally
    // as the exit code.
    if (o.reportFile.empty()) return 0;
    const std::optional<RunReport> report = AutoplaySession::Report(engine, o);
    if (!report) {
        std::fprintf(stderr,
                     "--report: the stage or survival run was never entered; no report written\n");
        return 1;
    }
    if (!report->Write(o.reportFile)) {
        std::fprintf(stderr, "--report: cannot write %s\n", o.reportFile.c_str());
        return 1;
    }
    return 0;
}

// The window's icon is the title badge, drawn at start-up like the rest of the art.
void SetWindowIcon(engine::WindowModule& window) {
    constexpr int kIconSide = 64;
    // A file that is not found becomes a parse result with the error "absent", so the one warning
    // below covers both a missing and an unreadable drawing. The run goes on without an icon
    // either way.
    const auto file = engine::resources().Resolve("Art/Title/logo_0", engine::ResourceKind::Text);
    const engine::VectorParseResult art =
        file ? engine::LoadVectorDrawable(*file) : engine::VectorParseResult{{}, "absent"};
    if (!art.drawable) {
        spdlog::warn("window: no icon (Art/Title/logo_0: {})", art.error);
        return;
    }
    window.SetIcon(engine::RasterizeVectorDrawable(
        *art.drawable, engine::LayoutVectorDrawableSquare(*art.drawable, kIconSide)));
}

// A headless run never tries the SDL backend. With a window, a backend that throws while being
// constructed costs only the sound: the null backend takes its place.
std::unique_ptr<engine::AudioBackend> MakeAudioBackend(bool headless) {
    if (!headless) {
        try {
            return std::make_unique<engine::SdlAudioBackend>();
        } catch (const std::exception& e) {
            spdlog::warn("{}; continuing without sound", e.what());
        }
    }
    return std::make_unique<engine::NullAudioBackend>();
}

}  // namespace

int RunApplication(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        // A parse without options ends the run here. Exit code 0 means the text is the output that
        // was asked for, so it goes to stdout; with another code it is an error for stderr.
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const LaunchOptions& o = *parsed.options;
    engine::log::Configure(o.verbose);
    if (o.headless && !o.screenshotFile.empty()) {
        std::fputs("--screenshot needs a window: it cannot be combined with --headless\n", stderr);
        return 2;
    }
    const ContentLookup content =
        FindContentRoot(o.resources, CurrentProgram(), build_settings::kInstalledDataDir);
    if (!content.root) {
        std::fprintf(stderr, "brindle: %s\n", content.Problem().c_str());
        return 1;
    }
    const std::filesystem::path root = *content.root;
    spdlog::debug("content: {}", root.string());
    // The root has to be set before the window is made, because SetWindowIcon resolves its drawing
    // through these resources.
    engine::resources().SetRoot(root);

    // Without a seed the engine gets 0, but the clock choice further down asks whether a seed was
    // given at all: an explicit seed of 0 still selects fixed time.
    engine::Engine engine(engine::EngineConfig{o.headless, o.seed.value_or(0)});
    engine::WindowModule* window = nullptr;
    if (!o.headless) {
        engine::WindowSettings ws;
        ws.width = o.windowWidth;
        ws.height = o.windowHeight;
        ws.fullscreen = o.fullscreen;
        ws.fontDirs = {root / "Fonts"};
        try {
            window = &engine.AddModule<engine::WindowModule>(ws);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s (use --headless to run without a display)\n", e.what());
            return 1;
        }
        SetWindowIcon(*window);
    }
    // The keyboard bot's key events need an event pump when there is no window.
    WireInputAndInterface(engine, window, engine::ResolveDataDir(o.dataDir),
                          o.autoplay && o.autoplayInput == "keyboard");
    auto& audio = engine.AddModule<engine::AudioModule>(MakeAudioBackend(o.headless), root);
    audio.SetMasterMute(o.mute);
    engine.AddModule<engine::ArtLibrary>(root);

    // The first match wins: the rig viewer goes before either demo, and a demo before the game.
    // Only the last branch registers the game's scenes.
    if (o.rigViewer) {
        BuildRigViewerScene(engine.ActiveScene());
    } else if (o.demo == "widgets") {
        BuildWidgetDemoScene(engine.ActiveScene());
    } else if (o.demo == "showcase") {
        BuildDemoScene(engine.ActiveScene());
    } else {
        RegisterGameScenes(engine,
                           GameSceneOptions{o.dataDir, build_settings::kEuBuild, o.services});
        // With neither a stage nor survival requested, play begins at the start scene. Otherwise
        // the session loads the direct entry scene, and false from it, as for an unknown
        // difficulty, ends the run with 2 before any frame.
        if (o.stage.empty() && !o.survival)
            engine.Scenes().LoadScene(StartScene::kSceneName);
        else if (!AutoplaySession::Start(engine, o))
            return 2;
    }

    const engine::RunLimits limits{o.frames, o.maxSeconds};
    if (!window) {
        engine::RunHeadless(engine, limits);
    } else if (!o.screenshotFile.empty()) {
        // This path returns its own result: 0 when the screenshot succeeded, 1 when it did not.
        return engine::RunAndScreenshot(engine, *window, o.frames, o.screenshotFile) ? 0 : 1;
    } else {
        // A seeded run is meant to be repeatable: it keeps headless time, frame for frame.
        engine::RunWindowed(engine, *window, limits,
                            o.seed ? engine::FrameClock::Fixed : engine::FrameClock::Measured);
    }
    // Failures are checked before the report. WriteReport returns 0 when no report was requested,
    // which would turn a failed entry into a success, and its own 1 would replace the entry's exit
    // code.
    if (AutoplaySession::Failed()) return AutoplaySession::FailureExitCode();
    if (Login::StartupFailed()) return 1;
    return WriteReport(engine, o);
}

}  // namespace app
