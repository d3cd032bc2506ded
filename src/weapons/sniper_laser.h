#pragma once

#include "engine/core/component.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/line_renderer.h"

// The sniper rifle's aiming line: each frame, after everything has moved, a line from the
// muzzle along its right axis to the first thing on collisionMask, or laserRange long.
class SniperLaser : public engine::Component {
  public:
    engine::Ref<engine::LineRenderer> laserRender;
    engine::LayerMask collisionMask;
    float laserWidth = 0.3f;
    float laserRange = 10;
    engine::Vec2 hitPoint;  // where the line ended this frame

    void Start() override;
    void LateUpdate() override;
};
