/*
 * Feeds one small curves document to Generate and checks the files it returns, or the error text
 * when it refuses. Tests call SmallCurves for a document of their own, so a change made by one
 * cannot reach another. The accepting tests assert that generation succeeded before they read JSON
 * by path through Output. Expected numbers are worked out from SmallCurves, so editing a base,
 * factor or level there shifts results in several tests at once.
 */
#include "contentgen/generator.h"

#include <gtest/gtest.h>

#include <functional>

namespace contentgen {
namespace {

using engine::Json;

// A complete but tiny curves document: one of everything, few levels.
Json SmallCurves() {
    // The gun names growth set "g", which supplies the factor 2 missing from its own damage and
    // price. The enemy gives no maxLevel and still gets levels 1 to 20. Stage level 19 sits just
    // below that ceiling so that a harder difficulty runs past it and has to be clamped.
    return *engine::ParseJson(R"({
      "growth": {"g": {"_damage": {"mul": 2}, "price": {"mul": 2, "step": 10}}},
      "heroes": [{"id": 0, "ramboName": "A", "country": "B", "description": "C",
        "statsPath": "Scriptable Object/Rambo/{0}/rambo_{0}_lv{1}", "kind": "SO_BaseUnitStats",
        "maxLevel": 3, "price": {"base": 100, "add": 50},
        "stats": {"_damage": 0, "_bulletSpeed": 0, "_hp": {"base": 1000, "add": 100},
                  "_moveSpeed": 3, "_attackTimePerSecond": 0, "_criticalRate": 0,
                  "_criticalDamageBonus": 0}}],
      "guns": [{"id": 0, "index": 0, "name": "UZI", "statsPath": "Scriptable Object/Gun/Uzi/gun_uzi_lv{0}",
        "kind": "SO_GunStats", "maxLevel": 4, "gemValue": 20, "growth": "g", "price": {"base": 100},
        "stats": {"_hasCartouche": true, "_damage": {"base": 3}, "_attackTimePerSecond": 6,
                  "_bulletSpeed": 12, "_bulletPerShoot": 1, "_ammo": 0, "_criticalRate": 0,
                  "_criticalDamageBonus": 50}}],
      "grenades": [{"id": 500, "name": "F1",
        "statsPath": "Scriptable Object/Grenade/Grenade Base/grenade_base_lv{0}",
        "kind": "SO_GrenadeStats", "maxLevel": 2, "pricePerUnit": 100, "price": 500,
        "stats": {"_damage": 20, "_radius": 2, "_cooldown": 3, "_criticalRate": 0,
                  "_criticalDamageBonus": 0}}],
      "meleeWeapons": [{"id": 600, "name": "KNIFE",
        "statsPath": "Scriptable Object/Melee Weapon/Knife/knife_lv{0}",
        "kind": "SO_MeleeWeaponStats", "maxLevel": 2, "price": 300,
        "stats": {"_damage": 30, "_attackTimePerSecond": 1, "_criticalRate": 0,
                  "_criticalDamageBonus": 0}}],
      "enemies": [{"name": "Rifle", "id": 0, "survivalScore": 10,
        "statsPath": "Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv{0}", "kind": "SO_BaseUnitStats",
        "stats": {"_damage": {"base": 35, "mul": 1.12}, "_bulletSpeed": 7,
                  "_hp": {"base": 20, "mul": 1.15}, "_moveSpeed": 1, "_attackTimePerSecond": 0.8,
                  "_criticalRate": 0, "_criticalDamageBonus": 0}}],
      "campaign": {
        "maps": [{"map": 1, "stageLevels": [1, 19], "stamina": [5, 7, 10]}],
        "difficulties": [
          {"coinCompleteStage": 100, "coinDrop": {"base": 200, "add": 100}, "firstTimeCoin": 1000,
           "firstTimeExp": 50, "firstTimeGem": 0, "firstTimeMedal": 0},
          {"coinCompleteStage": 150, "coinDrop": 300, "firstTimeCoin": 1500,
           "firstTimeExp": 75, "firstTimeGem": 10, "firstTimeMedal": 0},
          {"coinCompleteStage": 250, "coinDrop": 500, "firstTimeCoin": 2500,
           "firstTimeExp": 100, "firstTimeGem": 20, "firstTimeMedal": 5}],
        "firstTimeExtras": {"1.2": {"1": [{"type": 100, "value": 1}]}},
        "recommendedGuns": [{"upToLevel": 20, "gun": 0}]},
      "ranks": {"names": ["A", "B", "C"], "expToNext": {"base": 100, "mul": 2},
        "rewards": [{"type": 1, "value": {"base": 0, "add": 5}}],
        "extraRewards": {"3": [{"type": 4, "value": 10}]},
        "benefits": {"2": [{"type": 1, "value": 5}]}}
    })");
}

// Returns a reference into the generation, which must outlive it. A missing path is recorded as a
// failure without ending the test, and the null returned then is static because the reference has
// to stay valid after the call.
const Json& Output(const Generation& generation, const std::string& path) {
    const GeneratedFile* file = generation.Find(path);
    if (!file) {
        ADD_FAILURE() << "no output " << path;
        static const Json kNull;
        return kNull;
    }
    return file->json;
}

TEST(Generator, WritesEveryLevelOfEveryStatsAssetAndNoMore) {
    std::string error;
    const auto generation = Generate(SmallCurves(), &error);
    ASSERT_TRUE(generation) << error;
    int assets = 0;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // its bool adds 1 for a stats asset and 0 for the tables below "JSON/".
    for (const auto& file : generation->files)
        assets += file.path.rfind("Scriptable Object/", 0) == 0;
    EXPECT_EQ(assets, 3 + 4 + 2 + 2 + 20);  // hero, gun, grenade, melee weapon, enemy 1..20

    const Json& gun = Output(*generation, "Scriptable Object/Gun/Uzi/gun_uzi_lv3.json");
    EXPECT_EQ(gun["_damage"], 12.0);  // 3 x 2^2 through the growth set
    EXPECT_EQ(gun["_hasCartouche"], true);
    // The type is checked because 1 and 1.0 compare equal as JSON numbers, so a value check would
    // not notice a whole-number field written as a fraction.
    EXPECT_TRUE(gun["_bulletPerShoot"].is_number_integer());
    // The hero's pattern takes the id as {0} and the level as {1}, and level 3 health is 1000 + 2
    // x 100.
    EXPECT_EQ(Output(*generation, "Scriptable Object/Rambo/0/rambo_0_lv3.json")["_hp"], 1200.0);
    EXPECT_TRUE(generation->Find("Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv20.json"));
    EXPECT_FALSE(generation->Find("Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv21.json"));
    EXPECT_FALSE(generation->Find("Scriptable Object/Gun/Uzi/gun_uzi_lv5.json"));
    // Fields keep the order of the asset kind.
    EXPECT_EQ(gun.begin().key(), "_hasCartouche");
}

TEST(Generator, UpgradePricesMakeTheMaximumLevelTheArrayLength) {
    const auto generation = Generate(SmallCurves());
    ASSERT_TRUE(generation);
    const Json& gun = Output(*generation, "JSON/Static Data/static_gun_data.json")["0"];
    // Level 1 costs nothing, and the price curve starts with the upgrade to level 2: its levels 1,
    // 2 and 3 give 100, 200 and 400. Four entries therefore match maxLevel 4.
    EXPECT_EQ(gun["upgradeInfo"], Json::parse("[0, 100, 200, 400]"));
    // The table keeps the pattern unfilled and without ".json", although the files themselves are
    // found under filled paths with that ending.
    EXPECT_EQ(gun["statsPath"], "Scriptable Object/Gun/Uzi/gun_uzi_lv{0}");
    EXPECT_EQ(Output(*generation, "JSON/Static Data/static_rambo_data.json")["0"]["upgradeInfo"],
              Json::parse("[0, 100, 150]"));
    // The key is the gun's id and the value its gemValue.
    EXPECT_EQ(Output(*generation, "JSON/Mix/weapon_exchange_to_gem.json"),
              Json::parse(R"({"0": 20})"));
}

TEST(Generator, CampaignRewardsLevelsAndRecommendations) {
    const auto generation = Generate(SmallCurves());
    ASSERT_TRUE(generation);
    const Json& stages = Output(*generation, "JSON/Static Data/static_campaign_stage_data.json");
    // The two entries of stageLevels make two stages, named by map and position: "1.1" and "1.2".
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[1]["stageNameId"], "1.2");
    // Coins first, then the curves' optional rewards, then the stage's own extras.
    EXPECT_EQ(stages[1]["firstTimeRewards"]["1"],
              Json::parse(R"([{"type": 0, "value": 1500}, {"type": 2, "value": 75},
                              {"type": 1, "value": 10}, {"type": 100, "value": 1}])"));
    EXPECT_EQ(stages[1]["firstTimeRewards"]["0"].size(), 2u);  // no gem or medal at 0
    // The coin curve is read at the stage's position, not its level: the second stage gives 200 +
    // 100 = 300, while level 19 would give 2000.
    EXPECT_EQ(stages[1]["rewards"]["0"], Json::parse(R"([{"type": 0, "value": 300}])"));
    // One number per difficulty, in the order of the difficulties array.
    EXPECT_EQ(stages[0]["coinCompleteStage"], Json::parse("[100, 150, 250]"));
    EXPECT_EQ(Output(*generation, "JSON/Mix/campaign_stage_level_data.json"),
              Json::parse(R"({"1.1": 1, "1.2": 19})"));
    // Crazy on 1.2 is level 26 clamped to 20; the gun level is clamped to the gun's maximum.
    EXPECT_EQ(Output(*generation, "JSON/Static Data/static_recommend_gun_data.json")["2"]["1.2"],
              Json::parse(R"({"id": 0, "level": 4})"));
}

