/*
 * A one-shot ambush driven by two events, the hero's entry and a unit's death. Entry spawns one
 * helicopter, raises the walls and narrows the camera margins; the UnitDie listener undoes both
 * once activeUnits_ is empty. That list links the two halves, so a unit must be in it for its
 * death to count.
 */
#include "stage/trigger_point_helicopter.h"

#include "enemies/base_enemy.h"
#include "engine/core/game_object.h"
#include "framework/event_dispatcher.h"
#include "stage/camera_follow.h"
#include "stage/map.h"
#include "stage/stage_spawning.h"
#include "units/unit_registry.h"

void TriggerPointHelicopter::Awake() {
    // Registered before the sensor goes live, so the listener is in place for whatever the entry
    // spawns.
    framework::RegisterListener<framework::EventID::UnitDie>(
        *this, [this](const UnitDieData& d) { OnUnitDie(d); });
    SetSensorEnabled(true);
    SetWallsActive(false);
}

void TriggerPointHelicopter::SetWallsActive(bool active) {
    if (wallStart) wallStart->SetActive(active);
    if (wallEnd) wallEnd->SetActive(active);
}

void TriggerPointHelicopter::OnHeroEnter() {
    Map* map = scene().FindObjectOfType<Map>();
    BaseEnemy* helicopter = StageSpawning::SpawnEnemy(
        helicopterTemplate, StageSpawning::LevelForDifficulty(levelInNormal),
        CameraFollow::Instance()->PointAirSpawnRight());
    // The zone's count of main units grows only when a helicopter was really made; without a map
    // its zone id falls back to 0.
    if (helicopter) {
        helicopter->isMainUnit = true;
        helicopter->zoneId = map ? map->CurrentZoneId() : 0;
        helicopter->isMiniBoss = isFinalBoss;
        helicopter->SetTarget(UnitRegistry::TryPlayer());
        activeUnits_.emplace_back(helicopter);
        if (map) map->AddMainUnitToCurrentZone();
    }
    Lock();
    SetSensorEnabled(false);
}

void TriggerPointHelicopter::Lock() {
    SetWallsActive(true);
    CameraFollow* camera = CameraFollow::Instance();
    // A missing wall leaves the margin on its side as it was.
    if (wallStart) camera->SetMarginLeft(wallStart->transform().Position().x);
    if (wallEnd) camera->SetMarginRight(wallEnd->transform().Position().x);
}

void TriggerPointHelicopter::OnUnitDie(const UnitDieData& data) {
    // Every UnitDie arrives here, so the result of ForgetDeadUnit decides whether this death
    // concerns the trigger.
    if (!StageSpawning::ForgetDeadUnit(activeUnits_, data)) return;
    CancelInvoke();
    if (!activeUnits_.empty()) return;
    SetWallsActive(false);
    // The map's own bounds, not the zone's: the helicopter may fly over several zones.
    if (Map* map = scene().FindObjectOfType<Map>()) map->SetDefaultMapMargin();
}
