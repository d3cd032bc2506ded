/*
 * Tests a queue that takes jobs from any number of threads and runs them on the thread that calls
 * Drain, which returns how many it ran. The tests cover order across threads, jobs that post
 * further jobs, and jobs that throw.
 */
#include "engine/util/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/log_capture.h"

namespace engine {
namespace {

TEST(MainThreadQueue, JobsFromManyThreadsRunOnTheDrainingThreadInOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kJobs = 2000;
    const auto mainThread = std::this_thread::get_id();
    // Starting at -1 lets job 0 pass the same check as the rest, as 0 - 1 = -1. These plain
    // variables need no lock, because only jobs touch them and all jobs run on the draining
    // thread.
    std::vector<int> lastSeen(kThreads, -1);
    int ran = 0;
    bool ordered = true, onMain = true;

    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kJobs; ++i) {
                queue.Post([&, t, i] {
                    // Order is checked per producer only; jobs of different threads may interleave
                    // freely.
                    ordered = ordered && lastSeen[static_cast<size_t>(t)] == i - 1;
                    lastSeen[static_cast<size_t>(t)] = i;
                    onMain = onMain && std::this_thread::get_id() == mainThread;
                    ++ran;
                });
            }
            // Counted after the thread's last Post, so once the loop below ends every job has been
            // queued.
            ++finished;
        });
    }
    size_t drained = 0;
    while (finished < kThreads) drained += queue.Drain();
    for (auto& p : producers) p.join();
    // Picks up jobs posted after the loop's last Drain had taken its share.
    drained += queue.Drain();

    EXPECT_EQ(drained, size_t{kThreads * kJobs});
    EXPECT_EQ(ran, kThreads * kJobs);
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, JobsPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        // Post is called from inside a running job, so Drain must not hold a plain mutex while it
        // runs jobs.
        queue.Post([&] { ran.push_back(2); });
    });
    queue.Post(std::function<void()>());  // ignored
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueue, AThrowingJobIsLoggedAndTheRestStillRun) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("lost connection"); });
    queue.Post([] { throw 42; });
    queue.Post([&] { ran.push_back(4); });
    LogCapture log;
    // Jobs that throw count as run, so the total is 4 although only two left a mark.
    EXPECT_EQ(queue.Drain(), 4u);
    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    EXPECT_NE(log.Text().find("error Main thread job failed: lost connection"), std::string::npos);
    // The thrown int is no std::exception and has no message to log.
    EXPECT_NE(log.Text().find("unknown exception"), std::string::npos);
}

}  // namespace
}  // namespace engine
