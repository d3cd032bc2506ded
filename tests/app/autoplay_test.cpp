#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/autoplay_session.h"
#include "app/game_scenes.h"
#include "app/headless_game.h"
#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "data/player/map_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/frame_loop.h"
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "engine/ui/ui_module.h"
#include "framework/event_dispatcher.h"
#include "meta/profile_storage.h"
#include "modes/game_controller.h"
#include "stage/transport_jet.h"
#include "support/scoped_temp_dir.h"
#include "units/hero_services.h"
#include "units/unit_registry.h"

namespace {

using app_test::HeadlessGame;

// What a finished run leaves: its report, what the records say, and a hash of the final state
// (the report, the player's records and where every unit of the stage ended up).
struct StageRun {
    app::RunReport report;
    std::string reportText;
    bool passedInRecords = false;
    int32_t recordedCoins = 0;
    uint64_t stateHash = 0;
};

// Folds the text in one byte at a time: XOR into the hash, then multiply, with unsigned 64-bit
// wraparound as part of the scheme. Reading the bytes as unsigned char keeps those above 127 from
// being sign-extended into the upper bits.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Plays a stage to its end with the bot.
StageRun PlayStage(const std::string& stage, uint64_t seed, double maxSeconds = 600,
                   const std::string& input = "virtual", const std::string& controls = "") {
    StageRun run;
    HeadlessGame game(stage, seed, true, input, controls);
    EXPECT_TRUE(game.started);
    engine::RunHeadless(game.engine(), engine::RunLimits{0, maxSeconds});
    EXPECT_FALSE(app::AutoplaySession::Failed());
    if (auto report = app::AutoplaySession::Report(game.engine(), game.options))
        run.report = *report;
    run.reportText = run.report.ToJson();
    run.passedInRecords = MapUtils::IsStagePassed(stage, Difficulty::Normal);
    run.recordedCoins = GameData::playerResources ? GameData::playerResources->coin : -1;
    std::string state = run.reportText;
    if (GameData::playerResources) state += engine::Json(*GameData::playerResources).dump();
    if (GameData::playerCampaignStageProgress)
        state += engine::Json(*GameData::playerCampaignStageProgress).dump();
    if (const GameController* game = GameController::TryInstance())
        for (const BaseUnit* unit : game->Units()) {
            const engine::Vec2 p = unit->transform().Position();
            state += std::to_string(unit->id) + "@" + std::to_string(p.x) + "," +
                     std::to_string(p.y) + ";";
        }
    run.stateHash = Fnv1a(state);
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

// Each boss stage with the gear a player has by then (--bot-gear): the bot beats the boss, and the
// gear is what the profile holds.
TEST(AutoplayTest, TheBotBeatsEachBossWithTheGearOfItsStage) {
    const struct {
        const char* stage;
        int boss, level;    // the hero's level
        int gun, gunLevel;  // the gun carried and its level
    } stages[] = {{"1.4", 1000, 3, GunId::Uzi, 3},
                  {"1.8", 1001, 6, GunId::Uzi, 6},
                  {"2.4", 1002, 7, GunId::Uzi, 7},
                  {"3.4", 1003, 11, GunId::M4, 10}};
    for (const auto& c : stages) {
        SCOPED_TRACE(c.stage);
        HeadlessGame game(c.stage, 3, true, "virtual", "", false, "normal", true);
        ASSERT_TRUE(game.started);
        engine::RunHeadless(game.engine(), engine::RunLimits{0, 600});
        ASSERT_TRUE(GameData::playerGuns && GameData::playerRambos);
        EXPECT_EQ(GameData::playerGuns->GetGunLevel(c.gun), c.gunLevel);
        EXPECT_EQ(ProfileManager::UserProfile()->gunNormalId.data(), c.gun);
        EXPECT_EQ(GameData::playerRambos->GetRamboLevel(0), c.level);
        const auto report = app::AutoplaySession::Report(game.engine(), game.options);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->result, "win");
        EXPECT_EQ(report->kills.count(c.boss) ? report->kills.at(c.boss) : 0, 1);
    }
}

// The submarine's river, steered on the boat, on every seed a player might meet: the bot wins
// with the gear of map 3 and sinks the boss each time.
TEST(AutoplayTest, TheBotSinksTheSubmarineOnEverySeedFromOneToTen) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        HeadlessGame game("3.4", seed, true, "virtual", "", false, "normal", true);
        ASSERT_TRUE(game.started);
        engine::RunHeadless(game.engine(), engine::RunLimits{0, 600});
        const auto report = app::AutoplaySession::Report(game.engine(), game.options);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->result, "win");
        EXPECT_EQ(report->kills.count(1003) ? report->kills.at(1003) : 0, 1);
    }
}

