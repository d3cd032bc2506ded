#pragma once

#include <optional>
#include <vector>

#include "enemies/enemy_spawn_data.h"
#include "engine/core/math.h"
#include "engine/json/json.h"

// Where a bomber trigger point stands and how its bomber comes in.
struct BomberPointData {
    engine::Vec2 position;
    bool isFromLeft = false;
    int levelInNormal = 1;
    bool operator==(const BomberPointData&) const = default;
};
ENGINE_JSON_RECORD(BomberPointData, position, isFromLeft, levelInNormal)

// Where a helicopter trigger point stands and its helicopter.
struct HelicopterPointData {
    engine::Vec2 position;
    int levelInNormal = 1;
    bool isFinalBoss = false;
    bool operator==(const HelicopterPointData&) const = default;
};
ENGINE_JSON_RECORD(HelicopterPointData, position, levelInNormal, isFinalBoss)

struct BossPointData {
    engine::Vec2 position;
    int bossId = 0;
    bool operator==(const BossPointData&) const = default;
};
ENGINE_JSON_RECORD(BossPointData, position, bossId)

// A stage's placement data, "JSON/Map Enemy Data/<stage id>". Vectors are {"x", "y"}.
struct MapData {
    std::vector<EnemySpawnData> enemyData;
    std::vector<BomberPointData> bomberData;
    std::vector<HelicopterPointData> helicopterData;
    std::optional<BossPointData> bossData;
};

void to_json(engine::Json& json, const MapData& data);
void from_json(const engine::Json& json, MapData& data);
