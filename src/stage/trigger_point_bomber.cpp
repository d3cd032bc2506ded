/*
 * Spawns an enemy at the camera's left or right air spawn point when the hero enters, then
 * switches its sensor off against repeats.
 */
#include "stage/trigger_point_bomber.h"

#include "enemies/base_enemy.h"
#include "stage/camera_follow.h"
#include "stage/stage_spawning.h"

void TriggerPointBomber::OnHeroEnter() {
    const int level =
        StageSpawning::IsCampaign() ? StageSpawning::StageEnemyLevel() : levelInNormal;
    CameraFollow* camera = CameraFollow::Instance();
    StageSpawning::SpawnEnemy(
        bomberTemplate, level,
        isFromLeft ? camera->PointAirSpawnLeft() : camera->PointAirSpawnRight());
    SetSensorEnabled(false);
}
