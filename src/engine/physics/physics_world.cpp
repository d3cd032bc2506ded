/*
 * Keeps a Box2D world in step with the scene's transforms and reports which colliders meet and
 * part. Colliders and bodies register here, and a collider has fixtures only while its session
 * number is non-zero. A fixed step copies transform changes into Box2D, runs the solver, writes
 * moved bodies back, adds the overlaps and sweeps Box2D does not report, then resolves and
 * dispatches contact events. The step index stamps snapshots, jumps and overlaps, so data left
 * from an earlier step is ignored. Around drawing, interpolated poses are put into the transforms
 * and taken out again.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_set.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Box2D moves a body at most b2_maxTranslation per step: a longer move cannot be swept and
// becomes a teleport.
constexpr float kMaxFollowDistance = 0.99f * b2_maxTranslation;
// A trigger body moved further than Box2D can follow jumps, and what lies along the jump is
// still swept up to this length; longer jumps are placements (spawns, resets), not flight.
constexpr float kMaxSweptJump = 10.0f;
// Placement differences below these are float noise, not moves.
constexpr float kPositionEpsilon = 1e-6f;
constexpr float kAngleEpsilon = 1e-6f;
// Coarser than the other two because it judges a product of an inverse and a world matrix, whose
// rounding shifts as the body travels although the collider has not moved relative to it.
constexpr float kBasisEpsilon = 1e-4f;
// Narrowest extent counted for a body's sweep threshold (edges have none).
constexpr float kMinSweepExtent = 0.02f;

// Exact on purpose: it compares a stored matrix with the current one, so the smallest write to a
// transform counts as a change and is then judged by the epsilons.
bool SameMatrix(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool NearlySameMatrix(const Affine2& x, const Affine2& y) {
    return std::fabs(x.a - y.a) < kBasisEpsilon && std::fabs(x.b - y.b) < kBasisEpsilon &&
           std::fabs(x.c - y.c) < kBasisEpsilon && std::fabs(x.d - y.d) < kBasisEpsilon &&
           std::fabs(x.tx - y.tx) < kBasisEpsilon && std::fabs(x.ty - y.ty) < kBasisEpsilon;
}

// World to the space of a frame at position p turned by radians (no scale).
Affine2 RigidInverse(Vec2 p, float radians) {
    // The turn is undone after the position is subtracted. With p = (2, 0) and a quarter turn, c =
    // 0 and s = 1, so the result is {0, -1, 1, 0, 0, 2}, and the world point (2, 3) lands at (3,
    // 0), three units along the frame's own x axis.
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, -s, s, c, -(c * p.x + s * p.y), -(-s * p.x + c * p.y)};
}

// Brings an angle difference into -pi to pi, so a turn takes the short way round: 1.5 pi becomes
// -0.5 pi.
float WrapAngle(float radians) {
    return std::remainder(radians, 2.0f * kPi);
}

// CreateFixtures stores the collider's address in its fixtures, so the reference holds as long as
// the fixtures are destroyed before the collider is.
Collider2D& ColliderOf(b2Fixture* f) {
    return *reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Null for the static body of a collider without a Rigidbody2D, because CreateFixtures leaves that
// body's user data unset. Callers have to check.
Rigidbody2D* BodyOf(b2Body* b) {
    return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
}

// Hierarchy depth, so that parents write back before the bodies nested under them.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// Removes in constant time by moving the last item into the gap, so list order is not kept.
// Removing A from [A, B, C] gives [C, B], with C's stored index set to 0. The check on the first
// lines makes removing an item that is not in the list do nothing.
template <class T>
void SwapRemove(std::vector<T*>& list, T& item, size_t T::*index) {
    const size_t i = item.*index;
    if (i >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    list[i]->*index = i;
    list.pop_back();
}

// Calls fn(fixture, childIndex) for every broad-phase proxy whose box overlaps aabb.
template <class Fn>
class ProxyQuery {
  public:
    ProxyQuery(const b2BroadPhase& bp, Fn fn) : bp_(bp), fn_(std::move(fn)) {}
    bool QueryCallback(int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(bp_.GetUserData(proxyId));
        fn_(proxy->fixture, proxy->childIndex);
        // Returning true keeps the query going to the next proxy; false would end it at the first
        // one.
        return true;
    }

  private:
    const b2BroadPhase& bp_;
    Fn fn_;
};

// The broad phase stores enlarged boxes, so fn receives candidates, not confirmed overlaps, and a
// fixture with several children can arrive once for each of them. fn must not create or destroy
// fixtures, since the tree is being walked.
template <class Fn>
void QueryProxies(const b2World& world, const b2AABB& aabb, Fn fn) {
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    ProxyQuery<Fn> query(bp, std::move(fn));
    bp.Query(&query, aabb);
}

}  // namespace

// Takes its own copy of the default settings, so later changes to the defaults do not reach this
// world. Box2D keeps plain pointers to the tracker, which serves both as listener and as filter
// and has to exist for as long as the world steps.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      settings_(PhysicsSettings::Defaults()),
      contacts_(std::make_unique<ContactTracker>(*this)),
      world_(std::make_unique<b2World>(ToB2(settings_.gravity))) {
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(contacts_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The scene removes its components before its systems, so what is left moved to another
    // scene (kept across a scene change) before this world noticed. The Box2D objects go with
    // this world; the components start over in their new scene's world.
    std::vector<Collider2D*> colliders;
    colliders.swap(colliders_);
    std::vector<Rigidbody2D*> bodies;
    bodies.swap(bodies_);
    // Everything is detached before anything is added elsewhere. ShouldSimulate takes a non-null
    // body_ as a live body, so a pointer left over from this world would make the new world build
    // fixtures on a body that is going away.
    for (Collider2D* c : colliders) {
        c->world_ = nullptr;
        c->attached_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->pairs_.clear();
        c->session_ = 0;
    }
    for (Rigidbody2D* rb : bodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    world_->SetContactListener(nullptr);
    // Bodies go first, so that a collider finds its body already created when AddCollider runs and
    // enters the simulation straight away.
    for (Rigidbody2D* rb : bodies)
        if (&rb->scene() != &scene_ && rb->IsActiveAndEnabled()) Of(rb->scene()).AddBody(*rb);
    for (Collider2D* c : colliders)
        if (&c->scene() != &scene_ && c->IsActiveAndEnabled()) Of(c->scene()).AddCollider(*c);
}

// Creates the scene's world on first use, so a scene without physics components or callers has
// none.
PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
    return scene.AddSystem<PhysicsWorld>(scene);
}

Vec2 PhysicsWorld::Gravity() const {
    return settings_.gravity;
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    settings_.gravity = gravity;
    world_->SetGravity(ToB2(gravity));
    // A sleeping body is not integrated and would hang where it rests under the new gravity until
    // something touched it.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_) rb->body_->SetAwake(true);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    LayerCollisionMatrix m = settings_.layerCollisions;
    m.SetCollides(a, b, collide);
    SetLayerCollisions(m);
}

// An unchanged matrix returns early and wakes nothing. Otherwise Refilter makes Box2D ask the
// contact filter again about existing pairs and look for new ones, and the bodies are woken
// because contacts between sleeping bodies are not updated.
void PhysicsWorld::SetLayerCollisions(const LayerCollisionMatrix& matrix) {
    if (matrix == settings_.layerCollisions) return;
    settings_.layerCollisions = matrix;
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    settings_.velocityIterations = std::max(1, velocity);
    settings_.positionIterations = std::max(1, position);
}

size_t PhysicsWorld::ContactPairCount() const {
    return contacts_->ReportedCount();
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return contacts_->IsTouching(a, b);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider2D& c) {
    c.world_ = this;
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    // The collider joins its body's list even if that body is not simulated at the moment. It then
    // waits without a session until AddBody or SimulatedChanged brings it in.
    c.attached_ = c.gameObject().GetComponentInParent<Rigidbody2D>();
    if (c.attached_) c.attached_->colliders_.push_back(&c);
    if (ShouldSimulate(c)) EnterSimulation(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool dispatch) {
    if (c.session_) LeaveSimulation(c, false);
    if (Rigidbody2D* rb = c.attached_) {
        std::erase(rb->colliders_, &c);
        // LeaveSimulation has already applied the settings, but with this collider still in the
        // list. The body type depends on that list: once its one solid collider is erased, a
        // kinematic body holding only triggers besides has to switch to a dynamic Box2D body.
        if (rb->body_) ApplyBodySettings(*rb);
    }
    SwapRemove(colliders_, c, &Collider2D::worldIndex_);
    c.world_ = nullptr;
    c.attached_ = nullptr;
    // Last: the exit callbacks may enable the collider again.
    if (dispatch) contacts_->Dispatch();
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    rb.world_ = this;
    rb.worldIndex_ = bodies_.size();
    rb.serial_ = nextBodySerial_++;
    bodies_.push_back(&rb);
    // The Box2D body must exist before the subtree is reattached, since ShouldSimulate turns away
    // colliders whose body has none. Reattaching also takes over colliders that until now belonged
    // to a body higher up or to none.
    if (rb.simulated_) CreateBody(rb);
    ReattachSubtree(rb);
    contacts_->Dispatch();
}

// Colliders leave before the body is destroyed, because Box2D destroys a body's fixtures with it
// and their fixtures_ lists would dangle. They stay attached to rb without a session, so a later
// AddBody finds them and lets them in again.
void PhysicsWorld::RemoveBody(Rigidbody2D& rb, bool dispatch) {
    for (Collider2D* c : std::vector<Collider2D*>(rb.colliders_))
        if (c->session_) LeaveSimulation(*c, false);
    DestroyBody(rb);
    SwapRemove(bodies_, rb, &Rigidbody2D::worldIndex_);
    rb.world_ = nullptr;
    if (dispatch) contacts_->Dispatch();
}

void PhysicsWorld::ParentChanged(Collider2D& c) {
    Reattach(c);
    contacts_->Dispatch();
}

void PhysicsWorld::ReattachSubtree(Rigidbody2D& rb) {
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
        if (c->world_ == this) Reattach(*c);
}

// Moves a collider to the body now nearest above it, or to none. If it was and stays simulated, it
// keeps its session and its pairs, so a change of parent that leaves it touching the same collider
// gives no exit and enter. If it can no longer be simulated, its pairs end with exits; if it newly
// can, it enters with a fresh session.
void PhysicsWorld::Reattach(Collider2D& c) {
    Rigidbody2D* body = c.gameObject().GetComponentInParent<Rigidbody2D>();
    const bool wasSimulated = c.session_ != 0;
    if (body == c.attached_ && wasSimulated == ShouldSimulate(c)) return;
    if (wasSimulated) DestroyFixtures(c);
    Rigidbody2D* old = c.attached_;
    if (body != old) {
        if (old) std::erase(old->colliders_, &c);
        c.attached_ = body;
        if (body) body->colliders_.push_back(&c);
        // Done after the erase, since the old body's type, mass and sweep threshold must be worked
        // out from what it has left.
        if (old && old->body_) ApplyBodySettings(*old);
    }
    if (ShouldSimulate(c)) {
        if (!wasSimulated) return EnterSimulation(c);
        CreateFixtures(c);
        if (c.attached_) ApplyBodySettings(*c.attached_);
    } else if (wasSimulated) {
        contacts_->ForgetPairs(c);
        c.session_ = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Colliders in the simulation

bool PhysicsWorld::ShouldSimulate(const Collider2D& c) const {
    return c.world_ == this && (!c.attached_ || c.attached_->body_ != nullptr);
}

// The contact filter reads cachedLayer_, so the layer is stored before there are fixtures to
// filter. The body settings follow the fixtures because mass and sweep threshold are computed from
// them.
void PhysicsWorld::EnterSimulation(Collider2D& c) {
    c.session_ = nextSession_++;
    c.cachedLayer_ = c.gameObject().Layer();
    CreateFixtures(c);
    if (c.attached_) ApplyBodySettings(*c.attached_);
}

// Destroying fixtures makes Box2D report the end of their contacts, which the tracker counts
// against its pairs, so the pairs are forgotten afterwards. Callers with more changes to make pass
// false and dispatch at the end, because callbacks may run game code that alters the same objects.
void PhysicsWorld::LeaveSimulation(Collider2D& c, bool dispatchNow) {
    DestroyFixtures(c);
    contacts_->ForgetPairs(c);
    c.session_ = 0;
    if (c.attached_ && c.attached_->body_) ApplyBodySettings(*c.attached_);
    if (dispatchNow) contacts_->Dispatch();
}

void PhysicsWorld::CreateFixtures(Collider2D& c) {
    const Affine2& world = c.transform().LocalToWorld();
    b2Body* body;
    Affine2 toBody;
    if (c.attached_) {
        body = c.attached_->body_;
        // Relative to the body's transform, which the body is placed at by the next step.
        const Transform& bt = c.attached_->transform();
        // The inverse removes the body's position and turn but no scale, so scale ends up in the
        // shape's points. With an unrotated body at (2, 0) and a collider at (3, 1) scaled by 2,
        // the collider's origin maps to (1, 1) and the factor 2 stays.
        toBody = RigidInverse(bt.Position(), bt.Rotation() * kDeg2Rad) * world;
    } else {
        const Vec2 p{world.tx, world.ty};
        const float angle = c.transform().Rotation() * kDeg2Rad;
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(p);
            def.angle = angle;
            c.ownBody_ = world_->CreateBody(&def);
        }
        body = c.ownBody_;
        c.syncedWorld_ = world;
        toBody = RigidInverse(p, angle) * world;
    }
    c.shapeBasis_ = toBody;

    ShapeSet shapes;
    c.BuildShapes(toBody, shapes);
    if (shapes.Empty())
        spdlog::debug("collider on \"{}\" has no usable shape", c.gameObject().Name());
    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    // Zero density keeps triggers out of the mass Box2D computes and out of ApplyMass's search for
    // solid fixtures.
    def.density = c.isTrigger_ ? 0.0f : c.density_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    std::vector<b2Vec2> points;
    for (const auto& piece : shapes.Convex()) {
        points.clear();
        for (Vec2 v : piece) points.push_back(ToB2(v));
        b2PolygonShape polygon;
        // Set accepts from 3 up to b2_maxPolygonVertices points, so larger outlines must have been
        // split before they get here. CreateFixture clones the shape, which is why a local one
        // will do.
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        def.shape = &polygon;
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    for (const auto& circle : shapes.Circles()) {
        b2CircleShape shape;
        shape.m_p = ToB2(circle.center);
        shape.m_radius = circle.radius;
        def.shape = &shape;
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    // Box2D chains collide on one side only; a chain and its reverse collide on both, and keep
    // Box2D's smooth sliding across the joints.
    for (const auto& line : shapes.Polylines()) {
        points.clear();
        for (Vec2 v : line) points.push_back(ToB2(v));
        for (int pass = 0; pass < 2; ++pass) {
            const size_t n = points.size();
            // The neighbours beyond both ends continue the line straight on. For points (0, 0) and
            // (1, 0) they are (-1, 0) and (2, 0). Each line needs at least two points, as the
            // second one from either end is read here.
            const b2Vec2 before = points[0] + (points[0] - points[1]);
            const b2Vec2 after = points[n - 1] + (points[n - 1] - points[n - 2]);
            b2ChainShape chain;
            chain.CreateChain(points.data(), static_cast<int32>(n), before, after);
            def.shape = &chain;
            c.fixtures_.push_back(body->CreateFixture(&def));
            std::reverse(points.begin(), points.end());
        }
    }
    WakeAround(c);
}

void PhysicsWorld::WakeAround(const Collider2D& c) {
    // Box2D leaves contacts of two resting bodies alone: new or changed shapes must wake what
    // they may touch, or a sleeping body would never meet them.
    for (b2Fixture* f : c.fixtures_) {
        b2Body* own = f->GetBody();
        if (own->GetType() != b2_staticBody) own->SetAwake(true);
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, own->GetTransform(), child);
            // Static bodies are passed over, as they do not sleep or wake. The boxes are only
            // candidates, so a body that is merely near may be woken too, which costs a little
            // time and changes no result.
            QueryProxies(*world_, box, [](b2Fixture* o, int32) {
                if (o->GetBody()->GetType() != b2_staticBody) o->GetBody()->SetAwake(true);
            });
        }
    }
}

// For a collider that leaves or changes bodies: its own static body goes as well. RebuildFixtures
// destroys just the fixtures and keeps that body for the new ones.
void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
}

void PhysicsWorld::RebuildFixtures(Collider2D& c) {
    // Same session: contacts that Box2D ends here begin again in the next step, and the pair
    // counts compared after that step see no change.
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
    CreateFixtures(c);
    // Mass is enough here: the body's type depends on which colliders are triggers, and a new
    // shape does not change that.
    if (c.attached_) ApplyMass(*c.attached_);
}

// Outside the simulation only the flag is stored, and CreateFixtures reads it later. Inside,
// leaving and entering gives a new session, and both apply the body settings, because the switch
// can change the Box2D type of a kinematic body.
void PhysicsWorld::SetTrigger(Collider2D& c, bool trigger) {
    c.isTrigger_ = trigger;
    if (!c.session_) return;
    LeaveSimulation(c, false);
    EnterSimulation(c);
    contacts_->Dispatch();
}

void PhysicsWorld::ShapeChanged(Collider2D& c) {
    if (c.session_) RebuildFixtures(c);
}

void PhysicsWorld::MaterialChanged(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) {
        f->SetFriction(c.friction_);
        f->SetRestitution(c.bounciness_);
        // Box2D does not recompute a body's mass when a density changes, so ApplyMass has to
        // follow.
        f->SetDensity(c.isTrigger_ ? 0.0f : c.density_);
    }
    if (c.attached_) ApplyMass(*c.attached_);
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.position = ToB2(t.Position());
    def.angle = t.Rotation() * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.syncedMatrix_ = t.LocalToWorld();
    rb.frameInverse_ = RigidInverse(t.Position(), def.angle);
    rb.lockedPosition_ = t.Position();
    // The definition starts out static, and Box2D ignores velocities set on a static body. The
    // settings, which set the real type, therefore come before the velocities.
    ApplyBodySettings(rb);
    if (rb.type_ != RigidbodyType2D::Static) {
        rb.body_->SetLinearVelocity(ToB2(rb.velocity_));
        rb.body_->SetAngularVelocity(rb.angularVelocity_);
    }
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // The speed the solver gave a dynamic body is saved, so CreateBody can resume with it. For a
    // kinematic body velocity_ is what was asked for, while the Box2D velocity may hold a
    // temporary value from SyncBody, so it is not copied.
    if (rb.type_ == RigidbodyType2D::Dynamic) {
        rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
        rb.angularVelocity_ = rb.body_->GetAngularVelocity();
    }
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
}

// Brings the Box2D body in line with the component and its current collider list, and can be
// repeated at will. It is called after colliders join or leave, since they decide the type used
// for a kinematic body. Without a Box2D body it does nothing; CreateBody calls it later.
void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    // A kinematic body made only of triggers runs as a weightless dynamic body: Box2D then makes
    // its sensor contacts with static and kinematic colliders too, and sweeps it. Triggers never
    // push, so nothing else changes.
    b2BodyType type = b2_dynamicBody;
    if (rb.type_ == RigidbodyType2D::Static) type = b2_staticBody;
    if (rb.type_ == RigidbodyType2D::Kinematic) {
        const bool allTriggers = std::all_of(rb.colliders_.begin(), rb.colliders_.end(),
                                             [](const Collider2D* c) { return c->isTrigger_; });
        type = allTriggers ? b2_dynamicBody : b2_kinematicBody;
    }
    if (b->GetType() != type) {
        b->SetType(type);  // ends the body's Box2D contacts; they begin again next step
        for (const Collider2D* c : rb.colliders_) WakeAround(*c);
    }
    const bool dynamic = rb.type_ == RigidbodyType2D::Dynamic;
    // Tested on the component's type, not the Box2D type, so a kinematic body that runs as a
    // dynamic one neither falls nor slows down.
    b->SetGravityScale(dynamic ? rb.gravityScale_ : 0.0f);
    b->SetLinearDamping(dynamic ? rb.linearDrag_ : 0.0f);
    b->SetAngularDamping(dynamic ? rb.angularDrag_ : 0.0f);
    b->SetBullet(rb.detection_ == CollisionDetectionMode2D::Continuous);
    b->SetFixedRotation(rb.FreezeRotation());
    if (rb.type_ == RigidbodyType2D::Kinematic) {
        b->SetLinearVelocity(ToB2(rb.velocity_));
        b->SetAngularVelocity(rb.angularVelocity_);
    }
    // Last, because SetType and SetFixedRotation make Box2D recompute the mass from the densities,
    // which would overwrite a mass set by hand.
    ApplyMass(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    // Sweep threshold: a body moving less than half its narrowest shape per step cannot pass
    // through anything.
    float extent = 0;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), i);
            const b2Vec2 size = box.upperBound - box.lowerBound;
            const float e = std::max(kMinSweepExtent, std::min(size.x, size.y));
            // Zero means no shape has been seen yet, as e is at least kMinSweepExtent. Circles of
            // radius 0.5 and 0.1 give extents 1 and 0.2, so sweepDistance_ becomes 0.1.
            extent = extent == 0 ? e : std::min(extent, e);
        }
    rb.sweepDistance_ = 0.5f * extent;

    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    // ResetMassData has just set the automatic mass. A kinematic body running as a dynamic one
    // stops here too, so a mass set on the component has no effect on it.
    if (rb.type_ != RigidbodyType2D::Dynamic || rb.useAutoMass_) return;
    bool solid = false;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        solid = solid || f->GetDensity() > 0;
    b2MassData md;
    if (solid) {
        b->GetMassData(&md);
        // For the same shapes inertia grows in proportion to mass. If the densities give mass 2
        // and inertia 0.4 and mass_ is 5, the factor 2.5 makes the inertia 1; the centre of mass
        // stays where the shapes put it.
        md.I *= rb.mass_ / md.mass;
        md.mass = rb.mass_;
    } else {
        md.mass = rb.mass_;
        md.center = b2Vec2_zero;
        // Without a solid shape there is nothing to derive inertia from. Box2D treats zero as no
        // response to torque, so the body moves with its mass but is not turned by forces.
        md.I = 0;
    }
    b->SetMassData(&md);
}

// The body is created before its colliders enter and destroyed after they have left, because
// ShouldSimulate and the fixtures both depend on it. When simulated_ already matches, only queued
// events are delivered.
void PhysicsWorld::SimulatedChanged(Rigidbody2D& rb) {
    if (rb.simulated_ && !rb.body_) {
        CreateBody(rb);
        for (Collider2D* c : std::vector<Collider2D*>(rb.colliders_))
            if (!c->session_ && ShouldSimulate(*c)) EnterSimulation(*c);
    } else if (!rb.simulated_ && rb.body_) {
        for (Collider2D* c : std::vector<Collider2D*>(rb.colliders_))
            if (c->session_) LeaveSimulation(*c, false);
        DestroyBody(rb);
    }
    contacts_->Dispatch();
}

// Places a body without sweeping; it needs an existing Box2D body. What touched a static body is
// woken before the move, while its contact list still describes the old place, and what it may
// touch is woken after it. The draw flag stops interpolation from sliding across the gap, and a
// frozen position is now held at the new place.
void PhysicsWorld::Teleport(Rigidbody2D& rb, Vec2 position, float radians) {
    b2Body* b = rb.body_;
    rb.drawJumped_ = true;
    if (b->GetType() == b2_staticBody)  // it cannot wake what rested on it by itself
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
    b->SetTransform(ToB2(position), radians);
    b->SetAwake(true);
    if (b->GetType() == b2_staticBody)
        for (const Collider2D* c : rb.colliders_) WakeAround(*c);
    rb.lockedPosition_ = position;
}

// ---------------------------------------------------------------------------------------------
// The fixed step

void PhysicsWorld::FixedStep(Scene& /*scene*/, float dt) {
    // SyncBody divides by dt. Leaving before the index advances also means that a skipped step
    // does not break the chain of draw poses.
    if (dt <= 0) return;
    ++stepIndex_;
    const auto t0 = Clock::now();
    MigrateStrays();
    // Bodies come first: SyncBody refreshes frameInverse_, and SyncCollider uses it to tell
    // whether a collider moved relative to its body.
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i], dt);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    const auto t1 = Clock::now();
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    const auto t2 = Clock::now();

    std::vector<Rigidbody2D*>& moved = movedScratch_;
    moved.clear();
    for (Rigidbody2D* rb : bodies_) {
        AfterStep(*rb);
        const b2Body* b = rb->body_;
        // Only bodies that Box2D itself moved are written back. One without a snapshot from this
        // step was static or asleep before it, and one that followed its transform is already
        // where the game put it, so writing would only add rounding.
        if (b && rb->preStepIndex_ == stepIndex_ && !rb->followsTransform_ &&
            (b->GetPosition() != rb->preStep_.p || b->GetTransform().q.s != rb->preStep_.q.s ||
             b->GetTransform().q.c != rb->preStep_.q.c))
            moved.push_back(rb);
        rb->followsTransform_ = false;
    }
    // Parents first, so that a body nested under another lands where Box2D has it.
    std::stable_sort(moved.begin(), moved.end(), [](const Rigidbody2D* x, const Rigidbody2D* y) {
        return Depth(x->transform()) < Depth(y->transform());
    });
    for (Rigidbody2D* rb : moved) {
        const b2Body* b = rb->body_;
        Transform& t = rb->transform();
        t.SetPosition(FromB2(b->GetPosition()));
        // The rotation is written only if it changed, so a body that merely slides keeps the exact
        // rotation it had.
        if (b->GetTransform().q.s != rb->preStep_.q.s || b->GetTransform().q.c != rb->preStep_.q.c)
            t.SetRotation(b->GetAngle() * kRad2Deg);
        // Records the written matrix as the agreed one; otherwise the next SyncBody would take
        // this write for a move by the game and teleport the body.
        rb->syncedMatrix_ = t.LocalToWorld();
        rb->frameInverse_ = RigidInverse(t.Position(), t.Rotation() * kDeg2Rad);
    }
    RecordDrawPoses();
    OverlapKinematicBodies();
    SweepFastBodies();
    contacts_->Resolve(stepIndex_);
    const auto t3 = Clock::now();
    // Callbacks run last, when transforms, poses and pairs are settled, because they may add,
    // remove or move bodies and colliders.
    profile_.events = contacts_->Dispatch();
    const auto t4 = Clock::now();
    profile_.syncSeconds = Seconds(t0, t1);
    profile_.stepSeconds = Seconds(t1, t2);
    // This span runs from the end of the solver to the dispatch, so it also holds the write-back
    // to transforms and the recording of draw poses.
    profile_.contactSeconds = Seconds(t2, t3);
    profile_.dispatchSeconds = Seconds(t3, t4);
}

