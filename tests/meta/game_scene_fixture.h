#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/json_resource.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "framework/loading.h"
#include "framework/sound_manager.h"
#include "framework/time_scale.h"
#include "meta/profile_storage.h"
#include "meta/start_scene.h"
#include "support/scoped_temp_dir.h"

namespace meta_test {

// The game as the application assembles it, headless, on the shipped resources and a fresh
// data directory.
class GameSceneTest : public ::testing::Test {
  protected:
    GameSceneTest() : engine(engine::EngineConfig{true, 99, 8}) {
        const std::string root = std::string(BRINDLE_SOURCE_DIR) + "/resources";
        engine::resources().SetRoot(root);
        engine.AddModule<engine::AudioModule>(std::make_unique<engine::NullAudioBackend>(), root);
        engine.AddModule<engine::ArtLibrary>(root);
        GameData::Clear();
        GameResourcesUtils::ClearCaches();
        framework::Loading::nextScene = "Login";
        // The clock's requests are global: a test that ended paused leaves its pause behind.
        framework::TimeScale::ReleaseAll();
    }
    ~GameSceneTest() override {
        engine.ActiveScene().Clear();
        engine.Scenes().Persistent().Clear();
        ProfileStorage::Close();
        GameData::Clear();
        SetJsonResourceLoader({});
    }

    void StartGame(bool euBuild = false) {
        app::RegisterGameScenes(engine, app::GameSceneOptions{dataDir.path().string(), euBuild});
        engine.Scenes().LoadScene(StartScene::kSceneName);
    }
    // Runs frames until the active scene has the name, at most maxFrames; false if it never did.
    bool RunUntilScene(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            // Checked before each frame, so a scene already active costs none; the check after the
            // loop covers the last frame run.
            if (ActiveName() == name) return true;
            engine.RunFrames(1);
        }
        return ActiveName() == name;
    }
    // Runs 60 frames for a second; adding 0.5 rounds to the nearest frame, so 0.2 s gives 12.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    const std::string& ActiveName() { return engine.ActiveScene().Name(); }
    engine::AudioSource* SoundSource(const char* child) {
        auto* sound = framework::SoundManager::Instance();
        engine::Transform* t = sound ? sound->transform().Find(child) : nullptr;
        return t ? t->gameObject().GetComponent<engine::AudioSource>() : nullptr;
    }

    // Declared before engine and so destroyed after it.
    test_support::ScopedTempDir dataDir;
    engine::Engine engine;
};

}  // namespace meta_test
