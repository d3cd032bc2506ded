#include "framework/main_thread_dispatcher.h"

#include <spdlog/spdlog.h>

namespace framework {

std::shared_ptr<engine::MainThreadQueue> MainThreadDispatcher::CurrentQueue() {
    std::lock_guard lock(mutex_);
    return current_.lock();
}

bool MainThreadDispatcher::Enqueue(std::function<void()> action) {
    const auto queue = CurrentQueue();
    if (!queue) {
        spdlog::error("MainThreadDispatcher: the dispatcher object is missing from the scene");
        return false;
    }
    queue->Post(std::move(action));
    return true;
}

namespace {

// A coroutine made by a lambda reads the lambda's captures through the lambda object: keep that
// object alive in this frame for as long as the routine runs.
engine::Routine RunOwned(std::function<engine::Routine()> factory) {
    co_await factory();
}

}  // namespace

bool MainThreadDispatcher::EnqueueRoutine(std::function<engine::Routine()> routine) {
    return Enqueue([routine = std::move(routine)] {
        if (MainThreadDispatcher* d = Instance()) d->StartRoutine(RunOwned(routine));
    });
}

void MainThreadDispatcher::OnFirstAwake() {
    std::lock_guard lock(mutex_);
    current_ = queue_;
}

void MainThreadDispatcher::Update() {
    queue_->Drain();
}

void MainThreadDispatcher::OnDestroy() {
    if (Instance() != this) return;
    std::lock_guard lock(mutex_);
    current_.reset();
}

}  // namespace framework
