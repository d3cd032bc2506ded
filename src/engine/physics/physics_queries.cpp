// Line casts, ray casts and overlap queries of PhysicsWorld.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

// An "infinite" ray is cast this far: beyond any stage, well within float precision.
constexpr float kLongestCast = 1e5f;

// Reads back the address that CreateFixtures() stored in the fixture's user data.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The broad phase is used directly because b2World's own box query reports a fixture without its
// child index, which the exact overlap test needs for chains.
const b2BroadPhase& BroadPhase(const b2World& world) {
    return world.GetContactManager().m_broadPhase;
}

// Adapts a lambda to Box2D's broad-phase callbacks, handing over fixture and child index.
template <class Fn>
struct Proxies {
    const b2BroadPhase& bp;
    Fn fn;
    // Called for each proxy whose padded box meets the query box, so fn sees candidates and must
    // do the exact test itself. Returning true keeps the query going.
    bool QueryCallback(int32 id) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(bp.GetUserData(id));
        fn(proxy->fixture, proxy->childIndex);
        return true;
    }
    // The returned fraction becomes the ray's new length: handing back input.maxFraction leaves it
    // as it was, a smaller value clips it, and 0 ends the cast.
    float RayCastCallback(const b2RayCastInput& input, int32 id) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(bp.GetUserData(id));
        return fn(proxy->fixture, proxy->childIndex, input);
    }
};
template <class Fn>
Proxies(const b2BroadPhase&, Fn) -> Proxies<Fn>;

// A small box around the point, only for fetching candidates; TestPoint() decides afterwards.
b2AABB PointBox(Vec2 p) {
    b2AABB box;
    box.lowerBound = ToB2(p) - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = ToB2(p) + b2Vec2(b2_linearSlop, b2_linearSlop);
    return box;
}

}  // namespace

// Shared filter of the queries. The layer must be in the mask; a solid fixture then passes, while
// a trigger depends on the query's own choice or, with UseGlobal, on the world's setting.
bool PhysicsWorld::Accepts(const b2Fixture& f, LayerMask mask, QueryTriggers triggers) const {
    const Collider2D* c = ColliderOf(const_cast<b2Fixture*>(&f));
    if (!mask.Contains(c->gameObject().Layer())) return false;
    if (!f.IsSensor()) return true;
    return triggers == QueryTriggers::UseGlobal ? settings_.queriesHitTriggers
                                                : triggers == QueryTriggers::Collide;
}

