/*
 * Gives the monkey boss its three minion points on top of the base position, before the boss is
 * activated.
 */
#include "stage/trigger_point_boss_monkey.h"

#include "enemies/boss_monkey.h"
#include "engine/core/game_object.h"

void TriggerPointBossMonkey::PrepareBoss(BaseEnemy& boss) {
    TriggerPointBoss::PrepareBoss(boss);
    auto* monkey = dynamic_cast<BossMonkey*>(&boss);
    // The points are all or nothing: if one is missing, none is passed on.
    if (!monkey || !minionSpawnPoint || !minionMostLeftPoint || !minionMostRightPoint) return;
    monkey->SetPoints(minionSpawnPoint->transform().Position(),
                      minionMostLeftPoint->transform().Position(),
                      minionMostRightPoint->transform().Position());
}
