#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Jobs handed to the main thread by other threads (answers of online services and the like).
// Post() may be called from any thread; Drain() runs on the main thread, once per frame.
class MainThreadQueue {
  public:
    // Queues a job; an empty function is ignored.
    void Post(std::function<void()> job);

    // Runs, in posting order, every job queued before the drain began and returns how many
    // ran. Jobs posted meanwhile (also by the jobs themselves) wait for the next drain, and run
    // outside the lock so that they may post. An exception escaping a job is logged and the
    // remaining jobs still run.
    std::size_t Drain();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
