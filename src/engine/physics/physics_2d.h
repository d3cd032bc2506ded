/*
 * Forwards static query calls to the physics world of whichever scene is active at the moment of
 * the call. Nothing is cached here, so after a scene change the next query searches the new
 * scene's world, and colliders from earlier results belong to the old one. The calls differ only
 * in shape and in whether they return one result or fill a caller's span.
 */
#pragma once

#include <span>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The queries of the active scene's physics world, for game code that does not hold a scene.
class Physics2D {
  public:
    // PhysicsWorld::Of() adds a world to a scene that has none, so even a first query can create
    // one.
    static PhysicsWorld& World() { return PhysicsWorld::Of(Engine::Current().ActiveScene()); }

    static RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers,
                                 QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().Linecast(start, end, mask, triggers);
    }
    // Returns how many entries were written, at most results.size(); entries past that count keep
    // their old contents.
    static int LinecastAll(Vec2 start, Vec2 end, std::span<RaycastHit2D> results,
                           LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().LinecastAll(start, end, results, mask, triggers);
    }
    // The direction's length does not matter, only distance does. A zero direction, or a negative
    // or NaN distance, gives an empty hit.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                                LayerMask mask = kDefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().Raycast(origin, direction, distance, mask, triggers);
    }
    static int RaycastAll(Vec2 origin, Vec2 direction, float distance,
                          std::span<RaycastHit2D> results, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().RaycastAll(origin, direction, distance, results, mask, triggers);
    }
    static int OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results,
                                LayerMask mask = kDefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().OverlapCircleAll(center, radius, results, mask, triggers);
    }
    static Collider2D* OverlapCircle(Vec2 center, float radius,
                                     LayerMask mask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().OverlapCircle(center, radius, mask, triggers);
    }
    // The size is the full width and height, and the angle is in degrees.
    static int OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results,
                             LayerMask mask = kDefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().OverlapBoxAll(center, size, angle, results, mask, triggers);
    }
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                  LayerMask mask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().OverlapBox(center, size, angle, mask, triggers);
    }
    // Where several colliders cover the point, the one with the lowest InstanceId() is returned.
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return World().OverlapPoint(point, mask, triggers);
    }
};

}  // namespace engine
