// Skeletal animation cost: 200 soldiers animated per frame, as a crowded stage would have, and
// the renderer's share of drawing them.
//
//   cmake --preset bench && cmake --build --preset bench
//   build/bench/bench/animation_bench
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <memory>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/scene_renderer.h"

namespace {

constexpr int kSkeletons = 200;
constexpr float kFrame = 1.0f / 60;

std::shared_ptr<const engine::RigData> Soldier() {
    static const auto rig =
        engine::LoadRigFile(bench_support::ShippedResources() / "Rig/soldier.json").rig;
    return rig;
}

// What a fighting soldier plays: a body cycle, an aim pose and shots layered over it.
void Animate(engine::AnimationState& state, int i) {
    state.SetAnimation(0, i % 2 ? "move" : "idleRifle", true)->SetTrackTime(0.01f * i);
    state.SetAnimation(2, "aimRifle", false);
}

void Shoot(engine::AnimationState& state) {
    state.SetAnimation(1, "shootRifle", false);
    state.AddEmptyAnimation(1, 0.5f, 0.1f);
}

struct Crowd {
    std::vector<std::unique_ptr<engine::Skeleton>> skeletons;
    std::vector<std::unique_ptr<engine::AnimationState>> states;
    Crowd() {
        for (int i = 0; i < kSkeletons; ++i) {
            skeletons.push_back(std::make_unique<engine::Skeleton>(Soldier()));
            skeletons.back()->SetFlipX(i % 3 == 0);
            states.push_back(std::make_unique<engine::AnimationState>(Soldier()));
            Animate(*states.back(), i);
        }
    }
    void Frame(int frame) {
        for (int i = 0; i < kSkeletons; ++i) {
            engine::AnimationState& state = *states[i];
            engine::Skeleton& s = *skeletons[i];
            if ((frame + i) % 20 == 0) Shoot(state);
            state.Update(kFrame);
            state.Apply(s);
            s.SetBoneOverride(s.FindBone("aim")->Index(), {2, 1.2f + 0.001f * frame});
            s.UpdateWorldTransform();
        }
    }
};

// Update, apply and pose: the per-frame work of every animated soldier.
void BM_AnimateSkeletons(benchmark::State& st) {
    Crowd crowd;
    int frame = 0;
    for (auto _ : st) crowd.Frame(frame++);
    st.SetItemsProcessed(st.iterations() * kSkeletons);
}
BENCHMARK(BM_AnimateSkeletons)->Unit(benchmark::kMicrosecond);

// The drawing-independent output a renderer consumes: draw commands and world triangles.
void BM_DrawListsOfSkeletons(benchmark::State& st) {
    Crowd crowd;
    crowd.Frame(0);
    std::vector<engine::SkeletonDrawCommand> commands;
    std::vector<engine::ShapeVertex> triangles;
    for (auto _ : st) {
        commands.clear();
        triangles.clear();
        for (const auto& s : crowd.skeletons)
            s->BuildDrawCommands(engine::Affine2::Trs({3, 0}, 0, {1, 1}), commands);
        for (const auto& c : commands) engine::AppendShapeTriangles(c, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    st.SetItemsProcessed(st.iterations() * kSkeletons);
    st.counters["triangles_per_skeleton"] = static_cast<double>(triangles.size() / 3) / kSkeletons;
}
BENCHMARK(BM_DrawListsOfSkeletons)->Unit(benchmark::kMicrosecond);

// The same crowd as SkeletonAnimation components in a headless engine frame.
void BM_EngineFrameWithSkeletons(benchmark::State& st) {
    engine::Engine e(engine::EngineConfig{true, 1, 8});
    std::vector<engine::SkeletonAnimation*> crowd;
    for (int i = 0; i < kSkeletons; ++i) {
        engine::GameObject& go = e.ActiveScene().CreateObject("soldier");
        go.transform().SetPosition({0.5f * i, 0});
        auto& s = go.AddComponent<engine::SkeletonAnimation>(Soldier());
        Animate(s.State(), i);
        crowd.push_back(&s);
    }
    int frame = 0;
    for (auto _ : st) {
        for (int i = 0; i < kSkeletons; ++i) {
            if ((frame + i) % 20 == 0) Shoot(crowd[i]->State());
            crowd[i]->OverrideBoneWorldPosition("aim", {0.5f * i + 2, 1.2f});
        }
        e.RunFrames(1);
        ++frame;
    }
    st.SetItemsProcessed(st.iterations() * kSkeletons);
}
BENCHMARK(BM_EngineFrameWithSkeletons)->Unit(benchmark::kMicrosecond);

// A device that takes the triangles and does nothing with them: the renderer's own share of
// drawing (draw lists, triangles in view space, batching), without SDL or the GPU.
class DiscardingBackend : public engine::RenderBackend {
  public:
    void BeginFrame() override {}
    void SetClip(const engine::RectF*) override {}
    void DrawTriangles(const engine::Texture*, const engine::Vertex* vertices, int, const int*,
                       int indexCount, engine::BlendMode) override {
        benchmark::DoNotOptimize(vertices);
        triangles += indexCount / 3;
    }
    long triangles = 0;
};

// The crowd drawn by SkeletonRenderer through the scene renderer, all of it in view.
void BM_RenderSkeletons(benchmark::State& st) {
    engine::Engine e(engine::EngineConfig{true, 1, 8});
    e.ActiveScene().CreateObject("cam").AddComponent<engine::Camera>().orthographicSize = 4;
    for (int i = 0; i < kSkeletons; ++i) {
        engine::GameObject& go = e.ActiveScene().CreateObject("soldier");
        go.transform().SetPosition({-6.5f + 0.68f * (i % 20), -3.9f + 0.8f * (i / 20)});
        go.transform().SetLocalScale({0.45f, 0.45f});
        auto& s = go.AddComponent<engine::SkeletonAnimation>(Soldier());
        Animate(s.State(), i);
        go.AddComponent<engine::SkeletonRenderer>();
    }
    e.RunFrames(2);
    engine::SceneRenderer renderer;
    DiscardingBackend backend;
    for (auto _ : st) renderer.Render(backend, nullptr);
    st.SetItemsProcessed(st.iterations() * kSkeletons);
    st.counters["triangles_per_frame"] =
        static_cast<double>(backend.triangles) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_RenderSkeletons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
