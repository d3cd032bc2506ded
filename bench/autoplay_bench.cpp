// A headless autoplay of stage 1.1 on Normal, start to finish, as `brindle --headless --stage
// 1.1 --autoplay` plays it: how many frames the whole game runs per second of wall time (and so
// how many times faster than real time), and how the total frame cost compares with the
// physics of the same frames (Box2D's step alone, and our whole fixed physics step but for the
// contact callbacks, which run game code), for the frames of play and for the whole run with
// its loading frames. Wall figures use the same clock as the physics profile; x_real_time_cpu
// counts this thread's CPU time only.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/autoplay_session.h"
#include "app/game_scenes.h"
#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/json_resource.h"
#include "data/player/map_utils.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "meta/profile_storage.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of this thread: the figure that holds on a machine busy with other work.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_AutoplayStage1_1(benchmark::State& state) {
    // Run from the source tree, or point BRINDLE_AUTOPLAY_BENCH_RESOURCES at the content.
    const char* given = std::getenv("BRINDLE_AUTOPLAY_BENCH_RESOURCES");
    const std::filesystem::path root = given ? given : "resources";
    engine::log::Configure(false);
    for (auto _ : state) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / "brindle-autoplay-bench";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::resources().SetRoot(root);
        // Costs of a set of frames: wall time, Box2D's step, our physics step without the
        // contact callbacks (those are game code), and the callbacks.
        struct Costs {
            double wall = 0, b2step = 0, physics = 0, callbacks = 0;
            int64_t frames = 0;
        };
        // Frames that open a scene (boot data, the profile, the stage and its pools) are one-off
        // loading, reported apart from the frames of play.
        Costs play, loading;
        double cpu = 0, gameSeconds = 0;
        std::string result;
        {
            engine::Engine engine(engine::EngineConfig{true, 7, 8});
            app::WireInputAndInterface(engine, nullptr, dir);
            engine.AddModule<engine::AudioModule>(std::make_unique<engine::NullAudioBackend>(),
                                                  root);
            engine.AddModule<engine::ArtLibrary>(root);
            app::LaunchOptions o;
            o.headless = o.autoplay = true;
            o.stage = "1.1";
            o.seed = 7;
            o.dataDir = dir.string();
            app::RegisterGameScenes(engine, app::GameSceneOptions{o.dataDir, false});
            app::AutoplaySession::Start(engine, o);
            // Read once around the loop: the thread clock is a system call, not free per frame.
            const double cpuStart = ThreadCpuSeconds();
            while (!engine.QuitRequested() && engine::Time::time() < 600) {
                const double fixedBefore = engine::Time::fixedTime();
                const engine::Scene* sceneBefore = &engine.ActiveScene();
                const auto start = Clock::now();
                engine.RunFrames(1);
                Costs& costs = &engine.ActiveScene() != sceneBefore ? loading : play;
                costs.wall += std::chrono::duration<double>(Clock::now() - start).count();
                ++costs.frames;
                // At 60 frames a second and 50 physics steps, some frames have no step.
                if (engine::Time::fixedTime() != fixedBefore) {
                    const engine::PhysicsStepProfile& p =
                        engine::PhysicsWorld::Of(engine.ActiveScene()).LastStepProfile();
                    costs.b2step += p.stepSeconds;
                    costs.physics += p.syncSeconds + p.stepSeconds + p.contactSeconds;
                    costs.callbacks += p.dispatchSeconds;
                }
            }
            cpu = ThreadCpuSeconds() - cpuStart;
            if (auto report = app::AutoplaySession::Report(engine, o)) {
                result = report->result;
                gameSeconds = report->gameSeconds;
            }
            engine.ActiveScene().Clear();
            engine.Scenes().Persistent().Clear();
        }
        ProfileStorage::Close();
        GameData::Clear();
        MapUtils::ClearMapDataCache();
        GameResourcesUtils::ClearCaches();
        SetJsonResourceLoader({});
        std::filesystem::remove_all(dir);

        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
        const double wall = play.wall + loading.wall;
        const int64_t frames = play.frames + loading.frames;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["fps_wall"] = ratio(frames, wall);
        state.counters["x_real_time"] = ratio(gameSeconds, wall);
        state.counters["x_real_time_cpu"] = ratio(gameSeconds, cpu);
        state.counters["loading_frames"] = static_cast<double>(loading.frames);
        state.counters["loading_ms"] = loading.wall * 1e3;
        // Frame cost over physics: the frames of play, and the whole run with its loading.
        state.counters["play_over_physics"] = ratio(play.wall, play.physics);
        state.counters["play_over_b2step"] = ratio(play.wall, play.b2step);
        state.counters["run_over_physics"] = ratio(wall, play.physics + loading.physics);
        state.counters["run_over_b2step"] = ratio(wall, play.b2step + loading.b2step);
        state.counters["callbacks_share"] = ratio(play.callbacks, play.wall);
        state.counters["won"] = result == "win" ? 1 : 0;
    }
}
BENCHMARK(BM_AutoplayStage1_1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
