#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

// A moving solid the hero rides: whatever moves it (a lift, a waypoint mover) moves it with
// MoveTo, which takes every hero touching it along by the same step. The hero keeps his own
// root (his tag still names him to bullets and hazards) and stands still on it even while his
// body holds its place on the ground: he neither slides off nor sinks in.
class AutoMoveBar : public engine::Component {
  public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    // Moves the bar's object (and its riders) to `position`.
    void MoveTo(engine::Vec2 position);
    bool IsCarrying(const engine::GameObject& rider) const;

    // Moves `object` to `position`, carrying the riders of its bar when it has one.
    static void Move(engine::GameObject& object, engine::Vec2 position);

  private:
    // A rider with the number of its shapes touching the bar: it gets off with the last.
    struct Rider {
        engine::Ref<engine::GameObject> root;
        int shapes = 0;
    };
    std::vector<Rider> riders_;
};
