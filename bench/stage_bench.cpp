// Cost of a stage's set-up: reading the largest desert stage from its Tiled file into the map's
// objects, and the coin assignment over a stage's records.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "enemies/enemy_spawn_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "stage/map.h"
#include "stage/stage_templates.h"
#include "stage/tiled_map_builder.h"

namespace {

void BM_BuildTiledStage(benchmark::State& state) {
    engine::Engine e(engine::EngineConfig{true, 1, 8});
    engine::Resources resources(bench_support::ShippedResources());
    // Loaded once ahead of the loop, so the timing covers building the objects and not reading the
    // file.
    const auto json = resources.LoadJson(MapTemplatePath("1.3"));
    if (!json) return state.SkipWithError("no stage 1.3");
    for (auto _ : state) {
        auto& root = e.ActiveScene().CreateObject("Map");
        // The tree is built under an inactive root, so its objects are not active in the scene
        // while they are timed.
        root.SetActive(false);
        benchmark::DoNotOptimize(BuildTiledMap(*json, root));
        // Destroying the map inside the loop keeps maps from piling up; its cost is part of the
        // figure.
        e.ActiveScene().DestroyImmediate(root);
    }
}
BENCHMARK(BM_BuildTiledStage)->Unit(benchmark::kMillisecond);

void BM_AssignCoins(benchmark::State& state) {
    std::vector<EnemySpawnData> records(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].index = static_cast<int>(i);
        // One record in three is a main unit: 10 of 30, 100 of 300.
        records[i].isMainUnit = i % 3 == 0;
    }
    for (auto _ : state) {
        // Each pass starts from an unassigned copy, so the time includes copying the records.
        auto play = records;
        Map::AssignCoins(play, 1500);
        benchmark::DoNotOptimize(play.data());
    }
}
BENCHMARK(BM_AssignCoins)->Arg(30)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