void PhysicsWorld::MigrateStrays() {
    // An object moved to another scene (kept across scene changes) takes its physics along.
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    for (Collider2D* c : colliders_)
        if (&c->scene() != &scene_) colliders.push_back(c);
    for (Rigidbody2D* rb : bodies_)
        if (&rb->scene() != &scene_) bodies.push_back(rb);
    if (colliders.empty() && bodies.empty()) return;
    // The strays were gathered first because removal reorders the lists. They are added again only
    // if they are still enabled and have no world, as something may have registered them in the
    // meantime.
    for (Collider2D* c : colliders) RemoveCollider(*c);
    for (Rigidbody2D* rb : bodies) RemoveBody(*rb);
    for (Rigidbody2D* rb : bodies)
        if (rb->IsActiveAndEnabled() && !rb->world_) Of(rb->scene()).AddBody(*rb);
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled() && !c->world_) Of(c->scene()).AddCollider(*c);
}

// Decides how a body gets to where the game wants it during this step: by a velocity that carries
// it there, or by a teleport. A change to the transform is handled first, then an explicit move
// request. The frozen axes and the snapshot come last, so the snapshot holds the pose from which
// the solver starts.
void PhysicsWorld::SyncBody(Rigidbody2D& rb, float dt) {
    b2Body* b = rb.body_;
    if (!b) return;
    Transform& t = rb.transform();
    const Affine2& m = t.LocalToWorld();
    const Vec2 bodyPos = FromB2(b->GetPosition());
    const float bodyAngle = b->GetAngle();
    Vec2 target = bodyPos;
    float targetAngle = bodyAngle;
    bool follow = false;
    bool fromTransform = false;

    if (!SameMatrix(m, rb.syncedMatrix_)) {
        rb.syncedMatrix_ = m;
        const Vec2 p{m.tx, m.ty};
        const float rotation = t.Rotation() * kDeg2Rad;
        rb.frameInverse_ = RigidInverse(p, rotation);
        // Box2D angles are not wrapped, so the equivalent nearest to the body's own angle is used.
        // From 6.2 to a rotation of 0.1 the difference -6.1 wraps to about 0.18, giving 6.38
        // instead of almost a full turn back.
        const float angle = bodyAngle + WrapAngle(rotation - bodyAngle);
        if ((p - bodyPos).SqrLength() > kPositionEpsilon * kPositionEpsilon ||
            std::fabs(angle - bodyAngle) > kAngleEpsilon) {
            // Game code moved the transform. A body of triggers follows over the step, so that
            // what it passes is swept; anything else teleports, as it would not push fairly.
            const bool sensorMover =
                rb.type_ == RigidbodyType2D::Kinematic && b->GetType() == b2_dynamicBody;
            const float distance = (p - bodyPos).Length();
            // With Box2D's usual b2_maxTranslation of 2 the limit is 1.98: a trigger body moved by
            // 1.5 follows, one moved by 5 teleports and is swept afterwards, and one moved by 50
            // is just placed.
            if (sensorMover && distance <= kMaxFollowDistance) {
                follow = fromTransform = true;
                target = p;
                targetAngle = angle;
            } else {
                if (sensorMover && distance <= kMaxSweptJump) {
                    rb.jumpFrom_ = b->GetTransform();
                    rb.jumpStepIndex_ = stepIndex_;  // swept after this step
                }
                Teleport(rb, p, angle);
            }
        }
    }
    if (rb.hasMoveTarget_ || rb.hasMoveAngle_) {
        const Vec2 from = FromB2(b->GetPosition());
        const float fromAngle = b->GetAngle();
        if (rb.hasMoveTarget_) target = rb.moveTarget_;
        if (rb.hasMoveAngle_) targetAngle = fromAngle + WrapAngle(rb.moveTargetAngle_ - fromAngle);
        // A request is good for one step. Clearing it here keeps the body from being pulled to the
        // same target again in the next one.
        rb.hasMoveTarget_ = rb.hasMoveAngle_ = false;
        // Only a kinematic body within reach travels by velocity. A dynamic body, or a target too
        // far away, is placed at once.
        if (rb.type_ == RigidbodyType2D::Kinematic &&
            (target - from).Length() <= kMaxFollowDistance) {
            follow = true;
            fromTransform = false;
        } else {
            Teleport(rb, target, targetAngle);
            follow = false;
        }
    }
    if (follow) {
        const Vec2 from = FromB2(b->GetPosition());
        // The velocity that covers the gap in exactly one step, on top of the body's own: 0.5
        // units in 0.02 seconds needs 25 units per second. AfterStep takes the extra part away
        // again.
        b->SetLinearVelocity(ToB2(rb.velocity_ + (target - from) / dt));
        b->SetAngularVelocity(rb.angularVelocity_ + (targetAngle - b->GetAngle()) / dt);
        rb.following_ = true;
        // With a velocity of its own the body ends beyond the transform, so it then needs the
        // usual write-back.
        rb.followsTransform_ = fromTransform && rb.velocity_ == Vec2{} && rb.angularVelocity_ == 0;
    }
    if ((rb.constraints_ & kFreezePosition) != 0 && rb.type_ == RigidbodyType2D::Dynamic) {
        b2Vec2 v = b->GetLinearVelocity();
        if (rb.constraints_ & kFreezePositionX) v.x = 0;
        if (rb.constraints_ & kFreezePositionY) v.y = 0;
        b->SetLinearVelocity(v);
    }
    if (b->GetType() != b2_staticBody && b->IsAwake()) {
        rb.preStep_ = b->GetTransform();
        rb.preStepIndex_ = stepIndex_;
    }
}

