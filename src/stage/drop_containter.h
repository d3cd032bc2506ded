#pragma once

#include "engine/physics/rigidbody_2d.h"

// A supply crate held in the air: released when the hero bumps into it or an authored event
// calls Drop(), it falls, and where it first meets the ground it stays, with a thud the camera
// feels.
class DropContainter : public engine::Component {
  public:
    static constexpr float kShakeAmount = 0.5f, kShakeSeconds = 0.3f;

    engine::Ref<engine::Rigidbody2D> rigid;
    bool isGrounded = false;

    bool IsDropped() const { return dropped_; }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Drop();
    // Holds the crate where it is.
    void SetDefault();

  private:
    bool dropped_ = false;
};
