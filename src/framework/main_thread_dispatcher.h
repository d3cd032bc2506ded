#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/persistent_singleton.h"
#include "engine/util/main_thread_queue.h"

namespace framework {

// Runs work handed over by other threads (answers of online services) on the main thread, in
// the order it was queued, during the dispatcher's Update of the next frame. One instance for the
// whole run; it survives scene changes.
class MainThreadDispatcher : public engine::PersistentSingleton<MainThreadDispatcher> {
  public:
    // Callable from any thread. False, with an error line, when no dispatcher exists.
    static bool Enqueue(std::function<void()> action);
    // Starts the routine on the dispatcher object, on the main thread.
    static bool EnqueueRoutine(std::function<engine::Routine()> routine);

    void Update() override;
    void OnDestroy() override;

  protected:
    void OnFirstAwake() override;

  private:
    static std::shared_ptr<engine::MainThreadQueue> CurrentQueue();

    std::shared_ptr<engine::MainThreadQueue> queue_ = std::make_shared<engine::MainThreadQueue>();
    static inline std::mutex mutex_;
    static inline std::weak_ptr<engine::MainThreadQueue> current_;
};

}  // namespace framework