// Follows changes of layer, placement and shape made through the object. A collider with its own
// static body moves that body; an attached one is measured against its body's frame, so travelling
// along with the body changes nothing here.
void PhysicsWorld::SyncCollider(Collider2D& c) {
    if (!c.session_) return;
    const int layer = c.gameObject().Layer();
    if (layer != c.cachedLayer_) {
        c.cachedLayer_ = layer;
        for (b2Fixture* f : c.fixtures_) f->Refilter();
        WakeAround(c);
    }
    const Affine2& world = c.transform().LocalToWorld();
    Affine2 toBody;
    if (c.ownBody_) {
        // A static collider that has not moved stops here, which spares it the matrix work below.
        if (SameMatrix(world, c.syncedWorld_)) return;
        c.syncedWorld_ = world;
        const Vec2 p{world.tx, world.ty};
        const float angle = c.transform().Rotation() * kDeg2Rad;
        const b2Transform& xf = c.ownBody_->GetTransform();
        if ((p - FromB2(xf.p)).SqrLength() > kPositionEpsilon * kPositionEpsilon ||
            std::fabs(WrapAngle(angle - xf.q.GetAngle())) > kAngleEpsilon) {
            // A static body does not wake what rests on it: what it touched and what it may
            // touch now must notice.
            for (b2ContactEdge* ce = c.ownBody_->GetContactList(); ce; ce = ce->next)
                ce->other->SetAwake(true);
            c.ownBody_->SetTransform(ToB2(p), angle);
            WakeAround(c);
        }
        toBody = RigidInverse(p, angle) * world;
    } else {
        toBody = c.attached_->frameInverse_ * world;
    }
    // Compared with the basis the fixtures were built from, not with the last step's, so slow
    // drift adds up until it passes the tolerance. Scaling a collider from 1 to 1.5 differs by 0.5
    // and rebuilds.
    if (!NearlySameMatrix(toBody, c.shapeBasis_)) RebuildFixtures(c);
}

