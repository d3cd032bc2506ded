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

}  // namespace

BENCHMARK_MAIN();
