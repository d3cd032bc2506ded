#pragma once

#include "engine/core/component.h"

namespace engine {
class Collider2D;
}

// Base of the stage's one-use sensors: the first contact of a shape whose root object is the
// hero (tagged "Player") calls OnHeroEnter; later contacts do nothing. None re-arms.
class HeroTrigger : public engine::Component {
  public:
    static bool IsHero(const engine::Collider2D& collider);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool IsUsed() const { return used_; }

  protected:
    virtual void OnHeroEnter() = 0;
    // Enables or disables the trigger shapes on this object.
    void SetSensorEnabled(bool enabled);

  private:
    bool used_ = false;
};
