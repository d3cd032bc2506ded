#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/json/json.h"
#include "weapons/item_drop_data.h"

// The spawn record of one placed campaign enemy (an entry of a stage's "JSON/Map Enemy Data/").
// JSON keys are the field names; `position` is {"x": .., "y": ..}.
struct EnemySpawnData {
    int32_t index = 0;  // position of the record in the stage's list
    int32_t id = 0;     // enemy kind id
    int32_t level = 1;  // authored; campaign spawning uses the stage's enemy level instead
    engine::Vec2 position;
    int32_t zoneId = 0;
    int32_t packId = 0;
    bool isMainUnit = false;
    bool isCanMove = true;
    bool isCanJump = false;
    bool isRunPassArea = true;
    int32_t bounty = 0;
    std::vector<ItemDropData> items;

    bool operator==(const EnemySpawnData&) const = default;
};
ENGINE_JSON_RECORD(EnemySpawnData, index, id, level, position, zoneId, packId, isMainUnit,
                   isCanMove, isCanJump, isRunPassArea, bounty, items)
