#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

// Behaviour attached to a game object. The engine calls the hooks in the order documented in
// docs/engine.md; all are empty by default.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    // A disabled component gets no per-frame calls but keeps its routines running.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    // Routines: start runs the routine at once up to its first wait. They end when the object is
    // deactivated or destroyed; starting one on an inactive object is refused with a log line.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    // A delayed call: runs fn after `delay` seconds of scaled time unless cancelled.
    void Invoke(std::string key, float delay, std::function<void()> fn);
    // Runs fn after `delay` and then every `interval` seconds until cancelled.
    void InvokeRepeating(std::string key, float delay, float interval, std::function<void()> fn);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;

    // Lifecycle hooks (the per-frame ones are declared below, in the private part)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // After SetParent moved this object or one of its ancestors (active objects only). Lets
    // components that depend on their ancestors (a collider's body) follow the change.
    virtual void OnTransformParentChanged() {}

  private:
    friend class GameObject;
    friend class Scene;

    // The per-frame hooks. The base ones are empty and say so: the scene stops calling a
    // component whose hook turned out to be the base one, so only components with per-frame
    // work cost anything each frame. They are private so no override can chain to them (that
    // would mark a hook with work as empty); overrides may be public or protected.
    enum HookBit : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    virtual void FixedUpdate() { emptyHooks_ |= kFixedUpdateHook; }
    virtual void Update() { emptyHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { emptyHooks_ |= kLateUpdateHook; }

    bool ShouldBeLive() const;
    void Refresh();  // delivers Awake / OnEnable / OnDisable to match the object's state
    void StopRoutinesOnDeactivate();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable pending
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    uint8_t emptyHooks_ = 0;  // HookBit set for each base hook that ran
    uint8_t inPhases_ = 0;    // HookBit set for each frame phase of its scene that lists it
    size_t registryIndex_ = 0;
    std::vector<std::weak_ptr<RoutineState>> routines_;
    std::vector<std::pair<std::string, RoutineHandle>> invokes_;
};

}  // namespace engine

#include "engine/core/game_object.h"

template <class T>
T* engine::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
