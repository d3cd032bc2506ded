/*
 * Builds the table of which physics layers meet and gives the layers their names. Collisions first
 * clears the rows of the game layers, then switches on the listed pairs. SetUp does both jobs for
 * one world.
 */
#include "framework/game_layers.h"

#include <initializer_list>
#include <utility>

#include "engine/physics/physics_world.h"
#include "framework/static_value.h"

namespace framework::GameLayers {

// Names are set through static calls on LayerMask and need no world, so this can run before a
// scene exists.
void NameLayers() {
    using engine::LayerMask;
    LayerMask::SetLayerName(OBSTACLE, StaticValue::LAYER_NAME_OBSTACLE);
    LayerMask::SetLayerName(GROUND, StaticValue::LAYER_NAME_GROUND);
    LayerMask::SetLayerName(PLATFORM, "Platform");
    LayerMask::SetLayerName(PLAYER, "Player");
    LayerMask::SetLayerName(BODY_ENEMY, StaticValue::LAYER_NAME_BODY_ENEMY);
    LayerMask::SetLayerName(FOOT_ENEMY, StaticValue::LAYER_NAME_FOOT_ENEMY);
    LayerMask::SetLayerName(VEHICLE_ENEMY, StaticValue::LAYER_NAME_VEHICLE_ENEMY);
    LayerMask::SetLayerName(BULLET_RAMBO, StaticValue::LAYER_NAME_BULLET_RAMBO);
    LayerMask::SetLayerName(BULLET_ENEMY, StaticValue::LAYER_NAME_BULLET_ENEMY);
    LayerMask::SetLayerName(ITEM, "Item");
    LayerMask::SetLayerName(SENSOR, "Sensor");
    LayerMask::SetLayerName(ZONE_WALL, "Zone Wall");
}

// Each pair is written once, in the row of one of its two layers: PLAYER with OBSTACLE stands in
// OBSTACLE's row and is not repeated in PLAYER's. Look through both rows before adding or removing
// a pair.
engine::LayerCollisionMatrix Collisions() {
    engine::LayerCollisionMatrix m;
    const auto none = [&m](int layer) {
        for (int other = 0; other < engine::kLayerCount; ++other)
            m.SetCollides(layer, other, false);
    };
    const auto with = [&m](int layer, std::initializer_list<int> others) {
        for (int other : others) m.SetCollides(layer, other, true);
    };
    // Start every game layer from "touches nothing" and list what it meets; Default keeps
    // colliding with everything so that untagged props and tests behave as plain physics.
    for (int layer : {OBSTACLE, GROUND, PLATFORM, PLAYER, BODY_ENEMY, FOOT_ENEMY, VEHICLE_ENEMY,
                      BULLET_RAMBO, BULLET_ENEMY, ITEM, SENSOR, ZONE_WALL})
        none(layer);
    // The rows must come after all the clearing above, or a later clear could undo a pair already
    // switched on.
    with(OBSTACLE, {DEFAULT, PLAYER, FOOT_ENEMY, VEHICLE_ENEMY, BULLET_RAMBO, BULLET_ENEMY, ITEM});
    with(GROUND, {DEFAULT, PLAYER, FOOT_ENEMY, VEHICLE_ENEMY, BULLET_RAMBO, BULLET_ENEMY, ITEM});
    // Bullets and vehicles are left out, so they pass through platforms.
    with(PLATFORM, {DEFAULT, PLAYER, FOOT_ENEMY, ITEM});
    // BODY_ENEMY and FOOT_ENEMY are absent here and PLAYER is absent from their side, so the hero
    // walks through enemies on foot but meets vehicles.
    with(PLAYER, {DEFAULT, BULLET_ENEMY, ITEM, SENSOR, ZONE_WALL, VEHICLE_ENEMY});
    with(BODY_ENEMY, {DEFAULT, BULLET_RAMBO, SENSOR});
    with(VEHICLE_ENEMY, {DEFAULT, BULLET_RAMBO});
    with(SENSOR, {DEFAULT});
    return m;
}

void SetUp(engine::PhysicsWorld& world) {
    NameLayers();
    world.SetLayerCollisions(Collisions());
}

}  // namespace framework::GameLayers
