#pragma once

#include <vector>

#include "engine/animation/clip_animator.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

// A bridge rigged with charges: the hero's first step on it arms them (the charges blink, the
// bridge glows red) and `delayExplode` seconds later it blows up and is gone, so the hero falls.
class ExplosiveBridge : public engine::Component {
  public:
    static constexpr float kGlowSeconds = 0.5f;
    static constexpr const char* kChargeClip = "C4";

    float delayExplode = 0.5f;
    std::vector<engine::Ref<engine::ClipAnimator>> c4;
    engine::Ref<engine::SpriteRenderer> sprite;

    bool IsArmed() const { return armed_; }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Explode();
    // The green and blue channels of the bridge's tint (1: as drawn, 0: red).
    void ColorSetter(float value);

  private:
    bool armed_ = false;
};
