/*
 * Answers campaign questions from two tables in GameData: the static stage table for stage counts
 * and rewards, and the player's progress record for the flags of each stage. Either may be absent,
 * and the answer is then zero, false, an empty result or a starting value. Ids are split into
 * numbers to step through stages but looked up as text. UnlockCampaignProgress appends newly
 * completed stages to the record, and GetCurrentProgressStageId relies on that order.
 */
#include "data/player/map_utils.h"

#include <algorithm>
#include <charconv>

#include "data/game_data.h"
#include "engine/text/format.h"
#include "framework/static_value.h"

namespace {

struct StageNumber {
    int32_t map = 0;
    int32_t stage = 0;
};

// The whole text must be one number: "10" gives 10, while "10a" stops before the end, and empty or
// overflowing text reports an error.
std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "m.s" as numbers, or nothing.
std::optional<StageNumber> ParseStageId(std::string_view id) {
    // Splits at the first dot, so "1.2.3" leaves "2.3" as the stage part, which ParseInt rejects.
    const size_t dot = id.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto map = ParseInt(id.substr(0, dot));
    const auto stage = ParseInt(id.substr(dot + 1));
    if (!map || !stage) return std::nullopt;
    return StageNumber{*map, *stage};
}

// A set flag is one completed difficulty, so flags of true, true, false count as 2 stars.
int32_t CountFlags(const ProgressFlags& flags) {
    return static_cast<int32_t>(std::count(flags.begin(), flags.end(), true));
}

}  // namespace

// Without a dot, find gives npos and substr keeps the whole text, so "2" reads as map 2. Text that
// is not a number gives 0. The result is not checked against the named maps.
MapType MapUtils::GetMapType(std::string_view stageId) {
    const auto map = ParseInt(stageId.substr(0, stageId.find('.')));
    return static_cast<MapType>(map.value_or(0));
}

std::string MapUtils::GetMapName(MapType map) {
    using namespace framework::StaticValue;
    // Values without a case, such as the 0 that GetMapType gives for an unreadable id, reach the
    // empty string below.
    switch (map) {
        case MapType::Map_1_Desert:
            return NAME_MAP_1_DESERT;
        case MapType::Map_2_Lab:
            return NAME_MAP_2_LAB;
        case MapType::Map_3_Jungle:
            return NAME_MAP_3_JUNGLE;
    }
    return {};
}

// Counted from the table on each call. IsLastStageInMap compares a stage number with this count,
// so a map's stages must be numbered from 1 without gaps.
int32_t MapUtils::GetNumberOfStage(MapType map) {
    if (!GameData::staticCampaignStageData) return 0;
    const auto& stages = *GameData::staticCampaignStageData;
    return static_cast<int32_t>(
        std::count_if(stages.begin(), stages.end(), [&](const auto& s) { return s.map == map; }));
}

bool MapUtils::IsLastStageInMap(std::string_view stageId) {
    const auto number = ParseStageId(stageId);
    return number && number->stage == GetNumberOfStage(static_cast<MapType>(number->map));
}

bool MapUtils::IsLastMap(MapType map) {
    // Map numbers start at 1, so the last one equals the count; difficulties start at 0, hence the
    // minus one in IsLastDifficulty.
    return static_cast<int>(map) == kMapTypeCount;
}

bool MapUtils::IsLastDifficulty(Difficulty difficulty) {
    return static_cast<int>(difficulty) == kDifficultyCount - 1;
}

// If map 1 has 8 stages, "1.3" leads to "1.4" and "1.8" to "2.1".
std::string MapUtils::GetNextStage(std::string_view stageId) {
    const auto number = ParseStageId(stageId);
    if (!number) return std::string(stageId);
    const auto map = static_cast<MapType>(number->map);
    if (!IsLastStageInMap(stageId))
        return engine::Format("{0}.{1}", number->map, number->stage + 1);
    // Tested after the last-stage check, so earlier stages of the last map still advance.
    if (IsLastMap(map)) return std::string(stageId);
    return engine::Format("{0}.{1}", number->map + 1, 1);
}

