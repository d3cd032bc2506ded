#pragma once

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

// A gun's muzzle flash: shown by Active, hidden again after timeDeactive seconds.
class BaseMuzzle : public engine::Component {
  public:
    bool isDeactiveByTime = true;
    float timeDeactive = 0.1f;
    engine::Ref<engine::SpriteRenderer> sprite;
    float timer = 0;
    bool isActive = false;

    void Awake() override;
    void Update() override;
    virtual void Active();
    virtual void Deactive();
};

// A flash that stays lit until deactivated (beam guns).
class MuzzleLaserGun : public BaseMuzzle {
  public:
    void Update() override {}
};
