/*
 * Reads combat and economy figures back out of a finished generation and prints them as Markdown
 * tables. The lookups go through Table, which finds a resource by path, and mostly through Number,
 * which insists on a numeric field; stats assets are located by filling a path pattern with an id
 * and a level. Summary combines the figures: hit points divided by the other side's damage per
 * second give the time to kill or to survive. Nothing is cached or changed, so the methods can be
 * called in any order.
 */
#include "contentgen/balance.h"

#include <algorithm>
#include <cstdio>

#include "contentgen/content_error.h"
#include "contentgen/rules.h"

namespace contentgen {
namespace {

using engine::Json;

// {0} is the hero's id, used twice, and {1} the level: {0, 5} gives "Scriptable
// Object/Rambo/0/rambo_0_lv5". The model does not take this path from the hero table, so it has to
// agree with the hero's statsPath in the curves document.
const std::string kHeroPattern = "Scriptable Object/Rambo/{0}/rambo_{0}_lv{1}";
// Indexed by the difficulty number, so the order and length must match the 0..kDifficultyCount - 1
// loops in Summary.
constexpr const char* kDifficultyNames[] = {"Normal", "Hard", "Crazy"};

// The key is tested before the read because operator[] on a const Json does not check for an
// absent key.
double Number(const Json& object, const char* key) {
    if (!object.contains(key) || !object[key].is_number())
        throw ContentError(std::string("no number \"") + key + "\"");
    return object[key].get<double>();
}

// snprintf cuts a result longer than 31 characters instead of writing past the buffer.
std::string Fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

// The reference points into the generation, which the model holds by reference too, so the
// generation must outlive both.
const Json& BalanceModel::Table(const std::string& resourcePath) const {
    const GeneratedFile* file = generation_.Find(resourcePath + ".json");
    if (!file) throw ContentError("no generated table \"" + resourcePath + "\"");
    return file->json;
}

double BalanceModel::HeroGunDps(int heroLevel, int gunId, int gunLevel) const {
    const Json& hero = Table(*FormatPattern(kHeroPattern, {0, heroLevel}));
    const Json& guns = Table("JSON/Static Data/static_gun_data");
    const std::string key = std::to_string(gunId);
    if (!guns.contains(key)) throw ContentError("no gun " + key);
    // Unlike the hero's, a gun's path pattern comes from its own record, so any gun in the table
    // can be measured.
    const auto path = FormatPattern(guns[key]["statsPath"].get<std::string>(), {gunLevel});
    if (!path) throw ContentError("gun " + key + " has a malformed statsPath");
    const Json& gun = Table(*path);
    const double damage = Number(hero, "_damage") + Number(gun, "_damage");
    const double rate = Number(hero, "_attackTimePerSecond") + Number(gun, "_attackTimePerSecond");
    // Rates are stored as percentages and summed before the clamp: hero 5 and gun 15 make 0.2. A
    // sum above 100 counts as 1, since a shot cannot be critical more than once.
    const double critRate =
        std::clamp((Number(hero, "_criticalRate") + Number(gun, "_criticalRate")) / 100, 0.0, 1.0);
    // Also a percentage: with a critical rate of 0.2, a bonus of 50 gives the factor 1 + 0.2 * 0.5
    // = 1.1.
    const double critBonus = Number(gun, "_criticalDamageBonus") / 100;
    return damage * rate * (1 + critRate * critBonus);
}

double BalanceModel::HeroHp(int heroLevel) const {
    return Number(Table(*FormatPattern(kHeroPattern, {0, heroLevel})), "_hp");
}

double BalanceModel::EnemyHp(const std::string& statsPath, int level) const {
    return Number(Table(*FormatPattern(statsPath, {level})), "_hp");
}

double BalanceModel::EnemyDps(const std::string& statsPath, int level) const {
    const Json& enemy = Table(*FormatPattern(statsPath, {level}));
    return Number(enemy, "_damage") * Number(enemy, "_attackTimePerSecond");
}

// The table holds one base level per stage; StageEnemyLevel turns it into the level for the
// difficulty.
int BalanceModel::EnemyLevel(const std::string& stageId, int difficulty) const {
    const Json& levels = Table("JSON/Mix/campaign_stage_level_data");
    if (!levels.contains(stageId)) throw ContentError("no stage " + stageId);
    return StageEnemyLevel(levels[stageId].get<int>(), difficulty);
}

int BalanceModel::FirstClearCoins(int map, int difficulty) const {
    const std::string d = std::to_string(difficulty);
    int coins = 0;
    for (const Json& stage : Table("JSON/Static Data/static_campaign_stage_data")) {
        if (stage["map"].get<int>() != map) continue;
        // Completion coins are an array indexed by the number, while the reward lists below are
        // keyed by the difficulty as text, hence both forms of it.
        coins += stage["coinCompleteStage"][difficulty].get<int>();
        for (const char* list : {"rewards", "firstTimeRewards"})
            for (const Json& reward : stage[list][d])
                if (reward["type"].get<int>() == static_cast<int>(RewardType::Coin))
                    coins += reward["value"].get<int>();
    }
    return coins;
}

// A negative gunId selects character 0 in place of a gun; both records carry prices in the same
// layout.
int BalanceModel::UpgradeCoins(int gunId, int from, int to) const {
    const Json& record = gunId < 0
                             ? Table("JSON/Static Data/static_rambo_data")["0"]
                             : Table("JSON/Static Data/static_gun_data")[std::to_string(gunId)];
    const Json& prices = record["upgradeInfo"];
    // The price list is as long as the maximum level, so its size is the highest level that can be
    // asked for.
    if (to > static_cast<int>(prices.size()) || from < 1)
        throw ContentError("upgrade beyond the maximum level");
    int coins = 0;
    // prices[L] pays for L to L + 1, so going from 1 to 5 adds prices[1] to prices[4]. The target
    // level's own price is left out, and equal levels cost 0.
    for (int level = from; level < to; ++level) coins += prices[level].get<int>();
    return coins;
}

std::string BalanceModel::Summary() const {
    std::string out;
    const auto& stages = Table("JSON/Static Data/static_campaign_stage_data");

    out +=
        "Rifle enemy against the hero, per stage of map 1 (time to kill with every shot hitting;\n"
        "the hero's survival is against one rifleman whose every shot hits):\n\n";
    out +=
        "| stage | difficulty | enemy level | rifle hp | TTK Uzi lv1 | TTK Uzi lv5 | "
        "rifle dps | hero lv1 survives | hero lv5 survives |\n";
    out += "|---|---|---|---|---|---|---|---|---|\n";
    // The hero stays at level 1 in both, so the two columns differ by the gun's level alone.
    const double uzi1 = HeroGunDps(1, 0, 1);
    const double uzi5 = HeroGunDps(1, 0, 5);
    for (const Json& stage : stages) {
        if (stage["map"].get<int>() != 1) continue;
        const std::string id = stage["stageNameId"].get<std::string>();
        for (int d = 0; d < static_cast<int>(kDifficultyCount); ++d) {
            const int level = EnemyLevel(id, d);
            const double hp = EnemyHp(kRiflePattern, level);
            const double dps = EnemyDps(kRiflePattern, level);
            out += "| " + id + " | " + kDifficultyNames[d] + " | " + std::to_string(level) + " | " +
                   Fixed(hp, 1) + " | " + Fixed(hp / uzi1, 2) + " s | " + Fixed(hp / uzi5, 2) +
                   " s | " + Fixed(dps, 1) + " | " + Fixed(HeroHp(1) / dps, 1) + " s | " +
                   Fixed(HeroHp(5) / dps, 1) + " s |\n";
        }
    }

    out += "\nHardest stage of each map (time to kill a rifleman):\n\n";
    out +=
        "| map | difficulty | enemy level | TTK Uzi lv1 | TTK Uzi lv10 | TTK M4 lv10 | "
        "TTK Scar-H lv10 | hero lv10 survives |\n";
    out += "|---|---|---|---|---|---|---|---|\n";
    for (int map = 1; map <= 3; ++map) {
        for (int d = 0; d < static_cast<int>(kDifficultyCount); ++d) {
            // Finds the highest enemy level among the map's stages at this difficulty; the row is
            // measured against a rifleman of that level.
            int level = 1;
            for (const Json& stage : stages)
                if (stage["map"].get<int>() == map)
                    level = std::max(level, EnemyLevel(stage["stageNameId"].get<std::string>(), d));
            const double hp = EnemyHp(kRiflePattern, level);
            out += "| " + std::to_string(map) + " | " + kDifficultyNames[d] + " | " +
                   std::to_string(level) + " | " + Fixed(hp / uzi1, 2) + " s | " +
                   Fixed(hp / HeroGunDps(1, 0, 10), 2) + " s | " +
                   Fixed(hp / HeroGunDps(1, 1, 10), 2) + " s | " +
                   Fixed(hp / HeroGunDps(1, 2, 10), 2) + " s | " +
                   Fixed(HeroHp(10) / EnemyDps(kRiflePattern, level), 1) + " s |\n";
        }
    }

    out += "\nCoins of the first clear of a map (every coin collected) and what they buy:\n\n";
    out += "| map | Normal | Hard | Crazy |\n|---|---|---|---|\n";
    for (int map = 1; map <= 3; ++map) {
        out += "| " + std::to_string(map) + " |";
        for (int d = 0; d < static_cast<int>(kDifficultyCount); ++d)
            out += " " + std::to_string(FirstClearCoins(map, d)) + " |";
        out += "\n";
    }
    out += "\nUzi level 1 -> 5: " + std::to_string(UpgradeCoins(0, 1, 5)) +
           " coins; 1 -> 10: " + std::to_string(UpgradeCoins(0, 1, 10)) +
           " coins. Character level 1 -> 5: " + std::to_string(UpgradeCoins(-1, 1, 5)) +
           " coins; 1 -> 10: " + std::to_string(UpgradeCoins(-1, 1, 10)) + " coins.\n";
    return out;
}

}  // namespace contentgen
