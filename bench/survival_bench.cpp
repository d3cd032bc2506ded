// Survival under load, as `brindle --headless --survival --autoplay` plays it on the shipped
// arenas: wave 20 with its whole count of enemies in and the bot firing back (the hero cannot
// die, so the wave stays full), and crowds of 10, 50 and 200 rifle enemies bunched in one spot.
// Reported: the frame cost over the physics of the same frames (our whole fixed step but for the
// contact callbacks, and Box2D's step alone), how many times faster than real time the game runs,
// the milliseconds a frame costs, and the enemies and bullets alive on average.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay_session.h"
#include "app/game_scenes.h"
#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/json_resource.h"
#include "data/player/map_utils.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/art_library.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "meta/profile_storage.h"
#include "modes/game_controller.h"
#include "modes/survival/survival_mode_controller.h"
#include "stage/stage_spawning.h"
#include "weapons/base_bullet.h"

namespace {

using Clock = std::chrono::steady_clock;

// A headless survival run on a fresh installation, started and with the hero made unkillable.
class SurvivalRun {
  public:
    explicit SurvivalRun(bool autoplay)
        : dir_(std::filesystem::temp_directory_path() / "brindle-survival-bench") {
        engine::log::Configure(false);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Run from the source tree, or point BRINDLE_SURVIVAL_BENCH_RESOURCES at the content.
        const char* given = std::getenv("BRINDLE_SURVIVAL_BENCH_RESOURCES");
        const std::filesystem::path root = given ? given : "resources";
        engine::resources().SetRoot(root);
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{true, 7, 8});
        app::WireInputAndInterface(*engine_, nullptr, dir_);
        engine_->AddModule<engine::AudioModule>(std::make_unique<engine::NullAudioBackend>(), root);
        engine_->AddModule<engine::ArtLibrary>(root);
        app::LaunchOptions o;
        o.headless = true;
        o.autoplay = autoplay;
        o.survival = true;
        o.seed = 7;
        o.dataDir = dir_.string();
        app::RegisterGameScenes(*engine_, app::GameSceneOptions{o.dataDir, false});
        app::AutoplaySession::Start(*engine_, o);
        for (int i = 0; i < 600 && !Mode(); ++i) engine_->RunFrames(1);
        if (!Mode()) return;
        engine_->RunFrames(30);
        framework::PostEvent<framework::EventID::StartFirstWave>();
        engine_->RunFrames(2);
        if (BaseUnit* hero = GameController::Instance()->Player()) hero->isImmortal = true;
    }
    ~SurvivalRun() {
        engine_->ActiveScene().Clear();
        engine_->Scenes().Persistent().Clear();
        engine_.reset();
        ProfileStorage::Close();
        GameData::Clear();
        MapUtils::ClearMapDataCache();
        GameResourcesUtils::ClearCaches();
        SetJsonResourceLoader({});
        std::filesystem::remove_all(dir_);
    }

    engine::Engine& Engine() { return *engine_; }
    SurvivalModeController* Mode() const {
        const GameController* game = GameController::TryInstance();
        return game ? dynamic_cast<SurvivalModeController*>(game->survivalModeController())
                    : nullptr;
    }
    int LivingEnemies() const {
        int n = 0;
        for (BaseUnit* unit : GameController::Instance()->Units())
            n += unit->IsEnemy() && !unit->isDead;
        return n;
    }
    int Bullets() const {
        return static_cast<int>(
            engine_->ActiveScene().FindObjectsOfType<BaseBullet>(/*includeInactive=*/false).size());
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

// What `frames` frames of play cost.
struct Costs {
    double wall = 0, physics = 0, b2step = 0, enemies = 0, bullets = 0;
    int frames = 0;
};

Costs Measure(SurvivalRun& run, int frames) {
    Costs c;
    engine::Engine& e = run.Engine();
    for (int i = 0; i < frames; ++i) {
        const double fixedBefore = engine::Time::fixedTime();
        const auto start = Clock::now();
        e.RunFrames(1);
        c.wall += std::chrono::duration<double>(Clock::now() - start).count();
        if (engine::Time::fixedTime() != fixedBefore) {
            const engine::PhysicsStepProfile& p =
                engine::PhysicsWorld::Of(e.ActiveScene()).LastStepProfile();
            c.physics += p.syncSeconds + p.stepSeconds + p.contactSeconds;
            c.b2step += p.stepSeconds;
        }
        c.enemies += run.LivingEnemies();
        c.bullets += run.Bullets();
        ++c.frames;
    }
    return c;
}

void Report(benchmark::State& state, const Costs& c) {
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["frame_over_physics"] = ratio(c.wall, c.physics);
    state.counters["frame_over_b2step"] = ratio(c.wall, c.b2step);
    state.counters["x_real_time"] = ratio(c.frames / 60.0, c.wall);
    state.counters["ms_per_frame"] = ratio(c.wall * 1e3, c.frames);
    state.counters["enemies"] = ratio(c.enemies, c.frames);
    state.counters["bullets"] = ratio(c.bullets, c.frames);
}

void BM_SurvivalWave20(benchmark::State& state) {
    for (auto _ : state) {
        SurvivalRun run(/*autoplay=*/true);
        SurvivalModeController* mode = run.Mode();
        if (!mode) return state.SkipWithError("the survival run never started");
        for (int i = 0; i < 60 * 10 && mode->numberWave < 1; ++i) run.Engine().RunFrames(1);
        mode->numberWave = 19;
        mode->StartNextWave();
        // Past the last pack (20 s), while the wave's enemies walk, ride and drop in.
        run.Engine().RunFrames(60 * 24);
        Report(state, Measure(run, 60 * 20));
        state.counters["wave"] = mode->numberWave;
        state.counters["wave_units"] = mode->currentWaveData.numberUnits;
    }
}
BENCHMARK(BM_SurvivalWave20)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SurvivalBunchedEnemies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SurvivalRun run(/*autoplay=*/false);
        if (!run.Mode()) return state.SkipWithError("the survival run never started");
        for (int i = 0; i < count; ++i)
            StageSpawning::SpawnEnemy(EnemyId::Rifle, 1, {14.0f + 0.02f * (i % 100), 3});
        run.Engine().RunFrames(60);
        Report(state, Measure(run, 300));
    }
}
BENCHMARK(BM_SurvivalBunchedEnemies)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
