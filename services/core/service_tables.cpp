/*
 * Loads three JSON tables into memory and answers reward, rank and score limit questions from
 * them. Loading stops with an exception at the first entry of the wrong shape, so the lookups need
 * no checks of their own. After loading, the lookups only read.
 */
#include "core/service_tables.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace services {

namespace {

// Parsing runs without exceptions and marks bad text as discarded, so that case and a wrong
// top-level type end in the same error naming the file.
nlohmann::ordered_json ReadTable(const std::filesystem::path& file, bool array = false) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("missing table " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    auto table = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (table.is_discarded() || (array ? !table.is_array() : !table.is_object()))
        throw std::runtime_error("malformed table " + file.string());
    return table;
}

// The whole key must be a number: "12" gives 12, while "12a" and an empty key are refused.
std::int64_t KeyNumber(const std::string& key, const std::filesystem::path& file) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size())
        throw std::runtime_error("malformed key \"" + key + "\" in " + file.string());
    return value;
}

}  // namespace

// A program at /opt/game/bin/server looks in /opt/game/share/brindle first. When no candidate has
// the tables the source path is returned anyway, and Load then reports the missing file.
std::filesystem::path ServiceTables::DefaultContentDir() {
    std::error_code ignored;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::filesystem::path candidates[] = {
        program.parent_path().parent_path() / "share" / "brindle", BRINDLE_SERVICES_INSTALLED_DATA,
        BRINDLE_SERVICES_SOURCE_CONTENT};
    for (const auto& dir : candidates)
        if (std::filesystem::exists(dir / "JSON" / "Tournament Data", ignored)) return dir;
    return BRINDLE_SERVICES_SOURCE_CONTENT;
}

ServiceTables ServiceTables::Load(const std::filesystem::path& contentDir) {
    const auto folder = contentDir / "JSON" / "Tournament Data";
    ServiceTables tables;
    const auto scoresFile = folder / "tournament_survival_unit_score_data.json";
    const auto scores = ReadTable(scoresFile);
    for (const auto& [key, value] : scores.items()) {
        // Called for its check alone; the number is dropped because only the best score is kept.
        KeyNumber(key, scoresFile);
        if (!value.is_number_integer())
            throw std::runtime_error("malformed score of unit " + key + " in " +
                                     scoresFile.string());
        tables.bestUnitScore_ = std::max(tables.bestUnitScore_, value.get<std::int64_t>());
    }
    const auto rewardsFile = folder / "tournament_top_rank_reward_data.json";
    const auto rewards = ReadTable(rewardsFile);
    for (const auto& [key, value] : rewards.items()) {
        if (!value.is_array())
            throw std::runtime_error("malformed rewards of position " + key + " in " +
                                     rewardsFile.string());
        tables.topRewards_[KeyNumber(key, rewardsFile)] = value;
    }
    const auto ranksFile = folder / "tournament_rank_data.json";
    for (const auto& row : ReadTable(ranksFile, true)) {
        const auto index = row.find("rankIndex"), score = row.find("score"),
                   rowRewards = row.find("rewards");
        // The lookups above may run on a row that is not an object, since find then gives end().
        // The order of the tests matters: each iterator is compared with end() before it is read.
        if (!row.is_object() || index == row.end() || !index->is_number_integer() ||
            score == row.end() || !score->is_number_integer() || rowRewards == row.end() ||
            !rowRewards->is_array())
            throw std::runtime_error("malformed rank in " + ranksFile.string());
        tables.ranks_[index->get<std::int64_t>()] = {score->get<std::int64_t>(), *rowRewards};
    }
    return tables;
}

// The pointer leads into this object's map, so it must not outlive the tables.
const ServiceTables::Rank* ServiceTables::RankOf(std::int64_t rankIndex) const {
    const auto it = ranks_.find(rankIndex);
    return it == ranks_.end() ? nullptr : &it->second;
}

// With a best unit score of 10, a kill counts (10 * 40 + 1) / 2 = 200. A run of 60 seconds has 60
// / 20 + 1 = 4 waves, the last one counted as merely begun, so the cap is 60 * 5 * 200 + 4 * 380 =
// 61520.
std::int64_t ServiceTables::ScoreCap(std::int64_t durationSeconds) const {
    if (durationSeconds <= 0) return 0;
    const std::int64_t bestKill = (bestUnitScore_ * kMaxUnitLevel + 1) / 2;
    const std::int64_t waves = durationSeconds / kShortestWaveSeconds + 1;
    return durationSeconds * kMaxKillsPerSecond * bestKill + waves * kWaveBonus;
}

nlohmann::ordered_json ServiceTables::RewardsFor(std::int64_t position) const {
    const auto it = topRewards_.find(position);
    return it == topRewards_.end() ? nlohmann::ordered_json::array() : it->second;
}

}  // namespace services
