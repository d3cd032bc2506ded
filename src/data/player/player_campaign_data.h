#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/game_enums.h"
#include "data/ordered_map.h"
#include "data/player/player_record.h"

// Completion flags of one stage or one map's star boxes: element i for Difficulty i (or box i).
using ProgressFlags = std::vector<bool>;
inline constexpr size_t kProgressFlagCount = 3;

// Flag i, false when the list is shorter.
bool FlagAt(const ProgressFlags& flags, size_t i);
// Sets flag i (i < 3), growing a short list to three flags.
void SetFlag(ProgressFlags& flags, size_t i);

// Old-format progress of one difficulty: the stages completed at it.
struct PlayerCampaignProgressData {
    OrderedMap<std::string, ProgressFlags> stageProgress;

    bool operator==(const PlayerCampaignProgressData&) const = default;
};
ENGINE_JSON_RECORD(PlayerCampaignProgressData, stageProgress)

// The old progress format, "player_campaign_progress_data": difficulty -> stages completed. Only
// read, to migrate it; it has no template.
class _PlayerCampaignProgressData
    : public ContainerRecord<_PlayerCampaignProgressData, &UserProfile::playerCampaignProgessData,
                             OrderedMap<Difficulty, PlayerCampaignProgressData>> {};

// Stages completed: "player_campaign_stage_progress_data", stage id -> one flag per difficulty.
// Entries are in the order stages were first completed; the last one decides the current stage.
class _PlayerCampaignStageProgressData
    : public ContainerRecord<_PlayerCampaignStageProgressData,
                             &UserProfile::playerCampaignStageProgessData,
                             OrderedMap<std::string, ProgressFlags>> {
  public:
    static constexpr const char* kTemplatePath =
        "JSON/New Player Data/new_player_campaign_stage_progress_data";

    // The stage's flags, or three false flags (not stored).
    ProgressFlags GetProgress(std::string_view stageId) const;
    // The old format's content: for each difficulty d and each stage listed under it, flag d
    // (the old lists' own flags are not used), stages in first-seen order.
    static _PlayerCampaignStageProgressData FromOldFormat(const _PlayerCampaignProgressData& old);
};

// Stages won without a revive: "player_campaign_perfect_progress_data", stage id -> one flag per
// difficulty. Kept apart from the stage progress so that record keeps its meaning for the menu.
class _PlayerCampaignPerfectProgressData
    : public ContainerRecord<_PlayerCampaignPerfectProgressData,
                             &UserProfile::playerCampaignPerfectProgressData,
                             OrderedMap<std::string, ProgressFlags>> {
  public:
    static constexpr const char* kTemplatePath =
        "JSON/New Player Data/new_player_campaign_perfect_progress_data";

    bool IsPerfect(std::string_view stageId, Difficulty difficulty) const;
    // Sets the stage's flag for the difficulty and saves; nothing when it is set already.
    void MarkPerfect(std::string_view stageId, Difficulty difficulty);
};

// Star boxes claimed: "player_campaign_reward_progress_data", map -> one flag per box.
class _PlayerCampaignRewardProgressData
    : public ContainerRecord<_PlayerCampaignRewardProgressData,
                             &UserProfile::playerCampaignRewardProgessData,
                             std::map<MapType, ProgressFlags>> {
  public:
    static constexpr const char* kTemplatePath =
        "JSON/New Player Data/new_player_campaign_reward_progress_data";

    // Absent map: three unclaimed boxes, saved. Present: nothing.
    void AddNewProgress(MapType map);
    // Present map and box index 0-2: the box is claimed, saved. Otherwise nothing.
    void ClaimReward(MapType map, int32_t boxIndex);
};
