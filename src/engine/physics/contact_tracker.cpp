/*
 * Turns touching fixtures into enter and exit calls on components. During a step, Box2D's
 * callbacks and the world's Mark calls update pairs and put them on the dirty list; Resolve
 * compares those pairs with what was last reported and queues events, and Dispatch delivers them
 * to both sides. The step number given to the Mark calls must be the one given to the Resolve that
 * follows. Pair slots are reused, so list entries carry a generation that Erase advances, which
 * makes old entries invalid.
 */
#include "engine/physics/contact_tracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

// Relies on the fixture's user data holding the address of its Collider2D; a fixture without it
// must not reach the tracker.
Collider2D& ColliderOf(b2Fixture* f) {
    return *reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

// The object of the collider's body, when that is another object than the collider's.
Ref<GameObject> BodyObjectOf(const Collider2D& c) {
    Rigidbody2D* rb = c.AttachedRigidbody();
    // Empty when both are the same object, so that Deliver does not call its components twice.
    if (!rb || &rb->gameObject() == &c.gameObject()) return {};
    return Ref<GameObject>(rb->gameObject());
}

// Asked at delivery, not when the event is queued: an object deactivated in between misses its own
// exit, though the other side can still get one.
bool Receives(const GameObject& go) {
    return go.ActiveInHierarchy() && !go.IsDestroyPending();
}

}  // namespace

// Overrides Box2D's default filter, so the category and mask bits of fixtures have no say here.
bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return world_.settings_.layerCollisions.Collides(ColliderOf(a).cachedLayer_,
                                                     ColliderOf(b).cachedLayer_);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Pair& p = pairs_[FindOrCreate(ColliderOf(contact->GetFixtureA()),
                                  ColliderOf(contact->GetFixtureB()))];
    // Only the contact that takes the count from 0 to 1 records the touch; further fixtures of the
    // same two colliders just add to the count.
    if (p.touchingContacts++ == 0 && !p.trigger) p.touch = Snapshot(p, *contact);
    MarkDirty(static_cast<uint32_t>(&p - pairs_.data()));
}

