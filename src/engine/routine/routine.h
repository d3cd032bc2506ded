#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
struct RoutineState;

// A timed routine: a coroutine owned by a component and resumed by the engine's frame loop.
//
//   Routine Blink() {
//       for (int i = 0; i < 6; ++i) { Toggle(); co_await Wait(0.25f); }
//   }
//   StartRoutine(Blink());
//
// A routine may `co_await` another Routine; the inner one runs to its end before the outer one
// continues, and both end together if the owner stops them.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine from inside another runs it as a sub-routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

// Bookkeeping of one started routine; shared with the handles that observe it.
struct RoutineState {
    Ref<Component> owner;
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    uint64_t suspendFrame = 0;
    bool running = false;
    bool finished = false;  // ran to its end or was stopped; never resumed again
};

// Observes a started routine; stopping through it is safe at any time, even after it ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->finished;
    }
    void Stop();

  private:
    std::weak_ptr<RoutineState> state_;
};

// Awaitables. Each resumes in the routine phase of a later frame, never the frame it was awaited.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled game time (stops while paused, slows in slow motion).
inline WaitAwaiter Wait(float seconds) {
    return {WaitKind::Scaled, seconds, {}};
}
// Waits real seconds, unaffected by the time scale.
inline WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::Realtime, seconds, {}};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
// Resumes at the end of the frame, after every LateUpdate.
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
// Checks the condition once per frame and resumes the first frame it holds.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

// Runs the routines of one scene.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    std::shared_ptr<RoutineState> Start(Component& owner, Routine routine);
    // Resumes routines waiting on time, frames or conditions (after Update).
    void ResumeFrame() { Resume(false); }
    // Resumes routines waiting for the end of the frame (after LateUpdate).
    void ResumeEndOfFrame() { Resume(true); }
    // Frees the frames of finished and stopped routines.
    void Sweep();
    // Hands every routine owned by the given components to another scheduler.
    void MoveTo(RoutineScheduler& other, const std::function<bool(const Component*)>& owned);
    size_t Count() const { return states_.size(); }

  private:
    void Resume(bool endOfFrame);
    static void Run(RoutineState& s);
    std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace engine
