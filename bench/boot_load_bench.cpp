// The whole boot data load of the "Login" scene: every static table and every player record,
// read, parsed and (for a new player) written from the templates, with the final flush.
//
// Resources come from the game data's test fixtures unless BRINDLE_BOOT_BENCH_RESOURCES names
// another resource root (the shipped resources/ folder once its content is complete).
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/game_data.h"
#include "data/json_resource.h"
#include "data/profile/profile_manager.h"
#include "engine/storage/prefs_store.h"

namespace {

namespace fs = std::filesystem;

fs::path ResourceRoot() {
    if (const char* root = std::getenv("BRINDLE_BOOT_BENCH_RESOURCES"); root && *root) return root;
    return fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "data";
}

// Stands in for the engine's resource layer: <root>/<path>.json.
void UseResourceRoot() {
    spdlog::set_level(spdlog::level::warn);
    SetJsonResourceLoader([root = ResourceRoot()](std::string_view path) {
        std::ifstream in(root / (std::string(path) + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return in ? engine::ParseJson(text.str()) : std::nullopt;
    });
}

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "brindle-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// One installation: a store with its profile.
struct Installation {
    TempDir dir;
    engine::PrefsStore store;
    bool Open() {
        if (!store.Open(dir.path).ok) return false;
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        return store.Save();
    }
    ~Installation() { ProfileManager::Shutdown(); }
};

// A new player: every record comes from its template and is written to the new store.
void BM_BootDataLoadFirstStart(benchmark::State& state) {
    UseResourceRoot();
    for (auto _ : state) {
        state.PauseTiming();
        GameData::Clear();
        {
            Installation installation;
            if (!installation.Open()) {
                state.SkipWithError("cannot open the store");
                break;
            }
            state.ResumeTiming();
            BootDataLoader::Load();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    GameData::Clear();
}
BENCHMARK(BM_BootDataLoadFirstStart)->Unit(benchmark::kMillisecond);

// A returning player: every record is read from the profile; nothing changes, so the flush
// writes nothing.
void BM_BootDataLoadReturningPlayer(benchmark::State& state) {
    UseResourceRoot();
    Installation installation;
    if (!installation.Open()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    GameData::Clear();
    BootDataLoader::Load();
    for (auto _ : state) {
        state.PauseTiming();
        GameData::Clear();
        state.ResumeTiming();
        BootDataLoader::Load();
    }
    GameData::Clear();
}
BENCHMARK(BM_BootDataLoadReturningPlayer)->Unit(benchmark::kMillisecond);

// The parts: the static tables alone, and the player records alone (tables loaded).
void BM_StaticTables(benchmark::State& state) {
    UseResourceRoot();
    for (auto _ : state) {
        state.PauseTiming();
        GameData::Clear();
        state.ResumeTiming();
        BootDataLoader::LoadStaticData();
    }
    GameData::Clear();
}
BENCHMARK(BM_StaticTables)->Unit(benchmark::kMillisecond);

void BM_PlayerRecordsReturningPlayer(benchmark::State& state) {
    UseResourceRoot();
    Installation installation;
    if (!installation.Open()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    GameData::Clear();
    BootDataLoader::Load();
    for (auto _ : state) BootDataLoader::LoadPlayerData();
    GameData::Clear();
}
BENCHMARK(BM_PlayerRecordsReturningPlayer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