TEST(Generator, RanksAccumulateExperienceAndRewardFromLevelTwo) {
    const auto generation = Generate(SmallCurves());
    ASSERT_TRUE(generation);
    const Json& ranks = Output(*generation, "JSON/Static Data/static_rank_data.json");
    ASSERT_EQ(ranks.size(), 3u);
    // Experience is the total needed to reach a rank, so the first rank starts at 0. Steps of 100
    // and then 200 bring the third to 300.
    EXPECT_EQ(ranks[0]["exp"], 0);
    EXPECT_EQ(ranks[1]["exp"], 100);
    EXPECT_EQ(ranks[2]["exp"], 300);
    EXPECT_TRUE(ranks[0]["rewards"].empty());
    // The reward curve is read at the rank's own number: rank 2 gives 0 + 5 and rank 3 gives 0 + 2
    // x 5. The extra reward listed under "3" follows the curve's reward instead of being merged
    // with it.
    EXPECT_EQ(ranks[1]["rewards"], Json::parse(R"([{"type": 1, "value": 5}])"));
    EXPECT_EQ(ranks[2]["rewards"],
              Json::parse(R"([{"type": 1, "value": 10}, {"type": 4, "value": 10}])"));
    // Benefits are keyed by rank number from 1, so key "2" lands in the element at index 1.
    EXPECT_EQ(ranks[1]["benefits"], Json::parse(R"([{"type": 1, "value": 5}])"));
    EXPECT_EQ(Output(*generation, "JSON/Mix/rank_name.json"),
              Json::parse(R"({"1": "A", "2": "B", "3": "C"})"));
}

