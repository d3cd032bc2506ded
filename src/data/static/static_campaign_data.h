#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/static/static_records.h"
#include "data/static/static_tables_base.h"

// "JSON/Static Data/static_campaign_stage_data": the campaign stages in file order.
class _StaticCampaignStageData : public StaticListTable<StaticCampaignStageData> {
  public:
    using StaticListTable::StaticListTable;

    // The stage's base enemy level ("JSON/Mix/campaign_stage_level_data") plus 2 on Hard or 7
    // on Crazy, within 1-20; 1 for a stage without a base level.
    static int32_t GetLevelEnemy(std::string_view stageId, Difficulty difficulty);
    // The sum of the Coin rewards of every record of the stage at the difficulty; 0 for none.
    int32_t GetCoinDrop(std::string_view stageId, Difficulty difficulty) const;
    // The first record's first-time rewards at the difficulty, or nothing.
    std::optional<RewardList> GetFirstTimeRewards(std::string_view stageId,
                                                  Difficulty difficulty) const;
    // The first record's rewards at the difficulty, or nothing.
    std::optional<RewardList> GetRewards(std::string_view stageId, Difficulty difficulty) const;
    // The last record's completion coins at the difficulty; 0 for none or a difficulty beyond
    // the record's list.
    int32_t GetCoinCompleteStage(std::string_view stageId, Difficulty difficulty) const;
};

// "JSON/Static Data/static_campaign_box_reward_data": the star boxes of each map.
class _StaticCampaignBoxRewardData : public StaticListTable<StaticCampaignBoxRewardData> {
  public:
    using StaticListTable::StaticListTable;

    // The box's rewards from the first record of the map, or nothing.
    std::optional<RewardList> GetRewards(MapType map, int32_t boxIndex) const;
};

// "JSON/Static Data/static_recommend_gun_data": difficulty -> stage id -> recommended gun.
class _StaticRecommendGunData : public StaticKeyedTable<Difficulty, StaticRecommendGunData> {
  public:
    using StaticKeyedTable::GetData;
    using StaticKeyedTable::StaticKeyedTable;

    std::optional<SimpleGunData> GetData(Difficulty difficulty, std::string_view stageId) const;
};
