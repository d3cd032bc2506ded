#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay_session.h"
#include "app/command_line.h"
#include "app/game_scenes.h"
#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/json_resource.h"
#include "data/player/map_utils.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "meta/profile_storage.h"
#include "support/scoped_temp_dir.h"

namespace test_app {

// The game as `brindle --headless --stage … [--autoplay]` runs it, on a fresh installation.
class HeadlessGame {
  public:
    HeadlessGame(const std::string& stage, uint64_t seed, bool autoplay,
                 const std::string& difficulty = "normal")
        : root_(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources"),
          engine_(engine::EngineConfig{true, seed, 8}) {
        engine::resources().SetRoot(root_);
        app::WireInputAndInterface(engine_, nullptr, dir_.path());
        engine_.AddModule<engine::AudioModule>(std::make_unique<engine::NullAudioBackend>(), root_);
        engine_.AddModule<engine::ArtLibrary>(root_);
        options.headless = true;
        options.autoplay = autoplay;
        options.stage = stage;
        options.difficulty = difficulty;
        options.seed = seed;
        options.dataDir = dir_.path().string();
        app::RegisterGameScenes(engine_, app::GameSceneOptions{options.dataDir, false});
        started = app::AutoplaySession::Start(engine_, options);
    }
    ~HeadlessGame() {
        engine_.ActiveScene().Clear();
        engine_.Scenes().Persistent().Clear();
        ProfileStorage::Close();
        GameData::Clear();
        MapUtils::ClearMapDataCache();
        GameResourcesUtils::ClearCaches();
        SetJsonResourceLoader({});
    }
    engine::Engine& engine() { return engine_; }
    void Seconds(double s) { engine_.RunFrames(static_cast<int>(s * 60 + 0.5)); }

    app::LaunchOptions options;
    bool started = false;

  private:
    test_support::ScopedTempDir dir_;
    std::filesystem::path root_;
    engine::Engine engine_;
};

}  // namespace test_app