// Gathers hits in scratch_, sorts them and copies out one per collider. The overlap queries use
// the same buffer, so two such queries must not run at once on one world.
int PhysicsWorld::CastAll(Vec2 start, Vec2 end, std::span<RaycastHit2D> results, LayerMask mask,
                          QueryTriggers triggers) const {
    if (results.empty()) return 0;
    scratch_.clear();
    const Vec2 delta = end - start;
    const float length = delta.Length();
    // A hit at the start has no surface normal, so it gets the direction back along the cast, or
    // zero for a cast without length.
    const Vec2 back = length > 0 ? -delta / length : Vec2{};
    const bool single = results.size() == 1;

    // Box2D's ray test finds nothing on a circle or polygon that the ray starts inside, so these
    // colliders are found by a point test and entered at fraction 0.
    if (settings_.queriesStartInColliders) {
        Proxies inside{
            BroadPhase(*world_), [&](b2Fixture* f, int32) {
                if (Accepts(*f, mask, triggers) && f->TestPoint(ToB2(start)))
                    scratch_.push_back({ColliderOf(f), 0, {ColliderOf(f), start, back, 0, 0}});
            }};
        BroadPhase(*world_).Query(&inside, PointBox(start));
    }
    // Box2D needs a ray with some length. If one hit is wanted and the start is already inside a
    // collider, nothing can be nearer than fraction 0, so the ray is skipped.
    if (length > 0 && !(single && !scratch_.empty())) {
        b2RayCastInput input;
        input.p1 = ToB2(start);
        input.p2 = ToB2(end);
        input.maxFraction = 1;
        Proxies ray{BroadPhase(*world_),
                    [&](b2Fixture* f, int32 child, const b2RayCastInput& sub) -> float {
                        if (!Accepts(*f, mask, triggers)) return sub.maxFraction;
                        b2RayCastOutput out;
                        if (!f->RayCast(&out, sub, child)) return sub.maxFraction;
                        // The fraction refers to the full cast even after the ray was clipped:
                        // 0.25 of a cast 10 long is a distance of 2.5.
                        const Vec2 point = start + delta * out.fraction;
                        scratch_.push_back({ColliderOf(f),
                                            out.fraction,
                                            {ColliderOf(f), point, FromB2(out.normal), out.fraction,
                                             out.fraction * length}});
                        // One hit wanted: later proxies only matter when nearer.
                        return single ? out.fraction : sub.maxFraction;
                    }};
        BroadPhase(*world_).RayCast(&ray, input);
    }
    // Nearest first; ties in creation order. A collider counts once, at its nearest hit.
    std::sort(scratch_.begin(), scratch_.end(), [](const QueryHit& x, const QueryHit& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.collider->InstanceId() < y.collider->InstanceId();
    });
    int count = 0;
    for (size_t i = 0; i < scratch_.size() && count < static_cast<int>(results.size()); ++i) {
        const QueryHit& h = scratch_[i];
        bool seen = false;
        // The list is sorted, so the first entry of a collider is its nearest. Hits A 0.2, A 0.5,
        // B 0.7 with room for two give A and B, not A twice.
        for (int j = 0; j < count && !seen; ++j) seen = results[j].collider == h.collider;
        if (!seen) results[count++] = h.hit;
    }
    return count;
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, LayerMask mask,
                                    QueryTriggers triggers) const {
    RaycastHit2D hit;
    CastAll(start, end, std::span<RaycastHit2D>(&hit, 1), mask, triggers);
    return hit;
}

int PhysicsWorld::LinecastAll(Vec2 start, Vec2 end, std::span<RaycastHit2D> results, LayerMask mask,
                              QueryTriggers triggers) const {
    // With room for one hit the cast stops at the first: give it two so "all" stays all.
    if (results.size() == 1) {
        RaycastHit2D two[2];
        const int n = CastAll(start, end, two, mask, triggers);
        if (n > 0) results[0] = two[0];
        // With two hits found, n is 2 but only one was copied, so the count is capped.
        return std::min(n, 1);
    }
    return CastAll(start, end, results, mask, triggers);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   QueryTriggers triggers) const {
    const Vec2 d = direction.Normalized();
    // The negated comparison also turns away NaN. A distance of 0 passes and becomes a cast
    // without length, which can only report colliders around the origin.
    if (d == Vec2{} || !(distance >= 0)) return {};
    return Linecast(origin, origin + d * std::min(distance, kLongestCast), mask, triggers);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                             std::span<RaycastHit2D> results, LayerMask mask,
                             QueryTriggers triggers) const {
    const Vec2 d = direction.Normalized();
    // Same rules as Raycast(); an infinite distance is cut to kLongestCast below, which keeps the
    // end point finite.
    if (d == Vec2{} || !(distance >= 0)) return 0;
    return LinecastAll(origin, origin + d * std::min(distance, kLongestCast), results, mask,
                       triggers);
}

