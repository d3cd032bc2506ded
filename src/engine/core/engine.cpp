/*
 * Runs the engine's frame loop and keeps the process-wide pointer behind Current and Exists.
 * Construction resets the shared Time state and seeds Random; Frame then advances the clocks and
 * passes control through modules, scenes, tweens and routines in a fixed order. Scene phases go
 * through ForEachScene, which visits the persistent scene before the active one. Destroys and
 * scene changes wait until the frame's hooks have run, and rendering comes last.
 */
#include "engine/core/engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

#include "engine/time/time.h"
#include "engine/util/random.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

// The check precedes any write to shared state, and a throwing constructor runs no destructor, so
// a refused second engine leaves the first one current.
Engine::Engine(EngineConfig config) : config_(config) {
    if (gCurrent) throw std::logic_error("only one engine may exist at a time");
    gCurrent = this;
    Time::s_ = {};
    Random::Seed(config_.seed);
}

Engine::~Engine() {
    // Tweens and modules go while gCurrent is still set, so their teardown can call Current(). The
    // scenes are members destroyed after this body, when Exists() is already false.
    tweens_.KillAll();
    modules_.clear();
    gCurrent = nullptr;
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

bool Engine::Exists() {
    return gCurrent != nullptr;
}

void Engine::ForEachScene(const std::function<void(Scene&)>& fn) {
    fn(scenes_.Persistent());
    fn(scenes_.Active());
}

void Engine::Frame(double realSeconds) {
    Time::State& t = Time::s_;
    ++t.frameCount;
    t.realtime += realSeconds;
    // Only realtime takes the full duration. With a maximum of 0.1 s and timeScale 0.5, a 0.5 s
    // stall adds 0.1 to unscaledTime and 0.05 to time.
    t.unscaledDeltaTime = static_cast<float>(std::min<double>(realSeconds, t.maximumDeltaTime));
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;

    // Indexing stays valid if a module adds another during the call.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeginFrame(*this);
    ForEachScene([](Scene& s) { s.RunStarts(); });

    // Fixed steps follow scaled time, so slow motion and pause slow or stop the physics too.
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a due step. With 0.02 s steps, two 1/60 s
    // frames run none, then one, leaving about 0.0133 s.
    while (fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime && steps < config_.maxFixedStepsPerFrame) {
        const float dt = t.fixedDeltaTime;
        t.fixedTime += dt;
        ++Time::fixedStepSerial_;
        t.inFixedStep = true;
        ForEachScene([dt](Scene& s) {
            s.RunFixedUpdate();
            s.RunSystemsFixedStep(dt);
        });
        t.inFixedStep = false;
        ForEachScene([](Scene& s) { s.RunStarts(); });
        fixedAccumulator_ -= dt;
        ++steps;
    }
    // Catch-up is capped: after a stall the backlog is dropped rather than replayed.
    if (steps == config_.maxFixedStepsPerFrame) fixedAccumulator_ = 0;
    t.fixedStepFraction =
        static_cast<float>(std::clamp(fixedAccumulator_ / t.fixedDeltaTime, 0.0, 1.0));

    ForEachScene([](Scene& s) { s.RunUpdate(); });
    tweens_.Update(t.deltaTime, t.unscaledDeltaTime);
    ForEachScene([](Scene& s) { s.Routines().ResumeFrame(); });
    ForEachScene([](Scene& s) { s.RunLateUpdate(); });
    ForEachScene([](Scene& s) { s.RunSystemsLateFrame(); });
    ForEachScene([](Scene& s) { s.RunEndOfFrame(); });
    std::vector<std::function<void()>> endOfFrame;
    // Swapping first means a callback that registers another defers it to the next frame instead
    // of growing the list being iterated.
    endOfFrame.swap(endOfFrame_);
    for (auto& fn : endOfFrame) fn();
    ForEachScene([](Scene& s) { s.ProcessDestroys(); });
    scenes_.ProcessPending();
    // Drawing may show objects in other places than the simulation has them (bodies between
    // their last two steps); the systems put everything back afterwards.
    const bool draws =
        std::any_of(modules_.begin(), modules_.end(), [](const auto& m) { return m->Draws(); });
    if (draws) ForEachScene([](Scene& s) { s.RunSystemsBeforeDraw(); });
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->Render(*this);
    if (draws) ForEachScene([](Scene& s) { s.RunSystemsAfterDraw(); });
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(kHeadlessFrameSeconds);
}

void Engine::RunSeconds(double seconds) {
    // Rounds to whole frames: 0.02 s is 1.2 frames, so one runs.
    RunFrames(static_cast<int>(std::llround(seconds / kHeadlessFrameSeconds)));
}

void Engine::DontDestroyOnLoad(GameObject& root) {
    GameObject& r = root.transform().Root().gameObject();
    if (&r != &root)
        spdlog::warn("\"{}\" is not a root object: its root is kept instead", root.Name());
    r.scene().MoveRootTo(r, scenes_.Persistent());
}

GameObject* Engine::Instantiate(std::string_view path, Vec2 position, float rotation,
                                Transform* parent) {
    return templates_.Instantiate(path, ActiveScene(), position, rotation, parent);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    // Set before the broadcast, so hooks reading ApplicationPaused() see the new state.
    applicationPaused_ = paused;
    ForEachScene([paused](Scene& s) { s.BroadcastApplicationPause(paused); });
}

}  // namespace engine