void PhysicsWorld::RecordDrawPoses() {
    for (Rigidbody2D* rb : bodies_) {
        const Transform& t = rb->transform();
        const Rigidbody2D::Pose now{t.Position(), t.Rotation()};
        // A body new to the world or missing from the last step, or one that jumped, starts
        // from where it is now.
        const bool continues = rb->drawStep_ != 0 && rb->drawStep_ + 1 == stepIndex_;
        rb->drawFrom_ = continues && !rb->drawJumped_ ? rb->drawTo_ : now;
        rb->drawTo_ = now;
        rb->drawStep_ = stepIndex_;
        rb->drawJumped_ = false;
    }
}

// Puts interpolated poses into the transforms for the length of a draw. AfterDraw must run before
// the next fixed step, or SyncBody would take the drawn poses for moves made by the game.
void PhysicsWorld::BeforeDraw(Scene& /*scene*/) {
    drawnMoves_.clear();
    struct Target {
        Rigidbody2D* body;
        Rigidbody2D::Pose pose;
        int depth;
    };
    std::vector<Target> targets;
    // Every target is taken before any is moved: moving a parent moves what lies below it.
    for (Rigidbody2D* rb : bodies_) {
        Rigidbody2D::Pose pose;
        if (rb->Interpolates(pose)) targets.push_back({rb, pose, Depth(rb->transform())});
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.depth < b.depth; });
    for (const Target& target : targets) {
        Transform& t = target.body->transform();
        // The local placement is saved, since moving a parent just before changes this object's
        // world pose but not its local one.
        drawnMoves_.push_back({&t, t.LocalPosition3(), t.LocalRotation()});
        t.SetPosition(target.pose.position);
        if (target.pose.rotation != t.Rotation()) t.SetRotation(target.pose.rotation);
    }
}