// The hazard test stage: begun on the boat, then breakables, poison, the bridge, both lifts,
// the waypoint bar, the supply crate, the floor-change doors and the ferry.
TEST(AutoplayTest, TheBotBeatsTheHazardTestStage) {
    const StageRun run = PlayStage("test_hazards", 7, 300);
    EXPECT_EQ(run.report.result, "win");
    int kills = 0;
    for (const auto& [kind, count] : run.report.kills) kills += count;
    EXPECT_EQ(kills, 9) << "every placed enemy";
}

// The roster's test stage holds one of every enemy kind; the bot beats them all. A test stage is
// entered like a listed one but its win is not campaign progress.
TEST(AutoplayTest, TheBotBeatsTheTestStageOfEveryEnemyKind) {
    const StageRun run = PlayStage("test_roster", 3);
    EXPECT_EQ(run.report.result, "win");
    for (int id : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 100, 101, 102, 103})
        EXPECT_TRUE(run.report.kills.count(id) && run.report.kills.at(id) >= 1) << "kind " << id;
    EXPECT_FALSE(run.passedInRecords);
}

TEST(AutoplayTest, AListedStageThatCannotBeBuiltIsRefusedBeforeAnythingIsPlayed) {
    // A copy of the content in which stage 3.5, listed in the stage table, has lost its layout.
    test_support::ScopedTempDir copy;
    std::filesystem::copy(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources", copy.path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy.path() / "Map" / "3.5.tmj");
    HeadlessGame game("3.5", 3, true, "virtual", "", false, "normal", false, false, copy.path());
    ASSERT_TRUE(game.started);
    engine::RunHeadless(game.engine(), engine::RunLimits{0, 600});
    EXPECT_TRUE(app::AutoplaySession::Failed());
    EXPECT_EQ(app::AutoplaySession::FailureExitCode(), 3);
    EXPECT_LT(engine::Time::unscaledTime(), 1.0f) << "the run went on without a stage";
    EXPECT_FALSE(app::AutoplaySession::Report(game.engine(), game.options));
}

// The keyboard bot presses real keys, found through the bindings: with the movement and jump
// moved off their default keys (D no longer moves) it still plays the stage through.
TEST(AutoplayTest, TheKeyboardBotWinsThroughRealKeyEventsAndTheRemappedKeys) {
    const StageRun run = PlayStage("1.1", 4, 600, "keyboard",
                                   R"({"keyboard": {"moveLeft": ["Left"], "moveRight": ["Right"],
                                   "jump": ["Up"]}})");
    EXPECT_EQ(run.report.result, "win");
    EXPECT_TRUE(run.passedInRecords);
    EXPECT_GT(run.report.kills.size(), 0u);
    // Key events through SDL's queue replay like the virtual controls do.
    const StageRun again = PlayStage("1.1", 4, 600, "keyboard",
                                     R"({"keyboard": {"moveLeft": ["Left"], "moveRight": ["Right"],
                                                      "jump": ["Up"]}})");
    EXPECT_EQ(again.stateHash, run.stateHash);
}

// Both runs begin from an empty data directory of their own, so the seed is the one input they
// share. The report text is compared first because a mismatch there is readable, while the hash
// also covers records and positions.
TEST(AutoplayTest, TheSameSeedReplaysTheStageToTheSameFinalState) {
    const StageRun first = PlayStage("1.1", 11);
    const StageRun second = PlayStage("1.1", 11);
    EXPECT_EQ(first.reportText, second.reportText);
    EXPECT_EQ(first.stateHash, second.stateHash);
    // The hash does see the run: another seed plays differently.
    EXPECT_NE(PlayStage("1.1", 12).stateHash, first.stateHash);
}

