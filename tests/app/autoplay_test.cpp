#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/autoplay_session.h"
#include "app/game_scenes.h"
#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/json_resource.h"
#include "data/player/map_utils.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/frame_loop.h"
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "meta/profile_storage.h"
#include "modes/game_controller.h"
#include "support/scoped_temp_dir.h"

namespace {

// What a finished run leaves: its report, what the records say, and a hash of the final state
// (the report, the player's records and where every unit of the stage ended up).
struct StageRun {
    app::RunReport report;
    std::string reportText;
    bool passedInRecords = false;
    int32_t recordedCoins = 0;
    uint64_t stateHash = 0;
};

uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Plays a stage from a fresh installation as `brindle --headless --stage … --autoplay` does.
StageRun PlayStage(const std::string& stage, uint64_t seed, double maxSeconds = 600) {
    test_support::ScopedTempDir dir;
    StageRun run;
    {
        const std::filesystem::path root = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";
        engine::resources().SetRoot(root);
        engine::Engine engine(engine::EngineConfig{true, seed, 8});
        app::WireInputAndInterface(engine, nullptr, dir.path());
        engine.AddModule<engine::AudioModule>(std::make_unique<engine::NullAudioBackend>(), root);
        engine.AddModule<engine::ArtLibrary>(root);
        app::LaunchOptions o;
        o.headless = o.autoplay = true;
        o.stage = stage;
        o.seed = seed;
        o.dataDir = dir.path().string();
        app::RegisterGameScenes(engine, app::GameSceneOptions{o.dataDir, false});
        EXPECT_TRUE(app::AutoplaySession::Start(engine, o));
        engine::RunHeadless(engine, engine::RunLimits{0, maxSeconds});
        EXPECT_FALSE(app::AutoplaySession::Failed());
        if (auto report = app::AutoplaySession::Report(engine, o)) run.report = *report;
        run.reportText = run.report.ToJson();
        run.passedInRecords = MapUtils::IsStagePassed(stage, Difficulty::Normal);
        run.recordedCoins = GameData::playerResources ? GameData::playerResources->coin : -1;
        std::string state = run.reportText;
        if (GameData::playerResources) state += engine::Json(*GameData::playerResources).dump();
        if (GameData::playerCampaignStageProgress)
            state += engine::Json(*GameData::playerCampaignStageProgress).dump();
        if (GameController::Exists())
            for (const BaseUnit* unit : GameController::Instance()->Units()) {
                const engine::Vec2 p = unit->transform().Position();
                state += std::to_string(unit->id) + "@" + std::to_string(p.x) + "," +
                         std::to_string(p.y) + ";";
            }
        run.stateHash = Fnv1a(state);
        engine.ActiveScene().Clear();
        engine.Scenes().Persistent().Clear();
    }
    ProfileStorage::Close();
    GameData::Clear();
    MapUtils::ClearMapDataCache();
    GameResourcesUtils::ClearCaches();
    SetJsonResourceLoader({});
    return run;
}

TEST(AutoplayTest, TheBotWinsEveryStageOfTheFirstMapOnNormal) {
    for (const char* stage : {"1.1", "1.2", "1.3"}) {
        const StageRun run = PlayStage(stage, 7);
        EXPECT_EQ(run.report.result, "win") << stage;
        EXPECT_EQ(run.report.stage, stage);
        EXPECT_EQ(run.report.stars, 1) << stage;
        EXPECT_GT(run.report.kills.size(), 0u) << stage;
        EXPECT_GT(run.report.coinsCollected, 0) << stage;
        ASSERT_FALSE(run.report.rewards.empty()) << stage;
        EXPECT_EQ(run.report.rewards[0].type, RewardType::Coin) << stage;
        // The win went into the records: the stage counts as passed and the coins were paid.
        EXPECT_TRUE(run.passedInRecords) << stage;
        EXPECT_EQ(run.report.coin, run.recordedCoins) << stage;
    }
}

TEST(AutoplayTest, TheSameSeedReplaysTheStageToTheSameFinalState) {
    const StageRun first = PlayStage("1.1", 11);
    const StageRun second = PlayStage("1.1", 11);
    EXPECT_EQ(first.reportText, second.reportText);
    EXPECT_EQ(first.stateHash, second.stateHash);
    // The hash does see the run: another seed plays differently.
    EXPECT_NE(PlayStage("1.1", 12).stateHash, first.stateHash);
}

TEST(AutoplayTest, AStageTheTableDoesNotListEndsTheRunWithoutAReport) {
    test_support::ScopedTempDir dir;
    const std::filesystem::path root = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";
    engine::resources().SetRoot(root);
    {
        engine::Engine engine(engine::EngineConfig{true, 1, 8});
        app::WireInputAndInterface(engine, nullptr, dir.path());
        app::LaunchOptions o;
        o.headless = o.autoplay = true;
        o.stage = "9.9";
        o.dataDir = dir.path().string();
        app::RegisterGameScenes(engine, app::GameSceneOptions{o.dataDir, false});
        ASSERT_TRUE(app::AutoplaySession::Start(engine, o));
        engine::RunHeadless(engine, engine::RunLimits{0, 30.0});
        EXPECT_TRUE(app::AutoplaySession::Failed());
        EXPECT_TRUE(engine.QuitRequested());
        EXPECT_FALSE(app::AutoplaySession::Report(engine, o));
        engine.ActiveScene().Clear();
        engine.Scenes().Persistent().Clear();
    }
    ProfileStorage::Close();
    GameData::Clear();
    SetJsonResourceLoader({});
}

}  // namespace