std::string MapUtils::GetCurrentProgressStageId() {
    const auto& progress = GameData::playerCampaignStageProgress;
    if (!progress || progress->items.empty()) return "1.1";
    // The last entry is the stage added last. Replaying an older stage at another difficulty
    // changes its flags in place, so the current stage does not move back.
    return GetNextStage(progress->items.back().first);
}

bool MapUtils::IsStagePassed(std::string_view stageId, Difficulty difficulty) {
    const auto& progress = GameData::playerCampaignStageProgress;
    const ProgressFlags* flags = progress ? progress->Find(stageId) : nullptr;
    return flags && FlagAt(*flags, static_cast<size_t>(difficulty));
}

// Gaps below the highest completed difficulty do not matter: with just flag 0 set the result is
// difficulty 1, and it is also 2 whenever flag 1 is the highest set.
Difficulty MapUtils::GetHighestPlayableDifficulty(std::string_view stageId) {
    const auto& progress = GameData::playerCampaignStageProgress;
    const ProgressFlags* flags = progress ? progress->Find(stageId) : nullptr;
    if (!flags) return Difficulty::Normal;
    int highest = -1;
    for (size_t i = 0; i < flags->size(); ++i)
        if ((*flags)[i]) highest = static_cast<int>(i);
    // An entry can exist with no flag set; it counts as a stage not yet completed.
    if (highest < 0) return Difficulty::Normal;
    return static_cast<Difficulty>(std::min(highest + 1, kDifficultyCount - 1));
}

int32_t MapUtils::GetNumberOfStar(MapType map) {
    const auto& progress = GameData::playerCampaignStageProgress;
    if (!progress) return 0;
    int32_t stars = 0;
    // Walks the recorded stages, not the stage table: "2.1" with 2 flags and "2.4" with 1 give map
    // 2 a total of 3.
    for (const auto& [stageId, flags] : progress->items)
        if (GetMapType(stageId) == map) stars += CountFlags(flags);
    return stars;
}

int32_t MapUtils::GetNumberOfStar(std::string_view stageId) {
    const auto& progress = GameData::playerCampaignStageProgress;
    const ProgressFlags* flags = progress ? progress->Find(stageId) : nullptr;
    return flags ? CountFlags(*flags) : 0;
}

std::optional<RewardList> MapUtils::GetFirstTimeRewards(std::string_view stageId,
                                                        Difficulty difficulty) {
    // Without the stage table there is no answer to give; otherwise the table's own lookup
    // decides.
    if (!GameData::staticCampaignStageData) return std::nullopt;
    return GameData::staticCampaignStageData->GetFirstTimeRewards(stageId, difficulty);
}

std::optional<RewardList> MapUtils::GetStaticRewards(std::string_view stageId,
                                                     Difficulty difficulty) {
    if (!GameData::staticCampaignStageData) return std::nullopt;
    return GameData::staticCampaignStageData->GetRewards(stageId, difficulty);
}

void MapUtils::UnlockCampaignProgress(const StageData& stage) {
    auto& progress = GameData::playerCampaignStageProgress;
    // Returning early for a passed stage also avoids a needless save.
    if (!progress || IsTestStage(stage.id) || IsStagePassed(stage.id, stage.difficulty)) return;
    const auto d = static_cast<size_t>(stage.difficulty);
    // Must come before the insertion: an entry appended for an out-of-range difficulty would
    // become the last one and shift the current stage.
    if (d >= kProgressFlagCount) return;
    ProgressFlags* flags = progress->Find(stage.id);
    if (!flags)
        flags = &progress->items.InsertOrAssign(stage.id, ProgressFlags(kProgressFlagCount));
    SetFlag(*flags, d);
    progress->Save();
}
