// Cost of the frame loop itself: an empty frame, 10,000 idle components, 1,000 running routines.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

// No per-frame hooks at all (a collider, a sprite, a data holder).
struct Inert : engine::Component {};

struct Idle : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

struct Ticker : engine::Component {
    int ticks = 0;
    // The loop has no exit, so the routine never finishes by itself and each resume leads straight
    // back to waiting. The wait comes before the count, so launching the routine adds no tick.
    engine::Routine Tick() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
    void Start() override { StartRoutine(Tick()); }
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine e;
    for (auto _ : state) e.Frame(engine::Engine::kHeadlessFrameSeconds);
}
BENCHMARK(BM_EmptyFrame);

template <class T>
void BM_FrameWith(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) e.ActiveScene().CreateObject("o").AddComponent<T>();
    // One frame runs before timing, so one-off first-frame work stays out of the measured frames.
    e.Frame(engine::Engine::kHeadlessFrameSeconds);
    for (auto _ : state) e.Frame(engine::Engine::kHeadlessFrameSeconds);
    // Items are objects times frames: with 10000 objects, 50 iterations count as 500000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWith<Inert>)->Arg(10000);
BENCHMARK(BM_FrameWith<Idle>)->Arg(10000);
BENCHMARK(BM_FrameWith<Ticker>)->Arg(1000);

void BM_SpawnAndDestroy(benchmark::State& state) {
    engine::Engine e;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            engine::GameObject& go = e.ActiveScene().CreateObject("bullet");
            go.AddComponent<Idle>();
            // Destruction is requested before the frame runs, so an iteration covers creating 100
            // objects with one component each, destroying them, and one frame.
            e.ActiveScene().Destroy(go);
        }
        e.Frame(engine::Engine::kHeadlessFrameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SpawnAndDestroy);

}  // namespace

BENCHMARK_MAIN();
