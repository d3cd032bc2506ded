/*
 * Keeps a component's lifecycle in step with its own flags and its object's active state, and ties
 * its routines to that state. Refresh is the single place that compares the wanted state with the
 * delivered one and calls the hooks that close the gap. Delayed calls are ordinary routines with a
 * key kept beside their handle, so whatever ends routines ends them too.
 */
#include "engine/core/component.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

bool Component::ShouldBeLive() const {
    return owner_->activeInHierarchy_ && enabled_ && awoken_ && !destroyPending_;
}

void Component::Refresh() {
    // Once destruction is pending, no hook is delivered from here.
    if (destroyPending_) return;
    if (owner_->activeInHierarchy_ && !awoken_) {
        // The flag is set before the hook, as live_ is below, so a hook that gets back into
        // Refresh, for example through SetEnabled, does not run twice.
        awoken_ = true;
        Awake();
    }
    // Evaluated after Awake, which may have disabled the component or deactivated its object.
    if (ShouldBeLive() && !live_) {
        live_ = true;
        owner_->scene().JoinPhases(*this);
        OnEnable();
        // OnEnable may have switched the component off again, and then no Start is queued. A
        // component that has started is not queued again when re-enabled.
        if (!started_ && live_) owner_->scene().QueueStart(*this);
    } else if (!ShouldBeLive() && live_) {
        live_ = false;
        OnDisable();
    }
    // Tests the object and not enabled_, so merely disabling a component leaves its routines
    // running.
    if (!owner_->activeInHierarchy_) StopRoutinesOnDeactivate();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy_ || destroyPending_) {
        spdlog::warn("routine not started: object \"{}\" is inactive", owner_->Name());
        return {};
    }
    // Entries of ended routines are dropped at each start, which keeps the list from growing in a
    // long-lived component.
    std::erase_if(routines_, [](const std::weak_ptr<RoutineState>& w) {
        auto s = w.lock();
        return !s || s->finished;
    });
    auto state = owner_->scene().Routines().Start(*this, std::move(routine));
    routines_.push_back(state);
    return RoutineHandle(state);
}

void Component::StopAllRoutines() {
    // Marks the shared state as finished instead of destroying the coroutine, which may be the
    // very one making this call.
    for (auto& w : routines_)
        if (auto s = w.lock()) s->finished = true;
    routines_.clear();
    invokes_.clear();
}

void Component::StopRoutinesOnDeactivate() {
    if (!routines_.empty()) StopAllRoutines();
}

namespace {

// Parameters are taken by value because the coroutine outlives the call that made it. With delay 2
// and interval 0.5 the calls fall due at about 2, 2.5 and 3 seconds; an interval of 0 ends it
// after one call.
Routine DelayedCall(float delay, float interval, std::function<void()> fn) {
    co_await Wait(delay);
    fn();
    while (interval > 0) {
        co_await Wait(interval);
        fn();
    }
}

}  // namespace

void Component::Invoke(std::string key, float delay, std::function<void()> fn) {
    InvokeRepeating(std::move(key), delay, 0, std::move(fn));
}

void Component::InvokeRepeating(std::string key, float delay, float interval,
                                std::function<void()> fn) {
    std::erase_if(invokes_, [](const auto& e) { return !e.second.IsRunning(); });
    RoutineHandle h = StartRoutine(DelayedCall(delay, interval, std::move(fn)));
    // A start refused on an inactive object leaves nothing to cancel, so no key is recorded.
    if (h.IsRunning()) invokes_.emplace_back(std::move(key), h);
}

// Keys need not be unique: all calls under the key are stopped.
void Component::CancelInvoke(std::string_view key) {
    std::erase_if(invokes_, [&](auto& e) {
        if (e.first != key) return false;
        e.second.Stop();
        return true;
    });
}

void Component::CancelInvoke() {
    for (auto& e : invokes_) e.second.Stop();
    invokes_.clear();
}

bool Component::IsInvoking(std::string_view key) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& e) { return e.first == key && e.second.IsRunning(); });
}

}  // namespace engine
