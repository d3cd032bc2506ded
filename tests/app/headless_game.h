#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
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
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "meta/profile_storage.h"
#include "support/scoped_temp_dir.h"

namespace app_test {

// Asks HeadlessGame for a survival run (`--survival`) instead of a stage.
struct SurvivalRun {};

// The game as `brindle --headless --stage … [--autoplay]` runs it, on a fresh installation.
class HeadlessGame {
  public:
    // `brindle --headless --survival [--autoplay]`.
    HeadlessGame(SurvivalRun, uint64_t seed, bool autoplay, bool botGear = false)
        : HeadlessGame("", seed, autoplay, "virtual", "", false, "normal", botGear, true) {}
    // `input` "keyboard": the bot presses real keys, pumped from SDL's queue as a window would
    // (`pumpEvents` pumps it without the bot: virtual gamepads arrive there).
    HeadlessGame(const std::string& stage, uint64_t seed, bool autoplay,
                 const std::string& input = "virtual", const std::string& controlsFile = "",
                 bool pumpEvents = false, const std::string& difficulty = "normal",
                 bool botGear = false, bool survival = false,
                 const std::filesystem::path& resources = {})
        : root_(resources.empty() ? std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources"
                                  : resources),
          engine_(engine::EngineConfig{true, seed, 8}) {
        engine::resources().SetRoot(root_);
        if (!controlsFile.empty()) std::ofstream(dir_.path() / "controls.json") << controlsFile;
        wiring_.emplace(app::WireInputAndInterface(engine_, nullptr, dir_.path(),
                                                   pumpEvents || input == "keyboard"));
        engine_.AddModule<engine::AudioModule>(std::make_unique<engine::NullAudioBackend>(), root_);
        engine_.AddModule<engine::ArtLibrary>(root_);
        options.headless = true;
        options.autoplay = autoplay;
        options.autoplayInput = input;
        options.stage = stage;
        options.survival = survival;
        options.difficulty = difficulty;
        options.botGear = botGear;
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
    // Gives an SDL event to the game as the window's event pump would.
    void Route(const SDL_Event& e) { wiring_->route(e); }
    const app::InterfaceWiring& Wiring() const { return *wiring_; }
    const std::filesystem::path& DataDir() const { return dir_.path(); }
    void Seconds(double s) { engine_.RunFrames(static_cast<int>(s * 60 + 0.5)); }

    app::LaunchOptions options;
    bool started = false;

  private:
    test_support::ScopedTempDir dir_;
    std::filesystem::path root_;
    engine::Engine engine_;
    std::optional<app::InterfaceWiring> wiring_;
};

}  // namespace app_test
