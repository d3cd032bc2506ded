#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "framework/main_thread_dispatcher.h"
#include "support/headless_engine.h"

namespace online_test {

// A headless engine with the main-thread dispatcher that hands HTTP answers to the main thread.
class OnlineSceneTest : public testing_support::HeadlessEngineTest {
  protected:
    OnlineSceneTest() {
        scene()
            .CreateObject("MainThreadDispatcher")
            .AddComponent<framework::MainThreadDispatcher>();
    }

    // Frames until `done`, paced at 5 ms each so that an answer from a local server arrives in a
    // few frames of game time (a second of game time is 300 ms of waiting), long before the
    // ten-second limit; false after ten real seconds.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

}  // namespace online_test
