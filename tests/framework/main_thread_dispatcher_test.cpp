/*
 * Checks that work queued from another thread is run by the dispatcher component on the main
 * thread during a frame. Both tests join the worker before stepping frames, so the locals that the
 * queued callbacks share need no lock.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/time/time.h"
#include "framework/main_thread_dispatcher.h"
#include "support/headless_engine.h"

using namespace engine;
using framework::MainThreadDispatcher;
using testing_support::HeadlessEngineTest;

namespace {

class MainThreadDispatcherTest : public HeadlessEngineTest {};

TEST_F(MainThreadDispatcherTest, WorkFromOtherThreadsRunsInOrderOnTheNextFrame) {
    EXPECT_FALSE(MainThreadDispatcher::Enqueue([] {})) << "no dispatcher yet";
    scene().CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    std::vector<int> ran;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        // The index is captured by value, since the callbacks run after the loop has ended.
        for (int i = 0; i < 100; ++i)
            MainThreadDispatcher::Enqueue([&, i] {
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    Frames(1);
    ASSERT_EQ(ran.size(), 100u);
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
    EXPECT_TRUE(allOnMain);
}

TEST_F(MainThreadDispatcherTest, QueuedRoutinesStartOnTheDispatcherAndSurviveSceneChanges) {
    engine.Scenes().Register("Menu", [](Scene&) {});
    scene().CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    engine.Scenes().LoadScene("Menu");
    Frames(1);
    uint64_t resumedAt = 0;
    std::thread([&] {
        MainThreadDispatcher::EnqueueRoutine([&]() -> Routine {
            // One frame has passed, so the routine starts in the second and resumes in the third.
            // It uses its captures after suspending, so the queued callable must stay alive until
            // then.
            co_await NextFrame();
            resumedAt = Time::frameCount();
        });
    }).join();
    Frames(3);
    EXPECT_EQ(resumedAt, 3u);
}

}  // namespace
