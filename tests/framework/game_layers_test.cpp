/*
 * Checks the layer setup from two sides: the names that NameLayers() registers with the engine
 * must resolve to the layer constants, and the matrix from Collisions() must let the listed pairs
 * meet or pass. The first test changes shared name state and puts it back, while the second reads
 * only the matrix it was given.
 */
#include "framework/game_layers.h"

#include <gtest/gtest.h>

#include "framework/static_value.h"

namespace {

using namespace framework::GameLayers;

TEST(GameLayers, NamesMatchTheSharedConstants) {
    NameLayers();
    namespace SV = framework::StaticValue;
    for (auto [name, layer] : {std::pair{SV::LAYER_NAME_GROUND, GROUND},
                               {SV::LAYER_NAME_OBSTACLE, OBSTACLE},
                               {SV::LAYER_NAME_BODY_ENEMY, BODY_ENEMY},
                               {SV::LAYER_NAME_FOOT_ENEMY, FOOT_ENEMY},
                               {SV::LAYER_NAME_VEHICLE_ENEMY, VEHICLE_ENEMY},
                               {SV::LAYER_NAME_BULLET_RAMBO, BULLET_RAMBO},
                               {SV::LAYER_NAME_BULLET_ENEMY, BULLET_ENEMY}})
        EXPECT_EQ(engine::LayerMask::NameToLayer(name), layer) << name;
    // Layer names are static state in LayerMask, so they are cleared here to keep them from
    // leaking into later tests.
    engine::LayerMask::ResetLayerNames();
}

TEST(GameLayers, BulletsMeetOnlyTheirTargetsAndSolids) {
    const auto m = Collisions();
    struct Pair {
        int a, b;
        bool collides;
    };
    // A sample of pairs, not the full matrix. Each is listed in one order, because the loop checks
    // both orders and a one-sided entry would fail.
    for (const Pair& p : {Pair{BULLET_RAMBO, BODY_ENEMY, true},
                          {BULLET_RAMBO, GROUND, true},
                          {BULLET_RAMBO, PLAYER, false},
                          {BULLET_RAMBO, BULLET_ENEMY, false},
                          {BULLET_ENEMY, PLAYER, true},
                          {BULLET_ENEMY, BODY_ENEMY, false},
                          {FOOT_ENEMY, GROUND, true},
                          {FOOT_ENEMY, PLAYER, false},
                          {PLAYER, PLATFORM, true},
                          {ITEM, PLAYER, true},
                          {ZONE_WALL, FOOT_ENEMY, false},
                          {SENSOR, SENSOR, false}}) {
        EXPECT_EQ(m.Collides(p.a, p.b), p.collides) << p.a << "/" << p.b;
        EXPECT_EQ(m.Collides(p.b, p.a), p.collides) << "symmetric " << p.a << "/" << p.b;
    }
}

}  // namespace
