/*
 * Post collects jobs under a mutex and Drain takes the whole batch at once, then runs it unlocked.
 */
#include "engine/util/main_thread_queue.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> job) {
    if (!job) return;
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(job));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        // Holding this lock while running jobs would deadlock a job that posts, since the mutex is
        // not recursive.
        const std::lock_guard lock(mutex_);
        jobs.swap(pending_);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& e) {
            spdlog::error("Main thread job failed: {}", e.what());
        } catch (...) {
            spdlog::error("Main thread job failed with an unknown exception");
        }
    }
    // Jobs that threw are counted too.
    return jobs.size();
}

}  // namespace engine
