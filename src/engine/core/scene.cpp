/*
 * Runs the life of a scene's objects, from creation through the per-frame hooks to destruction.
 * objects_ owns the game objects, while components_ is a registry of plain pointers whose slot
 * numbers are stored in the phase lists, so a removed component leaves a null slot until
 * FreeDestroyed compacts the registry. A live component joins the phases it has work for, but its
 * phase hooks run only once RunStarts has started it. Destroy marks and queues; ProcessDestroys
 * runs the closing hooks and frees the memory. Hooks can call back into the scene, so the loops
 * use indices, copies or swapped-out queues.
 */
#include "engine/core/scene.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <unordered_set>

#include "engine/time/time.h"

namespace engine {

namespace {

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().Children()) CollectSubtree(c->gameObject(), out);
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Runs in the destructor body, while the members still exist, because the hooks it triggers
    // may use the scene.
    Clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    // Every object starts as a root, in step with its null parent; parenting below then takes it
    // out of roots_ again. Passing false keeps the local values, so a child appears at its
    // parent's placement.
    roots_.push_back(&go);
    if (parent) go.transform().SetParent(parent, false);
    go.RefreshActive();
    return go;
}

void Scene::Register(Component& c) {
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    c.inPhases_ = 0;  // a component moved from another scene joins this one's phases afresh
    if (c.live_) JoinPhases(c);
}

// A set bit in emptyHooks_ or inPhases_ skips that phase: with emptyHooks_ at binary 101 only
// phase 1 is joined. The inPhases_ bit also prevents a second entry when a component is disabled
// and enabled again before the phase has dropped it.
void Scene::JoinPhases(Component& c) {
    for (int p = 0; p < kPhases; ++p) {
        const uint8_t bit = static_cast<uint8_t>(1 << p);
        if ((c.emptyHooks_ | c.inPhases_) & bit) continue;
        c.inPhases_ |= bit;
        joining_[p].push_back(static_cast<uint32_t>(c.registryIndex_));
    }
}

void Scene::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(c);
}

// Reads the old parent from the transform, so it must run before the parent pointer changes. A
// move from one parent to another leaves roots_ alone.
void Scene::Reparent(GameObject& child, GameObject* newParent) {
    const bool wasRoot = child.transform().Parent() == nullptr;
    if (wasRoot && newParent) std::erase(roots_, &child);
    if (!wasRoot && !newParent) roots_.push_back(&child);
}

int Scene::RootIndex(const GameObject& root) const {
    return static_cast<int>(std::find(roots_.begin(), roots_.end(), &root) - roots_.begin());
}

void Scene::SetRootIndex(GameObject& root, int index) {
    std::erase(roots_, &root);
    // Clamped after the erase, against the roots that remain: with three roots, an index of 1 <<
    // 30 becomes 2 and puts the root last.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, &root);
}

// The flag is cleared before any object wakes, so objects created by an Awake are no longer held
// back. The roots are copied because an Awake can change roots_, as PersistentSingleton does when
// it moves its object to another scene.
void Scene::FinishBuilding() {
    building_ = false;
    // Wake roots in creation order; each wakes its subtree parent first.
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) r->RefreshActive();
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // "Canvas/Hud" splits into the root name "Canvas" and the path "Hud". If one root of that
        // name lacks the path, the next root with the same name is tried.
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* r : roots_)
            if (r->Name() == rootName && r->ActiveInHierarchy())
                if (Transform* t = r->transform().Find(nameOrPath.substr(slash + 1)))
                    if (t->gameObject().ActiveInHierarchy()) return &t->gameObject();
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o->ActiveInHierarchy() && !o->destroyPending_ && o->Name() == nameOrPath)
            return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->ActiveInHierarchy() && !o->destroyPending_ && o->CompareTag(tag)) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->ActiveInHierarchy() && !o->destroyPending_ && o->CompareTag(tag))
            out.push_back(o.get());
    return out;
}

