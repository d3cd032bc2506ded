/*
 * Runs coroutines as routines that belong to a component. Start runs a routine to its first wait;
 * a wait records in the shared state what to wait for and which coroutine to continue, and Resume
 * later continues those whose wait is over. Nested routines share the state of their root, so
 * stopping or failing ends the whole chain. Ending only sets a flag; Sweep frees the frames.
 */
#include "engine/routine/routine.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A nested routine hands control straight to its parent, unless the whole routine has been
    // stopped; a normal end marks the state finished only at the root.
    if (p.continuation && !(p.state && p.state->finished)) return p.continuation;
    if (p.state && !p.continuation) p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("routine ended by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("routine ended by an unknown exception");
    }
    if (state) state->finished = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    // Returning the handle starts the child at once, with the parent suspended until the child's
    // final awaiter resumes it.
    return handle_;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) s->finished = true;
    state_.reset();
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s) return;  // a routine never started: nothing will resume it
    // This is the innermost coroutine, so Run continues a nested routine directly rather than its
    // root.
    s->resumePoint = h;
    s->wait = kind;
    s->suspendFrame = Time::frameCount();
    s->predicate = std::move(predicate);
    if (kind == WaitKind::Scaled) s->until = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::Realtime) s->until = Time::realtimeAsDouble() + seconds;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_) s->finished = true;
    Sweep();
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->owner = Ref<Component>(owner);
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->resumePoint = state->root;
    states_.push_back(state);
    Run(*state);
    return state;
}

void RoutineScheduler::Run(RoutineState& s) {
    s.running = true;
    s.wait = WaitKind::None;
    s.resumePoint.resume();
    s.running = false;
}

void RoutineScheduler::Resume(bool endOfFrame) {
    const uint64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double realNow = Time::realtimeAsDouble();
    // Routines started while resuming have already run to their first wait: not this pass.
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        // The state lives on the heap, so this reference survives states_ growing when a routine
        // starts another.
        RoutineState& s = *states_[i];
        if (s.finished || s.running) continue;
        if (!s.owner) {
            s.finished = true;
            continue;
        }
        if ((s.wait == WaitKind::EndOfFrame) != endOfFrame) continue;
        // A wait begun in frame 10 is not looked at before frame 11, even with zero seconds;
        // end-of-frame waits may resume in the same frame.
        if (s.wait != WaitKind::EndOfFrame && s.suspendFrame >= frame) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::Scaled:
                ready = now >= s.until - 1e-6;
                break;
            case WaitKind::Realtime:
                ready = realNow >= s.until - 1e-6;
                break;
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
                ready = true;
                break;
            case WaitKind::Until:
                ready = !s.predicate || s.predicate();
                break;
            case WaitKind::None:
                ready = false;
                break;
        }
        // The predicate may have stopped this very routine, so finished is checked again.
        if (ready && !s.finished) Run(s);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Frames are freed only here, never while they run; freeing one may stop others, so loop.
    for (bool again = true; again;) {
        again = false;
        // Frames are destroyed after erase_if is done, because destructors of their locals may
        // stop other routines.
        std::vector<std::shared_ptr<RoutineState>> done;
        std::erase_if(states_, [&](const std::shared_ptr<RoutineState>& s) {
            if (!s->finished || s->running) return false;
            done.push_back(s);
            return true;
        });
        for (auto& s : done) {
            if (s->root) s->root.destroy();
            s->root = {};
            again = true;
        }
    }
}

void RoutineScheduler::MoveTo(RoutineScheduler& other,
                              const std::function<bool(const Component*)>& owned) {
    // Only the list entry moves; the state object stays the same, so existing handles and pending
    // waits carry on.
    std::erase_if(states_, [&](const std::shared_ptr<RoutineState>& s) {
        if (!owned(s->owner.Get())) return false;
        other.states_.push_back(s);
        return true;
    });
}

}  // namespace engine