void ContactTracker::EndContact(b2Contact* contact) {
    const int id = Find(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    // The pair may already be gone, for example after ForgetPairs.
    if (id < 0) return;
    Pair& p = pairs_[id];
    // A pair created by a Mark call starts at 0. Going down to -1 would make the next begin bring
    // it to 0, which reads as not touching.
    if (p.touchingContacts > 0) --p.touchingContacts;
    MarkDirty(static_cast<uint32_t>(id));
}

void ContactTracker::MarkKinematicOverlap(Collider2D& a, Collider2D& b, uint64_t step) {
    const uint32_t id = FindOrCreate(a, b);
    Pair& p = pairs_[id];
    p.kinematicStep = step;
    // No EndContact announces the end of such an overlap, so the list is what brings the pair back
    // for another look. The flag keeps it to one entry per pair.
    if (!p.inKinematicList) {
        p.inKinematicList = true;
        kinematic_.push_back({id, p.generation});
    }
    MarkDirty(id);
}

void ContactTracker::MarkSwept(Collider2D& a, Collider2D& b, uint64_t step) {
    const uint32_t id = FindOrCreate(a, b);
    Pair& p = pairs_[id];
    // A pure sweep lasts one step: marked in step 7, it is reported as an enter by Resolve(7);
    // Resolve(8) finds the old stamp, marks the pair dirty and queues the exit.
    p.sweptStep = step;
    if (!p.inSweptList) {
        p.inSweptList = true;
        swept_.push_back({id, p.generation});
    }
    MarkDirty(id);
}

bool ContactTracker::Touching(const Pair& p, uint64_t step) const {
    // Unused stamps are 0, so step numbers must start above 0 or every pair would seem to touch.
    return p.touchingContacts > 0 || p.kinematicStep == step || p.sweptStep == step;
}

void ContactTracker::RefreshList(std::vector<Handle>& list, uint64_t Pair::*stamp, bool Pair::*flag,
                                 uint64_t step) {
    // Pairs not seen this step may have stopped touching: look at them once more.
    std::erase_if(list, [&](Handle h) {
        // Drop the entry without clearing the flag: the slot may now belong to a newer pair with
        // its own entry.
        if (!Valid(h)) return true;
        Pair& p = pairs_[h.id];
        if (p.*stamp == step) return false;
        p.*flag = false;
        MarkDirty(h.id);
        return true;
    });
}

void ContactTracker::Resolve(uint64_t step) {
    // Both refreshes must run before dirty_ is taken, because they add the pairs whose stamps have
    // gone stale.
    RefreshList(kinematic_, &Pair::kinematicStep, &Pair::inKinematicList, step);
    RefreshList(swept_, &Pair::sweptStep, &Pair::inSweptList, step);
    std::vector<Handle> dirty;
    dirty.swap(dirty_);
    for (Handle h : dirty) {
        if (!Valid(h)) continue;
        Pair& p = pairs_[h.id];
        p.dirty = false;
        if (Touching(p, step)) {
            // A pair that touched before and still does queues nothing.
            if (!p.reported) {
                p.reported = true;
                Queue(p, true);
            }
        } else {
            // A pair that began and ended within the step was not reported, so it disappears
            // without an enter or an exit.
            if (p.reported) Queue(p, false);
            Erase(h.id);
        }
    }
    dirty.clear();
    if (dirty_.empty()) dirty_.swap(dirty);  // keep the capacity
}

void ContactTracker::ForgetPairs(Collider2D& c) {
    // Works on a copy, since Erase removes ids from c.pairs_ during the loop.
    const std::vector<uint32_t> ids = c.pairs_;
    for (uint32_t id : ids) {
        if (pairs_[id].reported) Queue(pairs_[id], false);
        Erase(id);
    }
}

void ContactTracker::Queue(const Pair& p, bool enter) {
    Event& e = events_.emplace_back();
    e.a = Ref<Collider2D>(p.a);
    e.b = Ref<Collider2D>(p.b);
    // Looked up now because the collider may have left its body by the time the event is
    // delivered.
    e.bodyObjectA = BodyObjectOf(*p.a);
    e.bodyObjectB = BodyObjectOf(*p.b);
    e.enter = enter;
    e.trigger = p.trigger;
    // Exits keep the empty Touch, which is how their contactCount ends up 0.
    if (enter && !p.trigger) e.touch = p.touch;
}

ContactTracker::Touch ContactTracker::Snapshot(const Pair& p, b2Contact& contact) {
    Touch t;
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    const int count = std::min(contact.GetManifold()->pointCount, 2);
    // Box2D's fixture order need not match the pair's a and b. When it is reversed, the normal is
    // negated and the velocities are swapped, so the stored values follow the pair's order.
    const bool flipped = &ColliderOf(contact.GetFixtureA()) != p.a;
    t.pointCount = count;
    for (int i = 0; i < count; ++i) {
        t.points[i] = ToVec(wm.points[i]);
        t.separations[i] = wm.separations[i];
    }
    t.normal = flipped ? -ToVec(wm.normal) : ToVec(wm.normal);
    const b2Vec2 at = count > 0 ? wm.points[0] : contact.GetFixtureA()->GetBody()->GetPosition();
    const Vec2 va = ToVec(contact.GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at));
    const Vec2 vb = ToVec(contact.GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at));
    t.velocityA = flipped ? vb : va;
    t.velocityB = flipped ? va : vb;
    return t;
}

int ContactTracker::Dispatch() {
    if (dispatching_) return 0;
    dispatching_ = true;
    int delivered = 0;
    // Callbacks may queue more (exits of colliders they disable): the loop reads the size anew.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Moved out of the vector because a callback may queue events and reallocate it while this
        // one is in use.
        const Event e = std::move(events_[i]);
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        // If either collider is gone, neither side hears of the event and it is not counted.
        if (!a || !b) continue;
        ++delivered;
        Deliver(e, *a, *b, true);
        // Re-read both: a callback may have torn an object down at once.
        a = e.a.Get();
        b = e.b.Get();
        if (a && b) Deliver(e, *b, *a, false);
    }
    events_.clear();
    dispatching_ = false;
    return delivered;
}