void Scene::RunStarts() {
    // A Start may create objects whose Start then runs in the same pass.
    for (int pass = 0; pass < 16 && !pendingStarts_.empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        // Swapping empties the queue, so starts queued by a Start land in the next pass. After 16
        // passes the rest wait for the next call, which keeps objects that endlessly create others
        // from hanging the frame.
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when Start is skipped, so a component disabled before its Start can be
            // queued again later.
            c->startQueued_ = false;
            if (c->live_ && !c->started_ && !c->destroyPending_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

template <class Hook>
void Scene::ForEachLive(Hook hook) {
    // The count is taken up front, so components registered by a hook are not visited, and
    // indexing survives the registry growing meanwhile.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_ && !c->destroyPending_) hook(*c);
    }
}

template <class Hook>
void Scene::RunPhase(int phase, Hook hook) {
    const uint8_t bit = static_cast<uint8_t>(1 << phase);
    std::vector<uint32_t>& list = phases_[phase];
    // Components enabled since the last run take their place in creation order.
    if (!joining_[phase].empty()) {
        std::vector<uint32_t>& joining = joining_[phase];
        std::sort(joining.begin(), joining.end());
        const auto middle = static_cast<std::ptrdiff_t>(list.size());
        list.insert(list.end(), joining.begin(), joining.end());
        // Both halves are sorted by registry index, which is creation order: a list of 0, 3, 5
        // with 4 and 1 joining becomes 0, 1, 3, 4, 5.
        std::inplace_merge(list.begin(), list.begin() + middle, list.end());
        joining.clear();
    }
    size_t kept = 0;
    ++runningPhases_;
    for (size_t i = 0; i < list.size(); ++i) {
        const uint32_t index = list[i];
        Component* c = components_[index];
        if (!c) continue;  // removed
        if (!c->live_ || (c->emptyHooks_ & bit)) {
            c->inPhases_ &= static_cast<uint8_t>(~bit);  // back when enabled, if it has work
            continue;
        }
        // Compacts the list in place; kept never passes i, so no unread entry is overwritten.
        // Components enabled by a hook go to joining_ and first run in the next run of this phase.
        // One that has not started yet keeps its place without being called.
        list[kept++] = index;
        if (c->started_ && !c->destroyPending_) hook(*c);
    }
    --runningPhases_;
    list.resize(kept);
}

void Scene::RebuildPhases() {
    for (int p = 0; p < kPhases; ++p) {
        phases_[p].clear();
        joining_[p].clear();
    }
    for (Component* c : components_) {
        c->inPhases_ = 0;
        if (c->live_) JoinPhases(*c);
    }
}

void Scene::RunFixedUpdate() {
    RunPhase(0, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunSystemsFixedStep(float dt) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, dt);
}

void Scene::RunUpdate() {
    RunPhase(1, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    RunPhase(2, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunSystemsLateFrame() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame(*this);
}

void Scene::RunSystemsBeforeDraw() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeDraw(*this);
}

void Scene::RunSystemsAfterDraw() {
    // Reverse order, so that the system that moved objects last in BeforeDraw puts them back
    // first.
    for (size_t i = systems_.size(); i-- > 0;) systems_[i]->AfterDraw(*this);
}

void Scene::RunEndOfFrame() {
    routines_.ResumeEndOfFrame();
}

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.MarkDestroyPending();
    pendingDestroys_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingComponentDestroys_.emplace_back(component);
}

void Scene::Destroy(GameObject& object, float delay) {
    // Stores the due time, not the delay: 0.5 asked for at 10.0 gives 10.5. The object is not
    // marked until then, so it stays active and can still be found.
    timedDestroys_.push_back({Ref<GameObject>(object), Time::timeAsDouble() + delay});
}

void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->MarkDestroyPending();
    // Every OnDisable of the subtree runs before any OnDestroy, parents first.
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.live_) {
                // Cleared before the hook, so that a destroy from inside OnDisable cannot call it
                // twice; awoken_ does the same for OnDestroy below. Components that never woke get
                // no OnDestroy.
                c.live_ = false;
                c.OnDisable();
            }
        }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.StopAllRoutines();
            if (c.awoken_) {
                c.awoken_ = false;
                c.OnDestroy();
            }
        }
    if (object.transform().Parent())
        object.transform().Detach();
    else
        std::erase(roots_, &object);
    for (GameObject* o : subtree) {
        o->dead_ = true;
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            // The slot is nulled, not erased, because phase lists and other components rely on
            // their indices. The object itself stays allocated until FreeDestroyed.
            components_[c->registryIndex_] = nullptr;
            ++removedComponents_;
        }
    }
}

