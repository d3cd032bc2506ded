#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace testing_support {

// A headless engine for scene tests: frames of exactly 1/60 s.
class HeadlessEngineTest : public ::testing::Test {
  protected:
    HeadlessEngineTest() : engine(engine::EngineConfig{true, 1234, 8}) {}
    // Unload while the test's own members (logs the hooks write to) still exist.
    void TearDown() override {
        engine.ActiveScene().Clear();
        engine.Scenes().Persistent().Clear();
    }
    engine::Scene& scene() { return engine.ActiveScene(); }
    void Frames(int n) { engine.RunFrames(n); }

    engine::Engine engine;
};

// Writes "<name>.<Hook>" into a shared log for every hook it receives.
class HookRecorder : public engine::Component {
  public:
    HookRecorder(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { log_.push_back(name_ + "." + hook); }
    std::string name_;
    std::vector<std::string>& log_;
};

}  // namespace testing_support
