/*
 * Sets the level, coin bounty and activation of the enemies that stage set pieces bring in,
 * working from the mode and current stage held in GameData. SpawnEnemy leads from a kind id to a
 * live, registered enemy, and ForgetDeadUnit is its counterpart for a caller that keeps its own
 * list of what it spawned.
 */
#include "stage/stage_spawning.h"

#include <algorithm>

#include "data/game_data.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "framework/static_value.h"
#include "units/attack_data.h"
#include "units/unit_registry.h"

namespace StageSpawning {

bool IsCampaign() {
    return GameData::mode == GameMode::Campaign;
}

int StageEnemyLevel() {
    return _StaticCampaignStageData::GetLevelEnemy(GameData::currentStage.id,
                                                   GameData::currentStage.difficulty);
}

int LevelForDifficulty(int levelInNormal) {
    if (!IsCampaign()) return levelInNormal;
    int level = levelInNormal;
    if (GameData::currentStage.difficulty == Difficulty::Hard)
        level += framework::StaticValue::LEVEL_INCREASE_MODE_HARD;
    else if (GameData::currentStage.difficulty == Difficulty::Crazy)
        level += framework::StaticValue::LEVEL_INCREASE_MODE_CRAZY;
    // Level 15 at Crazy comes to 22 and is cut to 20.
    return std::clamp(level, 1, framework::StaticValue::MAX_LEVEL_ENEMY);
}

int BountyPerUnit(int totalUnits) {
    if (!IsCampaign() || totalUnits <= 0 || !GameData::staticCampaignStageData) return 0;
    const int coinDrop = GameData::staticCampaignStageData->GetCoinDrop(
        GameData::currentStage.id, GameData::currentStage.difficulty);
    // A stage drop of 250 coins shared by 5 units gives 250 × 0.1 / 5 = 5 coins each.
    return engine::mathf::RoundToInt(coinDrop * 0.1 / totalUnits);
}

BaseEnemy* SpawnEnemy(int id, int level, engine::Vec2 position, bool fadeIn) {
    BaseEnemy* enemy = GetEnemyFromPool(id);
    if (!enemy) return nullptr;
    // Set before Active, so the flag is already in place while activation runs.
    if (fadeIn) enemy->isInvisibleWhenActive = true;
    enemy->Active(id, level, position);
    UnitRegistry::Instance()->AddUnit(enemy->gameObject(), *enemy);
    return enemy;
}

bool ForgetDeadUnit(std::vector<engine::Ref<BaseEnemy>>& units, const UnitDieData& data) {
    if (!data.unit) return false;
    const auto it = std::find_if(units.begin(), units.end(),
                                 [&](const auto& u) { return u.Get() == data.unit.Get(); });
    if (it == units.end()) return false;
    units.erase(it);
    return true;
}

}  // namespace StageSpawning
