/*
 * Answers questions about campaign stages from the static tables: enemy level, coins, reward
 * lists, box rewards and recommended guns. Nothing here forces stage ids to be unique, and the
 * methods treat repeated records differently: GetCoinDrop adds up all of them, GetRewards and
 * GetFirstTimeRewards use the first, GetCoinCompleteStage the last. GetLevelEnemy uses no stage
 * record; it works from the base levels held in GameData.
 */
#include "data/static/static_campaign_data.h"

#include <algorithm>

#include "data/game_data.h"
#include "framework/static_value.h"

namespace {

// A difficulty without an entry gives nullopt, while an entry with an empty list gives that empty
// list, so callers can tell the two apart.
template <class Map>
std::optional<RewardList> ListOf(const Map& byDifficulty, Difficulty difficulty) {
    const auto it = byDifficulty.find(difficulty);
    if (it == byDifficulty.end()) return std::nullopt;
    return it->second;
}

}  // namespace

int32_t _StaticCampaignStageData::GetLevelEnemy(std::string_view stageId, Difficulty difficulty) {
    using namespace framework::StaticValue;
    if (!GameData::campaignStageLevelData) return 1;
    const auto it = GameData::campaignStageLevelData->find(stageId);
    if (it == GameData::campaignStageLevelData->end()) return 1;
    // Widened to 64 bits so that the bonus cannot overflow before the clamp. A base of 15 on Crazy
    // becomes 15 + 7 = 22 and is held to 20.
    int64_t level = it->second;
    if (difficulty == Difficulty::Hard) level += LEVEL_INCREASE_MODE_HARD;
    if (difficulty == Difficulty::Crazy) level += LEVEL_INCREASE_MODE_CRAZY;
    return static_cast<int32_t>(std::clamp<int64_t>(level, 1, MAX_LEVEL_ENEMY));
}

int32_t _StaticCampaignStageData::GetCoinDrop(std::string_view stageId,
                                              Difficulty difficulty) const {
    // Summed in 64 bits and clamped on return: two records with Coin rewards of 100 and 50 give
    // 150, and a huge total saturates instead of wrapping.
    int64_t sum = 0;
    for (const auto& stage : items_) {
        if (stage.stageNameId != stageId) continue;
        const auto list = ListOf(stage.rewards, difficulty);
        if (!list) continue;
        for (const RewardData& r : *list)
            if (r.type == RewardType::Coin) sum += r.value;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::optional<RewardList> _StaticCampaignStageData::GetFirstTimeRewards(
    std::string_view stageId, Difficulty difficulty) const {
    // Only the first record counts: if it lacks the difficulty the result is nothing, even when a
    // later record of the stage has it.
    const auto* stage = FindFirst([&](const auto& s) { return s.stageNameId == stageId; });
    return stage ? ListOf(stage->firstTimeRewards, difficulty) : std::nullopt;
}

std::optional<RewardList> _StaticCampaignStageData::GetRewards(std::string_view stageId,
                                                               Difficulty difficulty) const {
    const auto* stage = FindFirst([&](const auto& s) { return s.stageNameId == stageId; });
    return stage ? ListOf(stage->rewards, difficulty) : std::nullopt;
}

int32_t _StaticCampaignStageData::GetCoinCompleteStage(std::string_view stageId,
                                                       Difficulty difficulty) const {
    // Searched backwards so that the last record of a repeated stage wins.
    const auto it = std::find_if(items_.rbegin(), items_.rend(),
                                 [&](const auto& s) { return s.stageNameId == stageId; });
    if (it == items_.rend()) return 0;
    // The difficulty's numeric value is the list index, so the enum's order must match the order
    // of coinCompleteStage.
    const auto d = static_cast<size_t>(difficulty);
    return d < it->coinCompleteStage.size() ? it->coinCompleteStage[d] : 0;
}

std::optional<RewardList> _StaticCampaignBoxRewardData::GetRewards(MapType map,
                                                                   int32_t boxIndex) const {
    const auto* box = FindFirst([&](const auto& b) { return b.map == map; });
    if (!box) return std::nullopt;
    const auto it = box->rewards.find(boxIndex);
    if (it == box->rewards.end()) return std::nullopt;
    return it->second;
}

std::optional<SimpleGunData> _StaticRecommendGunData::GetData(Difficulty difficulty,
                                                              std::string_view stageId) const {
    const StaticRecommendGunData* byStage = items_.Find(difficulty);
    if (!byStage) return std::nullopt;
    if (const SimpleGunData* gun = byStage->Find(stageId)) return *gun;
    return std::nullopt;
}