void PhysicsWorld::AfterDraw(Scene& /*scene*/) {
    // Children first, so every local placement comes back exactly as the simulation left it.
    for (auto it = drawnMoves_.rbegin(); it != drawnMoves_.rend(); ++it) {
        // Local values are put back as saved instead of being computed from world poses: SyncBody
        // compares matrices exactly, and rounding would look like a move.
        it->transform->SetLocalPosition(it->localPosition);
        it->transform->SetLocalRotation(it->localRotation);
    }
    drawnMoves_.clear();
}

void PhysicsWorld::AfterStep(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    // The velocity set by SyncBody was meant for one step only; left in place, it would carry the
    // body on past its target.
    if (rb.following_) {
        b->SetLinearVelocity(ToB2(rb.velocity_));
        b->SetAngularVelocity(rb.angularVelocity_);
        rb.following_ = false;
    }
    if ((rb.constraints_ & kFreezePosition) != 0 && rb.type_ == RigidbodyType2D::Dynamic) {
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        // Contacts can still push along a frozen axis during the solve, so that coordinate is put
        // back. With x frozen at 3, a body that ended at (3.1, -0.2) returns to (3, -0.2) and
        // keeps its vertical speed.
        if (rb.constraints_ & kFreezePositionX) p.x = rb.lockedPosition_.x, v.x = 0;
        if (rb.constraints_ & kFreezePositionY) p.y = rb.lockedPosition_.y, v.y = 0;
        if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
}

void PhysicsWorld::OverlapKinematicBodies() {
    // Box2D makes no contact unless one body is dynamic. A kinematic body with solid colliders
    // (kinematic trigger bodies are run as dynamic ones) is tested here against the static and
    // kinematic colliders it overlaps, for the pairs that hold a trigger.
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() != b2_kinematicBody) continue;
        const b2Transform& xf = b->GetTransform();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, xf, child);
                QueryProxies(*world_, box, [&](b2Fixture* o, int32 otherChild) {
                    b2Body* ob = o->GetBody();
                    // Pairs with a dynamic body already have a Box2D contact and would otherwise
                    // be tracked in two ways.
                    if (ob == b || ob->GetType() == b2_dynamicBody) return;
                    if (ob->GetType() == b2_kinematicBody) {
                        const Rigidbody2D* orb = BodyOf(ob);
                        // Two kinematic bodies both find each other, and the one with the lower
                        // serial does the test. Of bodies 3 and 7, the pair is tested while 3 is
                        // handled and skipped for 7.
                        if (orb && orb->serial_ < rb->serial_) return;  // that side tests it
                    }
                    if (!f->IsSensor() && !o->IsSensor()) return;
                    if (!contacts_->ShouldCollide(f, o)) return;
                    if (!b2TestOverlap(f->GetShape(), child, o->GetShape(), otherChild, xf,
                                       ob->GetTransform()))
                        return;
                    contacts_->MarkKinematicOverlap(ColliderOf(f), ColliderOf(o), stepIndex_);
                });
            }
        }
    }
}

