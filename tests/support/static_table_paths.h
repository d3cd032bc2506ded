#pragma once

#include <array>

namespace test_support {

// Every static table the boot loads, in the order it loads them.
inline constexpr std::array<const char*, 18> kStaticTablePaths = {
    "JSON/Static Data/static_gun_data",
    "JSON/Static Data/static_grenade_data",
    "JSON/Static Data/static_melee_weapon_data",
    "JSON/Static Data/static_campaign_stage_data",
    "JSON/Static Data/static_campaign_box_reward_data",
    "JSON/Static Data/static_recommend_gun_data",
    "JSON/Static Data/static_rambo_data",
    "JSON/Static Data/static_rambo_skill_data",
    "JSON/Static Data/static_booster_data",
    "JSON/Static Data/static_daily_quest_data",
    "JSON/Static Data/static_achievement_data",
    "JSON/Static Data/static_rank_data",
    "JSON/Static Data/static_free_gift_data",
    "JSON/Tournament Data/tournament_rank_data",
    "JSON/Tournament Data/tournament_top_rank_reward_data",
    "JSON/Mix/rank_name",
    "JSON/Mix/weapon_exchange_to_gem",
    "JSON/Mix/campaign_stage_level_data",
};

}  // namespace test_support