TEST(Generator, RefusesFaultyDocumentsNamingThePlace) {
    // Each case makes one change to an accepted document and names a fragment that the resulting
    // error must contain.
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* message;
    } cases[] = {
        {"unknown stat", [](Json& c) { c["guns"][0]["stats"]["_damge"] = 1; },
         "no field \"_damge\""},
        {"missing stat", [](Json& c) { c["guns"][0]["stats"].erase("_ammo"); }, "has no \"_ammo\""},
        {"unknown kind", [](Json& c) { c["guns"][0]["kind"] = "SO_Gun"; }, "no stats asset kind"},
        {"bool as number", [](Json& c) { c["guns"][0]["stats"]["_hasCartouche"] = 1; },
         "true or false"},
        {"second coin",
         [](Json& c) {
             // Indexing creates the missing "1.1" and "0" entries. The stage itself exists, so the
             // coin type 0 is what gets refused.
             c["campaign"]["firstTimeExtras"]["1.1"]["0"] =
                 Json::parse(R"([{"type": 0, "value": 5}])");
         },
         "coins come from the curves only"},
        {"no such stage",
         [](Json& c) {
             // Type 1 is accepted elsewhere, which leaves the stage name as the only fault: map 1
             // has just two stages.
             c["campaign"]["firstTimeExtras"]["1.9"]["0"] =
                 Json::parse(R"([{"type": 1, "value": 5}])");
         },
         "no such stage"},
        {"bad reward type",
         [](Json& c) { c["campaign"]["firstTimeExtras"]["1.2"]["1"][0]["type"] = 99; },
         "is no reward type"},
        {"duplicate gun", [](Json& c) { c["guns"].push_back(c["guns"][0]); }, "id used twice"},
        {"path outside", [](Json& c) { c["guns"][0]["statsPath"] = "Gun/gun_lv{0}"; },
         "must lie below"},
        {"missing level",
         [](Json& c) { c["guns"][0]["statsPath"] = "Scriptable Object/Gun/Uzi/gun_uzi"; },
         "wrong placeholders"},
        {"unknown gun", [](Json& c) { c["campaign"]["recommendedGuns"][0]["gun"] = 7; },
         "no gun id"},
        {"map order", [](Json& c) { c["campaign"]["maps"][0]["map"] = 2; }, ".map must be 1"},
        {"misspelt key", [](Json& c) { c["grenades"][0]["pricePerunit"] = 1; }, "unknown key"},
        {"level 0 stage", [](Json& c) { c["campaign"]["maps"][0]["stageLevels"][0] = 0; },
         "out of 1..20"},
        {"integer step",
         [](Json& c) {
             // The base is a whole number, so only the half step can be the reason for the
             // refusal.
             c["guns"][0]["stats"]["_ammo"] = Json::parse(R"({"base": 5, "step": 0.5})");
         },
         "step"},
    };
    for (const Case& c : cases) {
        // A fresh document per case keeps earlier changes from adding up and hiding which one
        // caused the error.
        Json curves = SmallCurves();
        c.change(curves);
        std::string error;
        EXPECT_FALSE(Generate(curves, &error)) << c.what;
        // Matching the message as well shows that the document was refused for the intended
        // reason; only a fragment is compared, so the wording around it may change.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace contentgen