void ContactTracker::Deliver(const Event& e, Collider2D& self, Collider2D& other,
                             bool selfIsA) const {
    GameObject* targets[2] = {&self.gameObject(),
                              selfIsA ? e.bodyObjectA.Get() : e.bodyObjectB.Get()};
    Collision2D collision;
    if (!e.trigger) {
        collision.collider = &other;
        collision.otherCollider = &self;
        const Touch& t = e.touch;
        collision.contactCount = t.pointCount;
        // The normal points towards the receiving side.
        const Vec2 normal = selfIsA ? -t.normal : t.normal;
        for (int i = 0; i < t.pointCount; ++i)
            collision.contactPoints[i] = {t.points[i], normal, t.separations[i]};
        // If a falls at (0, -5) onto a resting b, the stored normal is (0, -1). Then a receives
        // the normal (0, 1) and the relative velocity (0, 5), while b receives (0, -1) and (0,
        // -5).
        collision.relativeVelocity =
            selfIsA ? t.velocityB - t.velocityA : t.velocityA - t.velocityB;
    }
    for (GameObject* go : targets) {
        if (!go || !Receives(*go)) continue;
        // Components of the receiving object as they are now; hooks run whether or not a
        // component is enabled, like the other physics messages of the game's engine model.
        for (Component* c : go->GetComponents<Component>()) {
            // Checked again before each component, since the previous callback may have
            // deactivated or destroyed the object.
            if (!Receives(*go)) break;
            if (e.trigger)
                e.enter ? c->OnTriggerEnter2D(other) : c->OnTriggerExit2D(other);
            else
                e.enter ? c->OnCollisionEnter2D(collision) : c->OnCollisionExit2D(collision);
        }
    }
}

int ContactTracker::Find(const Collider2D& a, const Collider2D& b) const {
    // Each pair is listed with both colliders, so searching the shorter list is enough; a small
    // body on a crowded ground stays cheap to look up.
    const Collider2D& shorter = a.pairs_.size() <= b.pairs_.size() ? a : b;
    const Collider2D& partner = &shorter == &a ? b : a;
    for (uint32_t id : shorter.pairs_) {
        const Pair& p = pairs_[id];
        if (p.a == &partner || p.b == &partner) return static_cast<int>(id);
    }
    return -1;
}

uint32_t ContactTracker::FindOrCreate(Collider2D& a, Collider2D& b) {
    if (const int id = Find(a, b); id >= 0) return static_cast<uint32_t>(id);
    uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    Pair& p = pairs_[id];
    // The generation outlives the reset. If Erase moved it from 3 to 4, a leftover handle with 3
    // must not match the new pair.
    const uint32_t generation = p.generation;
    p = Pair{};
    p.generation = generation;
    p.a = &a;
    p.b = &b;
    p.live = true;
    // Fixed for the life of the pair, so a collider's pairs must be forgotten before its trigger
    // flag changes, or their exits would be of the wrong kind.
    p.trigger = a.isTrigger_ || b.isTrigger_;
    a.pairs_.push_back(id);
    b.pairs_.push_back(id);
    return id;
}

void ContactTracker::Erase(uint32_t id) {
    Pair& p = pairs_[id];
    // Removal moves the last id into the gap, so the order of a collider's pairs means nothing.
    for (Collider2D* c : {p.a, p.b}) {
        auto it = std::find(c->pairs_.begin(), c->pairs_.end(), id);
        if (it != c->pairs_.end()) {
            *it = c->pairs_.back();
            c->pairs_.pop_back();
        }
    }
    p.live = false;
    ++p.generation;
    free_.push_back(id);
}

void ContactTracker::MarkDirty(uint32_t id) {
    Pair& p = pairs_[id];
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back({id, p.generation});
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const int id = Find(a, b);
    // Answers from the last Resolve or ForgetPairs, not from the running contact count, so it
    // agrees with the queued events.
    return id >= 0 && pairs_[id].reported;
}

size_t ContactTracker::ReportedCount() const {
    // The live test is needed because Erase leaves the reported flag set in freed slots.
    return static_cast<size_t>(std::count_if(pairs_.begin(), pairs_.end(),
                                             [](const Pair& p) { return p.live && p.reported; }));
}

}  // namespace engine
