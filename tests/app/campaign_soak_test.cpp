#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay_session.h"
#include "app/headless_game.h"
#include "data/player/map_utils.h"
#include "modes/game_controller.h"
#include "stage/map.h"
#include "units/base_unit.h"

namespace {

using app_test::HeadlessGame;

// Every campaign stage with a layout, in stage order.
std::vector<std::string> CampaignStages() {
    std::vector<std::string> stages;
    const auto folder = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources" / "Map";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tmj" &&
            !MapUtils::IsTestStage(entry.path().stem().string()))
            stages.push_back(entry.path().stem().string());
    std::sort(stages.begin(), stages.end());
    return stages;
}

// What counts as getting on: a kill, a zone entered or a main unit down, a unit of the stage
// losing health, or the hero a unit further right than ever.
class Progress {
  public:
    bool Changed(const app::RunReport& report) {
        bool changed = false;
        int kills = 0;
        for (const auto& [kind, count] : report.kills) kills += count;
        changed |= Update(kills_, kills);
        if (const Map* map = engine::Engine::Current().ActiveScene().FindObjectOfType<Map>()) {
            changed |= Update(zone_, map->CurrentZoneId());
            changed |= Update(mains_, map->remainingMainUnit);
        }
        const GameController* controller = GameController::TryInstance();
        if (!controller) return changed;
        const BaseUnit* hero = controller->Player();
        for (BaseUnit* unit : controller->Units()) {
            if (unit == hero || unit->isDead) continue;
            const float hp = unit->HpPercent();
            const auto [it, added] = health_.try_emplace(unit, hp);
            changed |= !added && hp < it->second - 1e-4f;
            it->second = hp;
        }
        if (hero && hero->transform().Position().x > furthest_ + 1) {
            furthest_ = hero->transform().Position().x;
            changed = true;
        }
        return changed;
    }

  private:
    static bool Update(int& stored, int now) {
        const bool changed = stored != now;
        stored = now;
        return changed;
    }
    int kills_ = 0, zone_ = 0, mains_ = 0;
    float furthest_ = -1e9f;
    std::map<const BaseUnit*, float> health_;
};

class CampaignSoakTest : public testing::TestWithParam<std::string> {};

// The bot, with the gear a player has bought by then, plays each stage on Normal to its end:
// it must win, without a crash (the sanitizers watch) and without a minute of game time in which
// nothing gets on.
TEST_P(CampaignSoakTest, TheBotWinsOnNormalWithoutStalling) {
    const std::string stage = GetParam();
    HeadlessGame game(stage, 2, true, "virtual", "", false, "normal", true);
    ASSERT_TRUE(game.started);
    Progress progress;
    double sinceProgress = 0;
    std::string result = "timeout";
    for (int second = 0; second < 600 && result == "timeout"; ++second) {
        game.Seconds(1);
        ASSERT_FALSE(app::AutoplaySession::Failed()) << stage;
        const auto report = app::AutoplaySession::Report(game.engine(), game.options);
        ASSERT_TRUE(report.has_value());
        result = report->result;
        sinceProgress = progress.Changed(*report) ? 0 : sinceProgress + 1;
        ASSERT_LT(sinceProgress, 60)
            << stage << ": nothing got on for a minute, at " << report->gameSeconds << " s";
    }
    EXPECT_EQ(result, "win") << stage;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, CampaignSoakTest, testing::ValuesIn(CampaignStages()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = "stage_" + info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
