/*
 * Works out a level from the stage's position in the campaign table and raises the loaded
 * profile's Uzi and hero to it. The game data must be loaded first, or Apply does nothing.
 */
#include "app/bot_gear.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "data/game_data.h"
#include "data/gun_ids.h"
#include "data/profile/profile_manager.h"
#include "framework/static_value.h"

namespace app {

namespace {

// Map 1's coins pay about four upgrades of the Uzi and four of the hero over its seven stages
// before the last (docs/content.md, Economy).
constexpr int kLevelsPerSevenStages = 4;
constexpr int kMaxBotLevel = 10;

}  // namespace

int BotGear::LevelFor(int stagesBefore) {
    // Three stages before give 12 / 7 = 1.71, rounded to 2, so level 3; seven give level 5. The
    // cap is reached at fifteen stages, and a negative count is taken as 0, level 1.
    const int raised = static_cast<int>(
        std::nearbyint(static_cast<double>(std::max(stagesBefore, 0)) * kLevelsPerSevenStages / 7));
    return std::min(1 + raised, kMaxBotLevel);
}

void BotGear::Apply(const std::string& stageId) {
    const auto& stages = GameData::staticCampaignStageData;
    if (!stages || !GameData::playerGuns || !GameData::playerRambos) return;
    const auto it = std::find_if(stages->begin(), stages->end(),
                                 [&](const auto& s) { return s.stageNameId == stageId; });
    if (it == stages->end()) return;
    const int level = LevelFor(static_cast<int>(it - stages->begin()));
    const UserProfile* profile = ProfileManager::UserProfile();
    const int rambo = profile ? profile->ramboId.data() : framework::StaticValue::FIRST_RAMBO_ID;
    while (GameData::playerGuns->IsOwned(GunId::Uzi) &&
           GameData::playerGuns->GetGunLevel(GunId::Uzi) < level)
        GameData::playerGuns->IncreaseGunLevel(GunId::Uzi);
    // The level is read once and one raise is made per missing level, so a hero at or above the
    // target gets none.
    for (int n = GameData::playerRambos->GetRamboLevel(rambo); n < level; ++n)
        GameData::playerRambos->IncreaseRamboLevel(rambo);
    spdlog::info("bot gear for stage {}: Uzi and hero at level {}", stageId, level);
}

}  // namespace app
