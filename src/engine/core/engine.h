#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/template_registry.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;

// A process-wide service driven by the frame loop (input, rendering, audio).
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    // Start of every frame, before any hook: poll input, pump window events.
    virtual void BeginFrame(Engine& /*engine*/) {}
    // After the end-of-frame work: draw.
    virtual void Render(Engine& /*engine*/) {}
    // Whether Render shows the world (a window does): only then are objects placed for drawing
    // (SceneSystem::BeforeDraw), so runs without a picture pay nothing for it.
    virtual bool Draws() const { return false; }
};

struct EngineConfig {
    bool headless = true;
    uint64_t seed = 0;
    int maxFixedStepsPerFrame = 8;
};

// Owns the scenes and services and runs frames in the documented order (docs/engine.md).
class Engine {
  public:
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    ~Engine();

    // The engine of this process; there is one at a time.
    static Engine& Current();
    static bool Exists();

    const EngineConfig& Config() const { return config_; }
    SceneManager& Scenes() { return scenes_; }
    Scene& ActiveScene() { return scenes_.Active(); }
    TemplateRegistry& Templates() { return templates_; }
    TweenService& Tweens() { return tweens_; }

    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        modules_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetModule() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Runs one frame that took `realSeconds` of real time.
    void Frame(double realSeconds);
    // Headless: frames of exactly 1/60 s.
    void RunFrames(int count);
    void RunSeconds(double seconds);

    // Moves a root object (and its subtree) to the scene that survives scene changes.
    void DontDestroyOnLoad(GameObject& root);
    // Builds a template into the active scene (or the parent's scene).
    GameObject* Instantiate(std::string_view path, Vec2 position = {}, float rotation = 0,
                            Transform* parent = nullptr);
    // Runs fn once at the end of this frame, after the end-of-frame routines.
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
    // Window focus or minimise: tells every live component.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

  private:
    void ForEachScene(const std::function<void(Scene&)>& fn);

    EngineConfig config_;
    SceneManager scenes_;
    TemplateRegistry templates_;
    TweenService tweens_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::function<void()>> endOfFrame_;
    double fixedAccumulator_ = 0;
    bool applicationPaused_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