// Three stages: the shape's box picks candidates, b2TestOverlap() confirms them, and the distance
// from center to each fixture gives the sort key. That way a short results span keeps the nearest
// colliders.
int PhysicsWorld::OverlapShape(const b2Shape& shape, const b2Transform& xf, Vec2 center,
                               std::span<Collider2D*> results, LayerMask mask,
                               QueryTriggers triggers) const {
    if (results.empty()) return 0;
    scratch_.clear();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    b2CircleShape point;
    point.m_p = ToB2(center);
    // With no radius of its own the circle is a bare point, so the distance is measured from the
    // centre. A fixture that covers the centre gets 0, and such ties fall back to InstanceId().
    point.m_radius = 0;
    Proxies overlap{BroadPhase(*world_), [&](b2Fixture* f, int32 child) {
                        if (!Accepts(*f, mask, triggers)) return;
                        const b2Transform& bodyXf = f->GetBody()->GetTransform();
                        if (!b2TestOverlap(&shape, 0, f->GetShape(), child, xf, bodyXf)) return;
                        // Order by how far the shape is from the query's centre.
                        b2DistanceInput in;
                        in.proxyA.Set(&point, 0);
                        in.proxyB.Set(f->GetShape(), child);
                        in.transformA.SetIdentity();
                        in.transformB = bodyXf;
                        in.useRadii = true;
                        b2SimplexCache cache;
                        // b2Distance() reads the cache as a starting guess, so it must be marked
                        // empty before the first use.
                        cache.count = 0;
                        b2DistanceOutput out;
                        b2Distance(&out, &cache, &in);
                        scratch_.push_back({ColliderOf(f), out.distance, {}});
                    }};
    BroadPhase(*world_).Query(&overlap, box);
    std::sort(scratch_.begin(), scratch_.end(), [](const QueryHit& x, const QueryHit& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.collider->InstanceId() < y.collider->InstanceId();
    });
    int count = 0;
    for (size_t i = 0; i < scratch_.size() && count < static_cast<int>(results.size()); ++i) {
        Collider2D* c = scratch_[i].collider;
        // A collider can have several fixtures and a chain several children, so it may be listed
        // more than once; only its nearest entry is kept.
        if (std::find(results.begin(), results.begin() + count, c) == results.begin() + count)
            results[count++] = c;
    }
    return count;
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results,
                                   LayerMask mask, QueryTriggers triggers) const {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    // A negative radius counts as 0, which leaves a point that can still touch shapes.
    circle.m_radius = std::max(0.0f, radius);
    b2Transform identity;
    identity.SetIdentity();
    return OverlapShape(circle, identity, center, results, mask, triggers);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask,
                                        QueryTriggers triggers) const {
    // Stays null when nothing is written, which is the result for no overlap.
    Collider2D* found = nullptr;
    OverlapCircleAll(center, radius, std::span<Collider2D*>(&found, 1), mask, triggers);
    return found;
}

int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results,
                                LayerMask mask, QueryTriggers triggers) const {
    b2PolygonShape box;
    // SetAsBox() takes half extents. A negative size is mirrored and a flat one is thickened, as a
    // polygon needs some area: size (2, 0) becomes half extents 1 and b2_linearSlop.
    box.SetAsBox(std::max(0.5f * std::fabs(size.x), b2_linearSlop),
                 std::max(0.5f * std::fabs(size.y), b2_linearSlop));
    const b2Transform xf(ToB2(center), b2Rot(angle * kDeg2Rad));
    return OverlapShape(box, xf, center, results, mask, triggers);
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask,
                                     QueryTriggers triggers) const {
    Collider2D* found = nullptr;
    OverlapBoxAll(center, size, angle, std::span<Collider2D*>(&found, 1), mask, triggers);
    return found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers) const {
    Collider2D* found = nullptr;
    Proxies inside{BroadPhase(*world_), [&](b2Fixture* f, int32) {
                       if (!Accepts(*f, mask, triggers) || !f->TestPoint(ToB2(point))) return;
                       Collider2D* c = ColliderOf(f);
                       // Picks the lowest id during the query itself, so the result does not
                       // depend on broad-phase order and needs no sorting.
                       if (!found || c->InstanceId() < found->InstanceId()) found = c;
                   }};
    BroadPhase(*world_).Query(&inside, PointBox(point));
    return found;
}

// ---------------------------------------------------------------------------------------------
// Small accessors of the result types.

Rigidbody2D* RaycastHit2D::rigidbody() const {
    // An empty hit has no collider, so it gives null here instead of a crash in the caller.
    return collider ? collider->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
