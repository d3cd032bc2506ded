// The committed resources against the committed curves: nothing stale, and the balance keeps the
// design goals written down in docs/content.md. Change those goals together with that document.

#include <gtest/gtest.h>

#include <algorithm>

#include "committed_generation.h"
#include "contentgen/balance.h"
#include "contentgen/tree.h"

namespace content_test {
namespace {

using contentgen::BalanceModel;
using contentgen::kRiflePattern;

TEST(CommittedContent, GeneratedFilesAreUpToDate) {
    const auto& generation = CommittedGeneration();
    ASSERT_FALSE(generation.files.empty());
    const auto report = contentgen::CompareTree(generation, kResources);
    std::string listing;
    auto list = [&](const char* what, const std::vector<std::string>& paths) {
        for (std::size_t i = 0; i < paths.size() && i < 10; ++i)
            listing += std::string(what) + ": " + paths[i] + "\n";
    };
    list("stale", report.stale);
    list("missing", report.missing);
    list("extra", report.extra);
    EXPECT_TRUE(report.IsClean()) << listing
                                  << "regenerate with build/<preset>/tools/contentgen/contentgen";
}

std::vector<std::string> StagesOfMap(int map) {
    std::vector<std::string> ids;
    const auto& table =
        CommittedGeneration().Find("JSON/Static Data/static_campaign_stage_data.json");
    if (!table) return ids;
    for (const auto& stage : table->json)
        if (stage["map"] == map) ids.push_back(stage["stageNameId"].get<std::string>());
    return ids;
}

double RifleTtk(const BalanceModel& model, const std::string& stage, int difficulty, int uziLevel) {
    return model.EnemyHp(kRiflePattern, model.EnemyLevel(stage, difficulty)) /
           model.HeroGunDps(1, 0, uziLevel);
}

double HeroSurvival(const BalanceModel& model, const std::string& stage, int difficulty,
                    int heroLevel) {
    return model.HeroHp(heroLevel) /
           model.EnemyDps(kRiflePattern, model.EnemyLevel(stage, difficulty));
}

TEST(CommittedContent, ANewPlayerClearsMap1OnNormalWithTheStartingGear) {
    const BalanceModel model(CommittedGeneration());
    const auto stages = StagesOfMap(1);
    ASSERT_EQ(stages.size(), 8u);
    for (const auto& stage : stages) {
        EXPECT_LE(RifleTtk(model, stage, 0, 1), 2.0) << stage;
        EXPECT_GE(HeroSurvival(model, stage, 0, 1), 20.0) << stage;
    }
    // The coins of map 1 on Normal pay for the first upgrades.
    const auto start = ReadResource("JSON/New Player Data/new_player_resources_data");
    ASSERT_TRUE(start);
    EXPECT_GE((*start)["coin"].get<int>() + model.FirstClearCoins(1, 0),
              model.UpgradeCoins(0, 1, 5) + model.UpgradeCoins(-1, 1, 5));
}

TEST(CommittedContent, HardNeedsUpgradesAndCrazyIsHard) {
    const BalanceModel model(CommittedGeneration());
    double worstNormal = 0;
    double worstHard = 0;
    double worstHardUpgraded = 0;
    for (const auto& stage : StagesOfMap(1)) {
        worstNormal = std::max(worstNormal, RifleTtk(model, stage, 0, 1));
        worstHard = std::max(worstHard, RifleTtk(model, stage, 1, 1));
        worstHardUpgraded = std::max(worstHardUpgraded, RifleTtk(model, stage, 1, 5));
        // Crazy: even an upgraded Uzi takes half as long again as the starting Uzi on Normal,
        // and a rifleman brings an upgraded hero down in well under 20 s.
        EXPECT_GE(RifleTtk(model, stage, 2, 5), 1.5 * RifleTtk(model, stage, 0, 1)) << stage;
        EXPECT_LT(HeroSurvival(model, stage, 2, 5), 20.0) << stage;
    }
    EXPECT_GE(worstHard, 1.25 * worstNormal);
    EXPECT_LE(worstHardUpgraded, worstNormal);  // the Uzi at level 5 makes Hard feel like Normal
}

}  // namespace
}  // namespace content_test
