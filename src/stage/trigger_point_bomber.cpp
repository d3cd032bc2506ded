/*
 * Spawns one enemy at the camera's left or right air spawn point when the hero enters, then
 * switches the sensor off.
 */
#include "stage/trigger_point_bomber.h"

#include "enemies/enemy_bomber.h"
#include "stage/camera_follow.h"
#include "stage/stage_spawning.h"

void TriggerPointBomber::OnHeroEnter() {
    const int level =
        StageSpawning::IsCampaign() ? StageSpawning::StageEnemyLevel() : levelInNormal;
    CameraFollow* camera = CameraFollow::Instance();
    BaseEnemy* enemy = StageSpawning::SpawnEnemy(
        bomberTemplate, level,
        isFromLeft ? camera->PointAirSpawnLeft() : camera->PointAirSpawnRight());
    // A null enemy or another kind fails the cast and is simply not given a side.
    if (auto* bomber = dynamic_cast<EnemyBomber*>(enemy)) bomber->SetFromLeft(isFromLeft);
    SetSensorEnabled(false);
}
