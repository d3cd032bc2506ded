#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"

namespace engine {

class Scene;

// A per-scene service stepped by the frame loop (the physics world, for example).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // Called once per fixed step, right after every component's FixedUpdate.
    virtual void FixedStep(Scene& /*scene*/, float /*dt*/) {}
    // Called after LateUpdate, before the end-of-frame routines.
    virtual void LateFrame(Scene& /*scene*/) {}
    // Around the frame's drawing: BeforeDraw may move objects to where they are to be seen, and
    // AfterDraw must put them back exactly, so that drawing never changes the simulation.
    virtual void BeforeDraw(Scene& /*scene*/) {}
    virtual void AfterDraw(Scene& /*scene*/) {}
};

// Owns the game objects of one loaded scene and runs their hooks.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }

    // Creates an active object (under parent when given, keeping the parent's placement).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys after `delay` seconds of scaled time.
    void Destroy(GameObject& object, float delay);
    // Destroys at once, hooks included. Never call it on an object whose hook is running.
    void DestroyImmediate(GameObject& object);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }
    // First active object with that name (or path from a root, "Canvas/Hud").
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyPending_ && (includeInactive || c->live_))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyPending_ && (includeInactive || c->live_))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    RoutineScheduler& Routines() { return routines_; }

    // While building, new objects are not awoken; FinishBuilding wakes them in creation order.
    bool IsBuilding() const { return building_; }
    void BeginBuilding() { building_ = true; }
    void FinishBuilding();

    // Frame phases, driven by the engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunSystemsFixedStep(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunSystemsLateFrame();
    void RunSystemsBeforeDraw();
    void RunSystemsAfterDraw();
    void RunEndOfFrame();
    void ProcessDestroys();
    void BroadcastApplicationPause(bool paused);
    // Destroys every object (scene unload).
    void Clear();

    // Moves a root object, its subtree, components and routines into another scene.
    void MoveRootTo(GameObject& root, Scene& destination);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& c);
    void QueueStart(Component& c);
    void Reparent(GameObject& child, GameObject* newParent);
    int RootIndex(const GameObject& root) const;
    void SetRootIndex(GameObject& root, int index);
    template <class Hook>
    void ForEachLive(Hook hook);
    // Calls hook on the live components of one per-frame phase, in creation order, and drops
    // from the phase the removed, the disabled and those whose hook is the empty base one.
    template <class Hook>
    void RunPhase(int phase, Hook hook);
    // Queues a component that became live for the phases whose hook may do work.
    void JoinPhases(Component& c);
    void RebuildPhases();
    void DestroyNow(GameObject& object);
    void FreeDestroyed();

    std::string name_;
    int buildIndex_;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;                    // sibling order of root objects
    std::vector<Component*> components_;                // creation order; null = removed
    size_t removedComponents_ = 0;
    // Per phase (fixed update, update, late update; phase p is hook bit 1 << p): registry
    // indices, in creation order, of the live components whose hook may do work, and of those
    // enabled since the phase last ran. Rebuilt whenever the registry is compacted.
    static constexpr int kPhases = 3;
    std::vector<uint32_t> phases_[kPhases];
    std::vector<uint32_t> joining_[kPhases];
    int runningPhases_ = 0;  // while a phase runs, the registry keeps its indices
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    RoutineScheduler routines_;
};

}  // namespace engine
