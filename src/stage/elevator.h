#pragma once

#include <vector>

#include "engine/physics/shape_colliders.h"

// A lift that carries the hero once: stepping into its cage closes the side walls and opens the
// hatch above (`top`); a second later the cage (`baseElevator`) rises to `destination` at
// `moveSpeed`, opens its walls and stays there for good.
class Elevator : public engine::Component {
  public:
    static constexpr float kStartDelay = 1;
    static constexpr float kArriveDistance = 0.1f;

    engine::Ref<engine::GameObject> destination;
    engine::Ref<engine::Collider2D> top;
    engine::Ref<engine::GameObject> baseElevator;
    float moveSpeed = 1;
    std::vector<engine::Ref<engine::Collider2D>> sideColliders;
    bool isMoving = false;
    engine::Ref<engine::BoxCollider2D> trigger;

    bool IsUsed() const { return used_; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Moves in physics steps, so the rider is carried in step with the contacts.
    void FixedUpdate() override;
    void ActiveSideColliders(bool isActive);

  private:
    bool used_ = false;
};
