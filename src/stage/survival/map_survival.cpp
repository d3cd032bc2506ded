/*
 * Ties an arena's spawn locations, camera bounds and marker points together. Init numbers the
 * locations and limits the camera; a wave then asks which locations take a kind, queues units by
 * those ids and starts them with Spawn. The markers are optional, each with a fallback or a
 * skipped step, and every update kills the units that have fallen below the arena.
 */
#include "stage/survival/map_survival.h"

#include "engine/core/game_object.h"
#include "stage/camera_follow.h"
#include "stage/survival/spawn_locations.h"
#include "units/base_unit.h"
#include "units/unit_registry.h"

void MapSurvival::Init() {
    // An empty reference still uses up its index, so the other ids keep matching their place in
    // the list.
    for (size_t i = 0; i < locations.size(); ++i)
        if (BaseSpawnLocation* location = locations[i].Get()) location->id = static_cast<int>(i);
    if (CameraFollow* camera = CameraFollow::TryInstance()) {
        if (marginLeft) camera->SetMarginLeft(marginLeft->transform().Position().x);
        if (marginRight) camera->SetMarginRight(marginRight->transform().Position().x);
        if (marginTop) camera->SetMarginTop(marginTop->transform().Position().y);
        if (marginBottom) camera->SetMarginBottom(marginBottom->transform().Position().y);
    }
}

std::vector<int> MapSurvival::GetLocationCanSpawnUnit(int kind) const {
    std::vector<int> ids;
    for (size_t i = 0; i < locations.size(); ++i) {
        const BaseSpawnLocation* location = locations[i].Get();
        if (location && location->gameObject().ActiveInHierarchy() && location->CanTake(kind))
            ids.push_back(static_cast<int>(i));
    }
    return ids;
}

void MapSurvival::AddUnitToSpawnLocation(int kind, int locationId, int minLevel, int maxLevel) {
    // Only the id is checked here, not the kind: callers pick the id from GetLocationCanSpawnUnit.
    if (locationId < 0 || static_cast<size_t>(locationId) >= locations.size()) return;
    if (BaseSpawnLocation* location = locations[static_cast<size_t>(locationId)].Get())
        location->AddUnit(kind, minLevel, maxLevel);
}

void MapSurvival::Spawn() {
    for (const engine::Ref<BaseSpawnLocation>& ref : locations)
        if (BaseSpawnLocation* location = ref.Get(); location && location->CanSpawn())
            location->Spawn();
}

void MapSurvival::StopSpawning() {
    for (const engine::Ref<BaseSpawnLocation>& ref : locations)
        if (BaseSpawnLocation* location = ref.Get()) location->Stop();
}

engine::Vec2 MapSurvival::PlayerSpawnPosition() const {
    return playerSpawnPoint ? playerSpawnPoint->transform().Position() : transform().Position();
}

engine::Vec2 MapSurvival::BossBasePosition(engine::Vec2 fallback) const {
    return bossBasePoint ? bossBasePoint->transform().Position() : fallback;
}

float MapSurvival::KillPlaneY() const {
    // A bottom margin at y -6 puts the plane at -10; without a margin it lies at -4.
    return (marginBottom ? marginBottom->transform().Position().y : 0) - kKillPlaneDepth;
}

void MapSurvival::Update() {
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->KillUnitsBelow(KillPlaneY());
}