void PhysicsWorld::SweepFastBodies() {
    // Box2D tests triggers only where a step ends, and sweeps only solid shapes. For a body that
    // moved more than half its narrowest shape, look at each non-touching contact Box2D found
    // along its swept box and cast the shape along the move. A trigger body that jumped further
    // than Box2D moves a body is swept along the jump with a query of its own.
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() != b2_dynamicBody) continue;
        // The stamp matches only in the step in which SyncBody recorded the jump. By now the
        // solver has run as well, so the sweep goes from the place before the jump to where the
        // step ended.
        if (rb->jumpStepIndex_ == stepIndex_) {
            const b2Transform& to = b->GetTransform();
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    b2AABB from, at;
                    f->GetShape()->ComputeAABB(&from, rb->jumpFrom_, child);
                    f->GetShape()->ComputeAABB(&at, to, child);
                    // The union of the boxes at both ends covers the straight path between them.
                    // It may be far larger than the path itself, and SweepPair sorts out the
                    // misses.
                    from.Combine(at);
                    QueryProxies(*world_, from, [&](b2Fixture* o, int32 otherChild) {
                        if (o->GetBody() != b && (f->IsSensor() || o->IsSensor()) &&
                            contacts_->ShouldCollide(f, o))
                            SweepPair(*rb, to.p - rb->jumpFrom_.p, f, child, o, otherChild);
                    });
                }
        }
        // Without a snapshot from this step preStep_ is old, and the difference would span several
        // steps.
        if (rb->preStepIndex_ != stepIndex_) continue;
        const b2Vec2 move = b->GetPosition() - rb->preStep_.p;
        // A trigger circle of radius 0.1 has a threshold of 0.1, so at 20 units per second and
        // steps of 0.02 seconds it moves 0.4 and is swept.
        if (move.LengthSquared() <= rb->sweepDistance_ * rb->sweepDistance_) continue;
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
            b2Contact* contact = ce->contact;
            if (contact->IsTouching()) continue;
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            if (!fa->IsSensor() && !fb->IsSensor()) continue;
            // SweepPair expects the moving body's fixture first, while Box2D may hold the two in
            // either order, so fixtures and child indices are swapped together.
            if (fa->GetBody() == b)
                SweepPair(*rb, move, fa, contact->GetChildIndexA(), fb, contact->GetChildIndexB());
            else
                SweepPair(*rb, move, fb, contact->GetChildIndexB(), fa, contact->GetChildIndexA());
        }
    }
}

