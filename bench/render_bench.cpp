// Frame cost of the SDL renderer at 1280×720: a full scene (2,000 sprites, 200 particles,
// 50 texts) against an empty frame, and the same scene headless (simulated, not drawn); 200
// animated soldier skeletons drawn, and headless. Needs a display: run it under `xvfb-run -a`.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <cstdio>
#include <string>

#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/window_module.h"
#include "engine/render/art_library.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace {

using namespace engine;

// What one run puts in its scene; the defaults give an empty frame in a window. The benchmarks
// below fill it by position, so a reordered field would change what {2000, 200, 50, false} means.
struct Counts {
    int sprites = 0, particles = 0, texts = 0;
    bool window = true;
    int soldiers = 0;
};

void RunFrames(benchmark::State& state, Counts counts) {
    // The first value asks for a headless engine and the second is a fixed seed, so repeated runs
    // start from the same state.
    Engine engine(EngineConfig{!counts.window, 1, 8});
    WindowSettings ws;
    ws.vsync = false;  // measure the work, not the display's pace
    WindowModule* window = nullptr;
    try {
        // Opening a window can throw, for instance without a display; that skips this benchmark
        // with the message and lets the others run.
        if (counts.window) window = &engine.AddModule<WindowModule>(ws);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    auto& art = engine.AddModule<ArtLibrary>(bench_support::ShippedResources());
    Scene& scene = engine.ActiveScene();
    scene.CreateObject("cam").AddComponent<Camera>().orthographicSize = 4;

    const char* kinds[] = {"Art/Demo/soldier", "Art/Demo/crate", "Art/Demo/coin"};
    uint32_t seed = 12345;
    // A linear congruential step that wraps at 32 bits. The upper 24 bits divided by 2^24 give a
    // fraction from 0 to just under 1, scaled to lo..hi. Sprites and texts draw from the same
    // sequence, so one more call shifts everything placed after it.
    const auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < counts.sprites; ++i) {
        GameObject& go = scene.CreateObject("sprite");
        go.transform().SetPosition({next(-6.5f, 6.5f), next(-3.5f, 3)});
        go.transform().SetLocalScale({next(0.3f, 0.8f), next(0.3f, 0.8f)});
        // Pictures cycle by 3 and sorting orders by 7, so neighbours differ in both: sprite 10 is
        // a crate in order 3.
        auto& r = go.AddComponent<SpriteRenderer>(art.Load(kinds[i % 3]));
        r.sortingOrder = i % 7;
    }
    // Rate times lifetime equals the cap: 200 a second living 1 s keeps about 200 alive. The Emit
    // below asks for them all at once instead of waiting a second for the rate to build up.
    if (counts.particles > 0) {
        ParticleSettings s;
        s.looping = true;
        s.duration = 1;
        s.rateOverTime = static_cast<float>(counts.particles);
        s.startLifetime = 1.0f;
        s.maxParticles = counts.particles;
        s.startSpeed = {0.5f, 2};
        s.startSize = {0.2f, 0.5f};
        s.shape = ParticleShape::Circle;
        s.shapeRadius = 3;
        s.blend = BlendMode::Additive;
        auto& ps = scene.CreateObject("fx").AddComponent<ParticleSystem>(s);
        ps.Play();
        ps.Emit(counts.particles);
    }
    for (int i = 0; i < counts.texts; ++i) {
        GameObject& go = scene.CreateObject("text");
        go.transform().SetPosition({next(-6, 6), next(-3.5f, 3.5f)});
        // Steps of 37 make each string different: 100, 137, up to 1913 for 50 texts. Odd ones also
        // get an outline.
        auto& t = go.AddComponent<TextRenderer>(std::to_string(100 + i * 37));
        t.fontSize = 4;
        t.style.outlineWidth = i % 2 ? 0.1f : 0;
    }
    if (counts.soldiers > 0) {
        const auto rig = LoadRigFile(art.Root() / "Rig/soldier.json").rig;
        // A 20 × 10 crowd filling the view, a third mirrored, walking, idling and aiming.
        for (int i = 0; i < counts.soldiers; ++i) {
            GameObject& go = scene.CreateObject("soldier");
            // Soldier 45 stands in column 5, row 2, at about (-3.1, -2.3). Rows wrap after 200, so
            // soldier 200 would stand on soldier 0.
            go.transform().SetPosition({-6.5f + 0.68f * (i % 20), -3.9f + 0.8f * (i / 20 % 10)});
            go.transform().SetLocalScale({0.45f, 0.45f});
            auto& anim = go.AddComponent<SkeletonAnimation>(rig);
            anim.GetSkeleton().SetFlipX(i % 3 == 0);
            // Start times are 0.01 s apart, soldier 150 beginning at 1.5 s, so the crowd does not
            // share one pose.
            anim.State()
                .SetAnimation(0, i % 2 ? "move" : "idleRifle", true)
                ->SetTrackTime(0.01f * i);
            anim.State().SetAnimation(2, "aimRifle", false);
            go.AddComponent<SkeletonRenderer>().sortingOrder = i % 7;
        }
    }
    for (int i = 0; i < 10; ++i) engine.Frame(Engine::kHeadlessFrameSeconds);  // uploads, caches

    for (auto _ : state) engine.Frame(Engine::kHeadlessFrameSeconds);
    if (window) {
        // Read after the loop, so these describe the last frame and not a sum; headless runs
        // report neither.
        state.counters["draw_calls"] = window->LastStats().drawCalls;
        state.counters["triangles"] = window->LastStats().triangles;
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, {});
}
void BM_FullFrame(benchmark::State& state) {
    RunFrames(state, {2000, 200, 50});
}
void BM_FullFrameHeadless(benchmark::State& state) {
    RunFrames(state, {2000, 200, 50, false});
}
void BM_SoldiersFrame(benchmark::State& state) {
    RunFrames(state, {.soldiers = 200});
}
void BM_SoldiersFrameHeadless(benchmark::State& state) {
    // Designated initializers must follow the order of declaration, window before soldiers.
    RunFrames(state, {.window = false, .soldiers = 200});
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FullFrameHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_SoldiersFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_SoldiersFrameHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
