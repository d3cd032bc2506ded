// Enemies: taking a rifleman from its pool against building one from its template, and the cost
// of a frame with a platoon of riflemen patrolling a floor (state machine, probes, physics,
// skeletons).
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/physics/shape_colliders.h"
#include "framework/game_layers.h"
#include "units/unit_registry.h"

namespace {

struct Scene : bench_support::WeaponsScene {
    Scene() {
        RegisterEnemyTemplates(engine.Templates());
        auto& floor = engine.ActiveScene().CreateObject("Floor");
        floor.SetLayer(framework::GameLayers::GROUND);
        floor.transform().SetPosition({0, -0.5f});
        floor.AddComponent<engine::BoxCollider2D>(engine::Vec2{400, 1});
    }
};

void BM_EnemyFromPool(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        BaseEnemy* enemy = GetEnemyFromPool(EnemyId::Rifle);
        enemy->Active(EnemyId::Rifle, 1, {0, 0});
        enemy->Deactive();
    }
}
BENCHMARK(BM_EnemyFromPool);

void BM_EnemyFromTemplate(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        engine::GameObject* object = s.engine.Instantiate(EnemyTemplatePath(EnemyId::Rifle));
        object->GetComponent<BaseEnemy>()->Active(EnemyId::Rifle, 1, {0, 0});
        s.engine.ActiveScene().DestroyImmediate(*object);
    }
}
BENCHMARK(BM_EnemyFromTemplate);

// One 1/60 s frame with state.range(0) riflemen patrolling, 3 units apart.
void BM_FrameWithPatrollingEnemies(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < state.range(0); ++i)
        GetEnemyFromPool(EnemyId::Rifle)->Active(EnemyId::Rifle, 1, {i * 3.0f - 150, 0});
    s.engine.RunFrames(120);
    for (auto _ : state) s.engine.RunFrames(1);
}
BENCHMARK(BM_FrameWithPatrollingEnemies)->Arg(10)->Arg(40);

// One frame with state.range(0) riflemen bunched in one zone (12 units wide), as in a late
// survival wave, the hero registered just out of their sight: the cost must grow with the
// enemies, not with their pairs.
void BM_FrameWithBunchedEnemies(benchmark::State& state) {
    Scene s;
    engine::Scene& scene = s.engine.ActiveScene();
    auto& heroObject = scene.CreateObject("Hero");
    heroObject.SetTag("Player");
    heroObject.SetLayer(framework::GameLayers::PLAYER);
    heroObject.transform().SetPosition({20, 0.8f});
    heroObject.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.6f, 1.6f}).SetTrigger(true);
    auto& hero = heroObject.AddComponent<BaseUnit>();
    UnitRegistry& units = UnitRegistry::GetOrCreate();
    units.AddUnit(heroObject, hero);
    units.SetPlayer(&hero);
    for (int i = 0; i < state.range(0); ++i)
        GetEnemyFromPool(EnemyId::Rifle)->Active(EnemyId::Rifle, 1, {(i % 24) * 0.5f - 6, 0});
    s.engine.RunFrames(120);
    for (auto _ : state) s.engine.RunFrames(1);
}
BENCHMARK(BM_FrameWithBunchedEnemies)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