// Compacts only when more than 64 slots are empty and they make up over half the registry: 65 of
// 129 qualifies, 65 of 130 does not. Compaction changes the indices, so the phase lists must be
// rebuilt with it.
void Scene::FreeDestroyed() {
    routines_.Sweep();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
    // Not while a phase runs: it walks the registry by index (an immediate destroy in a hook).
    if (runningPhases_ == 0 && removedComponents_ > 64 &&
        removedComponents_ * 2 > components_.size()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
        removedComponents_ = 0;
        RebuildPhases();
    }
}

void Scene::ProcessDestroys() {
    const double now = Time::timeAsDouble();
    std::erase_if(timedDestroys_, [&](TimedDestroy& t) {
        GameObject* o = t.object.Get();
        // Only queues the object in pendingDestroys_, leaving the list being filtered untouched.
        // The small tolerance absorbs rounding in the due time, and entries whose target is
        // already gone are dropped.
        if (o && now + 1e-9 >= t.at) Destroy(*o);
        return !o || now + 1e-9 >= t.at;
    });
    bool any = false;
    // OnDestroy hooks may destroy more: repeat until nothing is pending.
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        any = true;
        std::vector<Ref<Component>> comps;
        comps.swap(pendingComponentDestroys_);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c || c->owner_->dead_) continue;
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            c->StopAllRoutines();
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            components_[c->registryIndex_] = nullptr;
            ++removedComponents_;
            routines_.Sweep();
            auto& list = c->owner_->components_;
            // This frees the component, so it must remain the last use of c; the registry slot and
            // the routines are dealt with first.
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(pendingDestroys_);
        for (auto& ref : objs)
            if (GameObject* o = ref.Get(); o && !o->dead_) DestroyNow(*o);
    }
    if (any) FreeDestroyed();
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.dead_) return;
    DestroyNow(object);
    FreeDestroyed();
}

// Each DestroyNow takes its root out of roots_, which is what ends the loop. Roots created by an
// OnDestroy are destroyed too, and requests still queued are then dropped.
void Scene::Clear() {
    while (!roots_.empty()) DestroyNow(*roots_.back());
    pendingDestroys_.clear();
    pendingComponentDestroys_.clear();
    pendingStarts_.clear();
    timedDestroys_.clear();
    FreeDestroyed();
}

void Scene::MoveRootTo(GameObject& root, Scene& destination) {
    if (&destination == this || root.transform().Parent() || root.dead_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::unordered_set<const Component*> moved;
    for (GameObject* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        destination.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &destination;
        for (auto& c : o->components_) {
            // Must precede Register, which overwrites registryIndex_ with the slot in the
            // destination.
            components_[c->registryIndex_] = nullptr;
            ++removedComponents_;
            destination.Register(*c);
            moved.insert(c.get());
            if (c->startQueued_) {
                // Reset first, or QueueStart would return at once and the destination would never
                // queue the Start.
                c->startQueued_ = false;
                destination.QueueStart(*c);
            }
        }
    }
    std::erase(roots_, &root);
    destination.roots_.push_back(&root);
    routines_.MoveTo(destination.routines_,
                     [&](const Component* c) { return c && moved.count(c) > 0; });
}

}  // namespace engine
