#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Contact;
class b2Fixture;

namespace engine {

class Collider2D;
class GameObject;
class PhysicsWorld;

// Keeps one record per pair of touching colliders and turns changes into enter and exit calls.
//
// A pair touches while Box2D reports at least one touching contact between their fixtures
// (several for chains and split polygons), or the world saw them overlap this step where Box2D
// makes no contact (kinematic against static or kinematic) or saw one sweep through the other.
// Box2D's callbacks only count; the counts are compared after the step, so a fixture rebuilt
// within a step (resize, mirroring, body type change) reports nothing. Pairs belong to collider
// sessions: a collider leaving the simulation ends all its pairs with exits, and entering again
// starts new pairs that report fresh enters.
class ContactTracker final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    // Box2D hooks: the layer matrix, and counting.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Overlaps found by the world's own tests this step.
    void MarkKinematicOverlap(Collider2D& a, Collider2D& b, uint64_t step);
    void MarkSwept(Collider2D& a, Collider2D& b, uint64_t step);
    // Compares this step's pairs with what was reported and queues the enters and exits.
    void Resolve(uint64_t step);
    // Queues exits for every reported pair of the collider and forgets its pairs.
    void ForgetPairs(Collider2D& c);
    // Delivers the queued calls; returns how many pair events were delivered. Called again from
    // inside a callback it returns at once: the running loop delivers what was queued meanwhile.
    int Dispatch();

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    size_t ReportedCount() const;

  private:
    // Where and how a solid pair first touched, taken when Box2D began the contact (before the
    // solver changed the velocities).
    struct Touch {
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        std::array<float, 2> separations{};
        Vec2 normal;  // from a towards b
        Vec2 velocityA, velocityB;
    };
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        Touch touch;
        uint64_t kinematicStep = 0;  // last step the world's overlap test saw them touch
        uint64_t sweptStep = 0;      // last step one swept through the other
        uint32_t generation = 0;
        int touchingContacts = 0;
        bool live = false, trigger = false, reported = false, dirty = false;
        bool inKinematicList = false, inSweptList = false;
    };
    struct Handle {
        uint32_t id, generation;
    };
    struct Event {
        Ref<Collider2D> a, b;
        Ref<GameObject> bodyObjectA, bodyObjectB;  // body objects other than the colliders'
        bool enter = false, trigger = false;
        Touch touch;  // solid enters only
    };

    int Find(const Collider2D& a, const Collider2D& b) const;
    uint32_t FindOrCreate(Collider2D& a, Collider2D& b);
    void Erase(uint32_t id);
    void MarkDirty(uint32_t id);
    bool Valid(Handle h) const {
        return pairs_[h.id].live && pairs_[h.id].generation == h.generation;
    }
    bool Touching(const Pair& p, uint64_t step) const;
    void Queue(const Pair& p, bool enter);
    static Touch Snapshot(const Pair& p, b2Contact& contact);
    void Deliver(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA) const;
    void RefreshList(std::vector<Handle>& list, uint64_t Pair::*stamp, bool Pair::*flag,
                     uint64_t step);

    PhysicsWorld& world_;
    std::vector<Pair> pairs_;
    std::vector<uint32_t> free_;
    std::vector<Handle> dirty_;
    std::vector<Handle> kinematic_;  // pairs touched by the world's overlap test
    std::vector<Handle> swept_;      // pairs touched only by a sweep
    std::vector<Event> events_;
    bool dispatching_ = false;
};

}  // namespace engine
