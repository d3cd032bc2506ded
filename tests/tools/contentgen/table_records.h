/*
 * Gives the content tests typed records for JSON tables and player templates, plus the means to
 * load a resource and check it against a record. A test calls ReadResource, which reads the file
 * through ReadText and parses it, then passes the document to ReadsExactlyAs with the record type
 * it expects. That check converts the JSON to the record and back and compares the two, so a
 * record here has to follow its table key for key. Nothing is cached, so each call reads the file
 * again.
 */
#pragma once

// Records of the hand-authored tables and new-player templates, keyed as the game reads them,
// and helpers to read resource files. Shared by the content tests.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contentgen/records.h"
#include "engine/json/json.h"

namespace content_test {

using contentgen::RewardData;
using contentgen::RewardList;
using contentgen::RewardsByIndex;

struct StaticRamboSkillData {
    int id = 0;
    int type = 0;
    // The field name doubles as the JSON key, so this spelling has to stay equal to the one in the
    // table. The same holds for the other fields in these records.
    int catergory = 0;
    int ramboId = 0;
    std::string skillName;
    std::string descriptionMain;
    std::string descriptionSub;
    int maxLevel = 0;
    bool isRequirePreviousSkill = false;
    int requireSkillId = 0;
    std::vector<int> upgradePrice;
    std::vector<float> values;
};
// The list has to name the same fields as the struct. ReadsExactlyAs converts through it, so a
// table key that is not listed here makes the check fail.
ENGINE_JSON_RECORD(StaticRamboSkillData, id, type, catergory, ramboId, skillName, descriptionMain,
                   descriptionSub, maxLevel, isRequirePreviousSkill, requireSkillId, upgradePrice,
                   values)

struct StaticBoosterData {
    int type = 0;
    std::string boosterName;
    std::string description;
    int price = 0;
    float value = 0;
};
ENGINE_JSON_RECORD(StaticBoosterData, type, boosterName, description, price, value)

struct StaticDailyQuestData {
    int type = 0;
    int value = 0;
    std::string title;
    std::string description;
    int skipPrice = 0;
    RewardList rewards;
};
ENGINE_JSON_RECORD(StaticDailyQuestData, type, value, title, description, skipPrice, rewards)

struct AchievementMilestone {
    int requirement = 0;
    RewardList rewards;
};
ENGINE_JSON_RECORD(AchievementMilestone, requirement, rewards)

struct StaticAchievementData {
    int type = 0;
    std::string title;
    std::string description;
    std::vector<AchievementMilestone> milestones;
};
ENGINE_JSON_RECORD(StaticAchievementData, type, title, description, milestones)

struct StaticTournamentRankData {
    int rankIndex = 0;
    std::string rankName;
    int score = 0;
    RewardList rewards;
};
ENGINE_JSON_RECORD(StaticTournamentRankData, rankIndex, rankName, score, rewards)

struct StaticCampaignBoxRewardData {
    int map = 0;
    RewardsByIndex rewards;
};
ENGINE_JSON_RECORD(StaticCampaignBoxRewardData, map, rewards)

struct PlayerProfile {
    int level = 0;
    int exp = 0;
};
ENGINE_JSON_RECORD(PlayerProfile, level, exp)

struct PlayerResourcesData {
    int coin = 0;
    int gem = 0;
    int stamina = 0;
    int medal = 0;
    int tournamentTicket = 0;
};
ENGINE_JSON_RECORD(PlayerResourcesData, coin, gem, stamina, medal, tournamentTicket)

struct PlayerRamboData {
    int id = 0;
    int level = 0;
};
ENGINE_JSON_RECORD(PlayerRamboData, id, level)

struct PlayerGunData {
    int id = 0;
    int level = 0;
    int ammo = 0;
    bool isNew = false;
};
ENGINE_JSON_RECORD(PlayerGunData, id, level, ammo, isNew)

struct PlayerGrenadeData {
    int id = 0;
    int level = 0;
    int quantity = 0;
    bool isNew = false;
};
ENGINE_JSON_RECORD(PlayerGrenadeData, id, level, quantity, isNew)

struct PlayerMeleeWeaponData {
    int id = 0;
    int level = 0;
    bool isNew = false;
};
ENGINE_JSON_RECORD(PlayerMeleeWeaponData, id, level, isNew)

struct PlayerDailyQuestData {
    int type = 0;
    int progress = 0;
    bool isClaimed = false;
};
ENGINE_JSON_RECORD(PlayerDailyQuestData, type, progress, isClaimed)

struct PlayerAchievementData {
    int type = 0;
    int claimTimes = 0;
    int progress = 0;
    bool isReady = false;
};
ENGINE_JSON_RECORD(PlayerAchievementData, type, claimTimes, progress, isReady)

inline const std::filesystem::path kResources =
    std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps the bytes as they are on disk, without newline translation.
inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A resource by its resource path ("JSON/Mix/tips"), parsed; nothing when absent or broken.
inline std::optional<engine::Json> ReadResource(const std::string& resourcePath,
                                                std::string* error = nullptr) {
    // The extension is appended here, so callers pass the path without it: "JSON/Mix/tips" becomes
    // resources/JSON/Mix/tips.json.
    const auto text = ReadText(kResources / (resourcePath + ".json"));
    if (!text) {
        // Sets an absent file apart from a broken one, since both return nullopt. For a broken
        // file the text comes from ParseJson, which gets the same pointer.
        if (error) *error = "missing";
        return std::nullopt;
    }
    return engine::ParseJson(*text, error);
}

// Reads `json` as a T and checks that writing it back gives the same document up to key order:
// every key is a field of T, every field of T is present and every value has its field's type.
template <class T>
::testing::AssertionResult ReadsExactlyAs(const engine::Json& json, T* out = nullptr) {
    std::string error;
    const auto value = engine::FromJson<T>(json, &error);
    if (!value) return ::testing::AssertionFailure() << error << " in " << json.dump();
    // Writing the record back is what exposes a difference: the result holds the record's own
    // fields, so a key on one side only makes the documents unequal. Numbers compare by value, so
    // a float field given as 2 in the file still matches if it is written back as 2.0.
    const engine::Json back = *value;
    // nlohmann::json keeps keys sorted: comparing in it ignores key order.
    if (nlohmann::json::parse(back.dump()) != nlohmann::json::parse(json.dump()))
        return ::testing::AssertionFailure()
               << "fields differ from the record:\n  file:   " << json.dump()
               << "\n  record: " << back.dump();
    // Filled only after the comparison has passed, so on failure the caller's object keeps its
    // former contents.
    if (out) *out = *value;
    return ::testing::AssertionSuccess();
}

}  // namespace content_test
