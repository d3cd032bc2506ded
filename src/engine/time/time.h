#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    float fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, levelLoadTime = 0;
    float fixedStepFraction = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// The clock that game code reads. The engine advances it once per frame; during fixed steps
// deltaTime() reads the fixed step. Scaled values stop at time scale 0 (paused, advertisement)
// and slow down at 0.2 (slow motion); unscaled and realtime values never do.
class Time {
  public:
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float time() { return static_cast<float>(s_.inFixedStep ? s_.fixedTime : s_.time); }
    static double timeAsDouble() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    // Real seconds since the engine started; in headless runs every frame counts 1/60 s.
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
    static double realtimeAsDouble() { return s_.realtime; }
    static float timeSinceLevelLoad() { return static_cast<float>(s_.time - s_.levelLoadTime); }
    static uint64_t frameCount() { return s_.frameCount; }
    static bool inFixedTimeStep() { return s_.inFixedStep; }
    // Differs for every fixed step of the process, across engines: the key of what is looked up
    // once per step and shared by many components.
    static uint64_t fixedStepSerial() { return fixedStepSerial_; }
    // How far this frame's time has gone into the next fixed step, 0…1: drawing places bodies
    // that far between their poses after the last two steps. Read it only to draw.
    static float fixedStepFraction() { return s_.fixedStepFraction; }

    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 1e-4f ? dt : 1e-4f; }
    // The longest frame the game is told about: a stall does not turn into a huge step.
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt) { s_.maximumDeltaTime = dt; }

  private:
    friend class Engine;
    friend class SceneManager;
    using State = TimeState;
    static inline State s_{};
    static inline uint64_t fixedStepSerial_ = 0;
};

}  // namespace engine
