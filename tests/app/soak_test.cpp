#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <tuple>

#include "app/headless_game.h"
#include "engine/core/scene.h"
#include "modes/game_controller.h"
#include "modes/ui_controller.h"
#include "stage/map.h"
#include "units/base_unit.h"

namespace {

using app_test::HeadlessGame;

// Seeds per stage and difficulty: enough to vary the fights, few enough for a two-core CI under
// the sanitizers (docs/autoplay.md, "Soak"). 105 and 155 once left the hero falling forever
// past the last zone (1.1 on crazy, 1.2 on hard).
constexpr uint64_t kSeeds[] = {1, 2, 3, 4, 5, 6, 105, 155};
constexpr double kStallSeconds = 60;
constexpr double kLimitSeconds = 1200;  // far beyond any stage's end; reaching it is a fault

// What counts as the stage moving on: the zone, the kills, the hero's place (to half a unit),
// whether the hero lives, and the boss bar (to a percent: a boss fight can outlast a minute).
struct Progress {
    int zone = 0;
    int kills = 0;
    long heroX = 0;
    bool heroAlive = false;
    long bossBar = 0;
    bool operator==(const Progress&) const = default;
};

Progress Observe(HeadlessGame& game) {
    Progress p;
    engine::Scene& scene = game.engine().ActiveScene();
    if (const Map* map = scene.FindObjectOfType<Map>()) p.zone = map->CurrentZoneId();
    if (const auto report = app::AutoplaySession::Report(game.engine(), game.options))
        for (const auto& [id, count] : report->kills) p.kills += count;
    if (const GameController* controller = GameController::TryInstance())
        if (const BaseUnit* hero = controller->Player()) {
            p.heroX = std::lround(hero->transform().Position().x * 2);
            p.heroAlive = !hero->isDead;
        }
    if (const UIController* ui = UIController::TryInstance())
        if (const HudBoss* boss = ui->hudBoss.Get())
            if (const engine::ui::Image* bar = boss->hpBoss.Get())
                p.bossBar = std::lround(bar->FillAmount() * 100);
    return p;
}

class SoakTest : public testing::TestWithParam<std::tuple<const char*, const char*>> {};

// Every stage with a layout on every difficulty: the bot's run ends in a win or a loss (a win on
// Normal), and the stage never stands still for a minute of game time.
TEST_P(SoakTest, EveryRunEndsInAWinOrALossWithoutStalling) {
    const auto [stage, difficulty] = GetParam();
    for (const uint64_t seed : kSeeds) {
        SCOPED_TRACE(std::string("--stage ") + stage + " --difficulty " + difficulty +
                     " --autoplay --bot-gear --seed " + std::to_string(seed));
        // With the gear a player has by the stage (--bot-gear), as Normal is balanced for.
        HeadlessGame game(stage, seed, true, "virtual", "", false, difficulty, true);
        ASSERT_TRUE(game.started);
        Progress last = Observe(game);
        double still = 0, played = 0;
        while (!game.engine().QuitRequested() && played < kLimitSeconds) {
            game.Seconds(1);
            played += 1;
            const Progress now = Observe(game);
            still = now == last ? still + 1 : 0;
            last = now;
            ASSERT_LT(still, kStallSeconds)
                << "no progress for a minute at " << played << " s (zone " << now.zone << ", kills "
                << now.kills << ", hero x " << now.heroX / 2.0 << ")";
        }
        EXPECT_FALSE(app::AutoplaySession::Failed());
        const auto report = app::AutoplaySession::Report(game.engine(), game.options);
        ASSERT_TRUE(report.has_value());
        EXPECT_TRUE(report->result == "win" || report->result == "lose")
            << report->result << " after " << played << " s";
        // Normal is what a player with the gear of the stages before is expected to win.
        if (std::string(difficulty) == "normal") EXPECT_EQ(report->result, "win");
    }
}

INSTANTIATE_TEST_SUITE_P(StagesWithALayout, SoakTest,
                         testing::Combine(testing::Values("1.1", "1.2", "1.3", "1.4", "1.5", "1.6",
                                                          "1.7", "1.8", "2.1", "2.2", "2.3", "2.4",
                                                          "2.5", "2.6", "2.7", "3.1", "3.2", "3.3",
                                                          "3.4", "3.5", "3.6", "3.7"),
                                          testing::Values("normal", "hard", "crazy")),
                         [](const auto& info) {
                             std::string name = std::string("Stage") + std::get<0>(info.param) +
                                                "_" + std::get<1>(info.param);
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
