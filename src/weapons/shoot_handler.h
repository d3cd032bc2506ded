#pragma once

#include "engine/core/component.h"

// Whether the attack stick is held this frame, for the hero to read.
class ShootHandler : public engine::Component {
  public:
    static inline engine::Ref<ShootHandler> instance;

    bool pressed = false;

    void Awake() override;
    void Update() override;
};