TEST(AutoplayTest, AStageTheTableDoesNotListEndsTheRunWithoutAReport) {
    HeadlessGame game("9.9", 1, true);
    // Start() accepts the unknown stage name; the failure shows up once frames run.
    ASSERT_TRUE(game.started);
    engine::RunHeadless(game.engine(), engine::RunLimits{0, 30.0});
    EXPECT_TRUE(app::AutoplaySession::Failed());
    EXPECT_TRUE(game.engine().QuitRequested());
    EXPECT_FALSE(app::AutoplaySession::Report(game.engine(), game.options));
}

// Stage 1.1 starts in the air: the jet flies in with the hero aboard, drops him by parachute
// onto the spawn point, and climbs away.
TEST(AutoplayTest, TheJetFliesTheHeroInAndHeLandsByParachute) {
    // The bot is off, so the test itself presses START and can watch the opening step by step.
    HeadlessGame game("1.1", 3, false);
    game.Seconds(0.2);
    ASSERT_EQ(game.engine().ActiveScene().Name(), "GamePlay");
    auto* ui = engine::ui::UiModule::Find();
    ASSERT_NE(ui, nullptr);
    ui->Submit();  // START on the pre-stage sheet
    game.Seconds(0.1);

    GameController& controller = *GameController::Instance();
    auto* jet = game.engine().ActiveScene().FindObjectOfType<TransportJet>();
    ASSERT_NE(jet, nullptr);
    BaseUnit* hero = controller.Player();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->transform().IsChildOf(jet->transform()));
    EXPECT_FALSE(hero->Enabled());
    EXPECT_FALSE(controller.IsGameStarted());
    const engine::Vec2 aboard = hero->transform().Position();
    game.Seconds(2);
    EXPECT_TRUE(hero->transform().IsChildOf(jet->transform()));
    EXPECT_NE(hero->transform().Position().x, aboard.x);  // carried along

    // Since START 0.1 + 2 + 2.2 = 4.3 s have passed: beyond the 4 s flight, yet short of the
    // landing at 5 s.
    game.Seconds(2.2);  // the flight takes 4 s: the hero jumps
    EXPECT_EQ(hero->transform().Parent(), nullptr);
    EXPECT_FALSE(controller.IsGameStarted());
    game.Seconds(1.1);  // 1 s of parachute
    const auto* points = CampaignMapPoints::Get();
    ASSERT_NE(points, nullptr);
    EXPECT_NEAR(hero->transform().Position().x, points->PlayerSpawnPoint().x, 0.05f);
    EXPECT_TRUE(controller.IsGameStarted());
    EXPECT_TRUE(hero->Enabled());
    ASSERT_NE(hero->Rigid(), nullptr);
    EXPECT_TRUE(hero->Rigid()->Simulated());

    // Even counted from the landing, those 5 s end within this span, so the jet must have left the
    // scene.
    game.Seconds(5.5);  // a second's wait, then 4 s of climbing away
    EXPECT_EQ(game.engine().ActiveScene().FindObjectOfType<TransportJet>(), nullptr);
}

}  // namespace

namespace {

// A player who has learnt the mirror shield: the bot presses the skill button when the fight
// calls for it, the shield goes up, and the stage is still won.
TEST(AutoplayTest, TheBotUsesTheBoundActiveSkill) {
    HeadlessGame game("1.1", 7, true);
    ASSERT_TRUE(game.started);
    // The records are read while the title loads; the hero reads its skills when it is made.
    for (int i = 0; i < 600 && !GameData::playerRamboSkills; ++i)
        engine::RunHeadless(game.engine(), engine::RunLimits{1});
    ASSERT_TRUE(GameData::playerRamboSkills);
    GameData::playerRamboSkills->items[0].levels[11] = 3;
    for (int i = 0; i < 60 * 60 && !UnitRegistry::TryPlayer(); ++i)
        engine::RunHeadless(game.engine(), engine::RunLimits{1});
    ASSERT_NE(UnitRegistry::TryPlayer(), nullptr);
    int shields = 0;
    framework::EventDispatcher::GetOrCreate()
        .RegisterListener<framework::EventID::ActiveReflectShield>(nullptr,
                                                                   [&shields] { ++shields; });
    engine::RunHeadless(game.engine(), engine::RunLimits{0, 600.0});
    EXPECT_GE(shields, 1);
    const auto report = app::AutoplaySession::Report(game.engine(), game.options);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->result, "win");
}

}  // namespace
