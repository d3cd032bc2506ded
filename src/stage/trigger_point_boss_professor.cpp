/*
 * Gives the professor boss its left and right minion spawn points on top of the base position.
 */
#include "stage/trigger_point_boss_professor.h"

#include "enemies/boss_professor.h"
#include "engine/core/game_object.h"

void TriggerPointBossProfessor::PrepareBoss(BaseEnemy& boss) {
    TriggerPointBoss::PrepareBoss(boss);
    auto* professor = dynamic_cast<BossProfessor*>(&boss);
    // Both points are needed; with one missing, neither is passed on.
    if (!professor || !minionSpawnLeftPoint || !minionSpawnRightPoint) return;
    professor->SetPointSpawnMinion(minionSpawnLeftPoint->transform().Position(),
                                   minionSpawnRightPoint->transform().Position());
}
