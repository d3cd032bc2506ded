#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "weapons/weapon_enums.h"

class BaseUnit;

// Base of every weapon the hero carries: identity, level and the options its template lists.
class BaseEquipment : public engine::Component {
  public:
    std::string equipmentName;  // shown as the object's name
    int id = 0;
    int level = 1;
    bool isLoadedStatsAsset = false;
    std::vector<EquipmentOption> options;  // carried for the menus, never applied here

    // Stores the level; the first call loads the stats asset.
    virtual void Init(int level);
    virtual void ApplyOptions(BaseUnit& unit);
    virtual void LoadStatsAsset() = 0;
};
