#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit_2d.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;
struct b2Transform;
struct b2Vec2;

namespace engine {

class Collider2D;
class ContactTracker;
class Rigidbody2D;
struct PhysicsDebugDraw;

// Times of the last step, for profiling and the benchmark.
struct PhysicsStepProfile {
    double syncSeconds = 0;      // transforms and colliders into Box2D
    double stepSeconds = 0;      // b2World::Step
    double contactSeconds = 0;   // write-back, kinematic overlaps, sweeps, pair changes
    double dispatchSeconds = 0;  // contact callbacks
    int events = 0;              // enter and exit calls dispatched
};

// The physics of one scene on Box2D. Created on demand by the first collider or body of the
// scene (or by Of); stepped in the engine's fixed step, after every FixedUpdate. See the physics
// section of docs/engine.md for the rules game code can rely on.
class PhysicsWorld final : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // The scene's world, created from PhysicsSettings::Defaults() when missing.
    static PhysicsWorld& Of(Scene& scene);

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    bool LayersCollide(int a, int b) const { return settings_.layerCollisions.Collides(a, b); }
    // Takes effect for touching pairs at the next step.
    void SetLayerCollision(int a, int b, bool collide);
    void SetLayerCollisions(const LayerCollisionMatrix& matrix);
    const PhysicsSettings& Settings() const { return settings_; }
    void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }
    void SetQueriesStartInColliders(bool start) { settings_.queriesStartInColliders = start; }
    void SetIterations(int velocity, int position);

    // Queries. They see colliders where the last step (or a change since) left them. Results
    // name colliders by pointer: use them before anything is destroyed.
    //
    // The first collider the segment from start to end touches.
    RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Every collider the segment touches, nearest first, at most results.size(); the count.
    int LinecastAll(Vec2 start, Vec2 end, std::span<RaycastHit2D> results,
                    LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // A ray of the given length (a very long one when distance is infinite).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                         LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                   LayerMask mask = kDefaultRaycastLayers,
                   QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Colliders overlapping the circle, nearest to its centre first, at most results.size().
    int OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results,
                         LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers,
                              QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Colliders overlapping a box (size in world units, rotated by angle degrees).
    int OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                           LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    // Shapes and contact points of the last step as plain data for a renderer.
    void CollectDebugDraw(PhysicsDebugDraw& out) const;
    const PhysicsStepProfile& LastStepProfile() const { return profile_; }
    size_t BodyCount() const { return bodies_.size(); }
    size_t ColliderCount() const { return colliders_.size(); }
    // Collider pairs currently touching (reported or about to be).
    size_t ContactPairCount() const;
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    void FixedStep(Scene& scene, float dt) override;
    // Bodies are drawn at their DrawnPosition: moved there for the drawing, then put back.
    void BeforeDraw(Scene& scene) override;
    void AfterDraw(Scene& scene) override;

    // The underlying Box2D world (benchmarks, diagnostics). Never create or destroy bodies or
    // fixtures in it directly.
    b2World& Box2D() { return *world_; }

  private:
    friend class Collider2D;
    friend class ContactTracker;
    friend class Rigidbody2D;

    // Registration, from the components' hooks.
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c, bool dispatch = true);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb, bool dispatch = true);
    // Finds the collider's body again (after a reparent or a body change).
    void Reattach(Collider2D& c);
    void ParentChanged(Collider2D& c);
    void ReattachSubtree(Rigidbody2D& rb);

    // Simulation membership of colliders.
    bool ShouldSimulate(const Collider2D& c) const;
    void EnterSimulation(Collider2D& c);
    // Ends the collider's session: exits for what it touched, dispatched at once unless a
    // dispatch is running (then right after the current callback).
    void LeaveSimulation(Collider2D& c, bool dispatchNow);
    void CreateFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void WakeAround(const Collider2D& c);
    void RebuildFixtures(Collider2D& c);
    void SetTrigger(Collider2D& c, bool trigger);
    void ShapeChanged(Collider2D& c);
    void MaterialChanged(Collider2D& c);

    // Bodies.
    void CreateBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void SimulatedChanged(Rigidbody2D& rb);
    void Teleport(Rigidbody2D& rb, Vec2 position, float radians);

    // The fixed step.
    void MigrateStrays();
    void SyncBody(Rigidbody2D& rb, float dt);
    void SyncCollider(Collider2D& c);
    void AfterStep(Rigidbody2D& rb);
    void RecordDrawPoses();
    void OverlapKinematicBodies();
    void SweepFastBodies();
    void SweepPair(const Rigidbody2D& rb, b2Vec2 move, b2Fixture* mine, int mineChild,
                   b2Fixture* other, int otherChild);

    // Query helpers.
    bool Accepts(const b2Fixture& f, LayerMask mask, QueryTriggers triggers) const;
    int CastAll(Vec2 start, Vec2 end, std::span<RaycastHit2D> results, LayerMask mask,
                QueryTriggers triggers) const;
    int OverlapShape(const b2Shape& shape, const b2Transform& xf, Vec2 center,
                     std::span<Collider2D*> results, LayerMask mask, QueryTriggers triggers) const;

    Scene& scene_;
    PhysicsSettings settings_;
    std::unique_ptr<ContactTracker> contacts_;  // outlives the Box2D world that calls it
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    uint64_t nextSession_ = 1;
    uint64_t nextBodySerial_ = 1;
    uint64_t stepIndex_ = 0;
    PhysicsStepProfile profile_;
    struct QueryHit {
        Collider2D* collider;
        float key;  // fraction or distance
        RaycastHit2D hit;
    };
    mutable std::vector<QueryHit> scratch_;
    std::vector<Rigidbody2D*> movedScratch_;  // bodies to write back after a step
    // Transforms moved for the drawing, with their local placement to restore.
    struct DrawnMove {
        Transform* transform;
        Vec3 localPosition;
        float localRotation;
    };
    std::vector<DrawnMove> drawnMoves_;
};

}  // namespace engine
