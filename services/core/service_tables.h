#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

// The game's tables the server checks against: the survival unit scores (for the plausibility
// cap of a result), the rewards of the top positions of a finished week and the weekly ranks.
class ServiceTables {
  public:
    // Reads "JSON/Tournament Data/…" under `contentDir`; throws std::runtime_error naming the
    // file when one is missing or malformed.
    static ServiceTables Load(const std::filesystem::path& contentDir);
    // The folder of the game's content: next to the program when installed, else the source tree.
    static std::filesystem::path DefaultContentDir();

    // The highest score a survival run of `durationSeconds` can honestly reach.
    std::int64_t ScoreCap(std::int64_t durationSeconds) const;
    // The reward list of a final position (0-based), or an empty array past the table.
    nlohmann::ordered_json RewardsFor(std::int64_t position) const;

    // A weekly rank of "tournament_rank_data": the score that reaches it and its rewards.
    struct Rank {
        std::int64_t score = 0;
        nlohmann::ordered_json rewards;
    };
    const Rank* RankOf(std::int64_t rankIndex) const;

    // Assumptions behind the cap, generous so that no real run is refused: the strongest unit at
    // a high level, several kills a second, and every wave's best time and combo bonus.
    static constexpr int kMaxUnitLevel = 40;
    static constexpr int kMaxKillsPerSecond = 5;
    static constexpr int kWaveBonus = 3 * 60 + 200;
    static constexpr int kShortestWaveSeconds = 20;

  private:
    std::int64_t bestUnitScore_ = 0;
    std::map<std::int64_t, nlohmann::ordered_json> topRewards_;
    std::map<std::int64_t, Rank> ranks_;
};

}  // namespace services
