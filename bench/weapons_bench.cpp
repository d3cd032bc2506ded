// Bullets: taking one from its pool against building one from its template, and a second of a
// gun firing every frame into a wall (flight, contacts, pooling).
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "framework/game_layers.h"
#include "framework/pooling_controller.h"
#include "units/base_unit.h"
#include "weapons/base_bullet.h"
#include "weapons/base_gun.h"
#include "weapons/weapon_templates.h"

namespace {

using framework::PoolKind;

struct Scene : bench_support::WeaponsScene {
    // A physics step after each use, as every frame of play has: Box2D keeps the proxies it was
    // asked to move until the next step, and its removals search that list.
    void Step() {
        engine::Scene& scene = engine.ActiveScene();
        engine::PhysicsWorld::Of(scene).FixedStep(scene, 0.02f);
    }
};

void BM_BulletFromPool(benchmark::State& state) {
    Scene s;
    engine::Transform& point = s.engine.ActiveScene().CreateObject("Point").transform();
    for (auto _ : state) {
        BaseBullet* bullet = SpawnBullet(PoolKind::BulletUzi, BulletTemplates::kUzi);
        bullet->Active(AttackData(), point, 10);
        s.Step();
        bullet->Deactive();
    }
}
BENCHMARK(BM_BulletFromPool);

void BM_BulletFromTemplate(benchmark::State& state) {
    Scene s;
    engine::Transform& point = s.engine.ActiveScene().CreateObject("Point").transform();
    engine::Transform& group =
        framework::PoolingController::Instance()->GroupFor(PoolKind::BulletUzi);
    for (auto _ : state) {
        engine::GameObject* object = s.engine.Instantiate(BulletTemplates::kUzi, {}, 0, &group);
        object->GetComponent<BaseBullet>()->Active(AttackData(), point, 10);
        s.Step();
        s.engine.ActiveScene().DestroyImmediate(*object);
    }
}
BENCHMARK(BM_BulletFromTemplate);

// One second of play: the Uzi pulls its trigger every frame (6 shots a second) at a wall 4 units
// away.
void BM_FiringSecond(benchmark::State& state) {
    Scene s;
    engine::Scene& scene = s.engine.ActiveScene();
    auto& shooterObject = scene.CreateObject("Shooter");
    shooterObject.SetTag("Player");
    auto& shooter = shooterObject.AddComponent<BaseUnit>();
    BaseGun* gun = CreateGun(0, 1, shooter, &shooterObject.transform());
    auto& wall = scene.CreateObject("Wall");
    wall.SetLayer(framework::GameLayers::OBSTACLE);
    wall.transform().SetPosition({4, 0});
    wall.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.2f, 6});
    const AttackData hit(&shooter, 1);
    for (auto _ : state)
        for (int frame = 0; frame < 60; ++frame) {
            gun->PullTrigger(hit, gun->attackTimePerSecond);
            s.engine.RunFrames(1);
        }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_FiringSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