// Casts one shape along its move against another and marks the pair if they met on the way. The
// caller has already checked that one of them is a trigger and that the pair may collide.
void PhysicsWorld::SweepPair(const Rigidbody2D& rb, b2Vec2 move, b2Fixture* mine, int32 mineChild,
                             b2Fixture* other, int32 otherChild) {
    b2Body* b = mine->GetBody();
    b2Body* ob = other->GetBody();
    // The cast is relative: the other body's own move this step comes off.
    b2Vec2 relative = move;
    // If this body moved 1.0 to the right and the other 0.8 the same way, 0.2 is left to sweep. A
    // body without a snapshot from this step counts as standing still.
    if (const Rigidbody2D* orb = BodyOf(ob); orb && orb->preStepIndex_ == stepIndex_)
        relative -= ob->GetPosition() - orb->preStep_.p;
    if (relative.LengthSquared() <= rb.sweepDistance_ * rb.sweepDistance_) return;
    // Box2D pairs shapes by padded boxes: most candidates miss the swept box itself.
    const b2Transform from(b->GetPosition() - relative, b->GetTransform().q);
    b2AABB swept, at, target;
    mine->GetShape()->ComputeAABB(&swept, from, mineChild);
    mine->GetShape()->ComputeAABB(&at, b->GetTransform(), mineChild);
    swept.Combine(at);
    other->GetShape()->ComputeAABB(&target, ob->GetTransform(), otherChild);
    if (!b2TestOverlap(swept, target)) return;
    b2ShapeCastInput cast;
    cast.proxyA.Set(other->GetShape(), otherChild);
    cast.proxyB.Set(mine->GetShape(), mineChild);
    cast.transformA = ob->GetTransform();
    cast.transformB = from;
    cast.translationB = relative;
    b2ShapeCastOutput out;
    // b2ShapeCast returns false when the shapes overlap from the start, so that case is tested
    // separately at the starting pose.
    const bool hit =
        b2ShapeCast(&out, &cast) || b2TestOverlap(other->GetShape(), otherChild, mine->GetShape(),
                                                  mineChild, cast.transformA, cast.transformB);
    if (hit) contacts_->MarkSwept(ColliderOf(mine), ColliderOf(other), stepIndex_);
}

}  // namespace engine
