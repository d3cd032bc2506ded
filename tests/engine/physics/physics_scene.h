#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "support/headless_engine.h"

namespace physics_test {

// Writes "<object> <Hook> <other object>" for every contact hook it receives; keeps the last
// collision it was given.
class ContactLog : public engine::Component {
  public:
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        last = c;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        Note("CollisionExit", *c.collider);
    }
    engine::Collision2D last;

  private:
    void Note(const char* hook, engine::Collider2D& other) {
        log_.push_back(gameObject().Name() + " " + hook + " " + other.gameObject().Name());
    }
    std::vector<std::string>& log_;
};

// Holds the log so that it outlives the engine (and the exits its tear-down delivers).
struct LogHolder {
    std::vector<std::string> log;
};

// A headless scene with helpers to place bodies and colliders. Frames are 1/60 s; fixed steps
// 0.02 s, so 3 frames hold 2 or 3 steps.
class PhysicsScene : protected LogHolder, public testing_support::HeadlessEngineTest {
  protected:
    engine::PhysicsWorld& world() { return engine::PhysicsWorld::Of(scene()); }

    engine::GameObject& Object(const std::string& name, engine::Vec2 position,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& go = scene().CreateObject(name, parent);
        go.transform().SetPosition(position);
        return go;
    }
    // A static box (no body).
    engine::BoxCollider2D& Wall(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                bool trigger = false) {
        auto& box = Object(name, position).AddComponent<engine::BoxCollider2D>(size);
        box.SetTrigger(trigger);
        return box;
    }
    // An object with a body of the given type and a box collider.
    engine::Rigidbody2D& Body(const std::string& name, engine::Vec2 position,
                              engine::RigidbodyType2D type, engine::Vec2 size = {1, 1},
                              bool trigger = false) {
        engine::GameObject& go = Object(name, position);
        auto& rb = go.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(type);
        go.AddComponent<engine::BoxCollider2D>(size).SetTrigger(trigger);
        return rb;
    }
    ContactLog& Log(engine::GameObject& go) { return go.AddComponent<ContactLog>(log); }
    ContactLog& Log(engine::Component& c) { return Log(c.gameObject()); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

}  // namespace physics_test
