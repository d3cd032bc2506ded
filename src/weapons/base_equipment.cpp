#include "weapons/base_equipment.h"

void BaseEquipment::Init(int newLevel) {
    // A level change (an upgrade preview) needs that level's asset.
    const bool reload = !isLoadedStatsAsset || newLevel != level;
    level = newLevel;
    if (!reload) return;
    LoadStatsAsset();
    isLoadedStatsAsset = true;
}

void BaseEquipment::ApplyOptions(BaseUnit& /*unit*/) {}
