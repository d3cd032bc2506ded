#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

class PoolingPreviewController;

// The target beside the preview hero. It is tagged "Enemy" so the preview's bullets and
// grenades find it; a hit flashes it and makes it say one of its lines just above its head.
class DummyPreview : public engine::Component {
  public:
    static constexpr float kFlashSeconds = 0.12f, kTextSeconds = 0.7f;
    static constexpr std::array<const char*, 3> kTexts{"Oops!!", "Oh nooo!", "Ratata"};

    engine::Ref<engine::SpriteRenderer> body;
    engine::Ref<engine::TextRenderer> speech;
    engine::Vec2 halfSize{0.3f, 0.75f};  // the hit box around the object's position
    engine::Vec2 speechPoint{0, 0.95f};  // where the lines appear, before their random offset
    int hits = 0;

    bool Contains(engine::Vec2 world) const;
    // Half-extent-aware distance test for blasts.
    bool WithinRadius(engine::Vec2 world, float radius) const;
    void Hit();
    bool IsFlashing() const { return flashLeft_ > 0; }
    void Update() override;

  private:
    float flashLeft_ = 0, textLeft_ = 0;
};

// What every preview projectile shares: the pool it returns to and the dummies it can meet.
class PreviewProjectile : public engine::Component {
  public:
    engine::Ref<PoolingPreviewController> pool;
    std::string art;  // the picture it was made with; the pool reuses it for the same one
    engine::Vec2 velocity;
    float lifeLeft = 0;

  protected:
    // The first "Enemy"-tagged dummy of the pool that contains the point, or null.
    DummyPreview* TargetAt(engine::Vec2 world) const;
    void Finish();
};

// A bullet of the preview gun: flies straight until it meets a dummy or its time is up.
class BaseBulletPreview : public PreviewProjectile {
  public:
    static constexpr float kLifeSeconds = 1.5f;
    void Update() override;
};

// A thrown grenade of the preview: falls in an arc and bursts on a dummy or on the ground,
// hitting every dummy within its radius.
class BaseGrenadePreview : public PreviewProjectile {
  public:
    static constexpr float kGravity = -9.8f, kLifeSeconds = 3;
    float radius = 0.8f;
    float groundY = 0;
    float spin = 540;  // degrees per second

    void Update() override;

  private:
    void Explode();
};

// The preview's pools of bullets and grenades, and the dummies they aim at. Bullets and
// grenades are made on demand under the preview root and reused, never destroyed while the
// screen lives.
class PoolingPreviewController : public engine::Component {
  public:
    std::vector<engine::Ref<DummyPreview>> targets;

    // A bullet (or a grenade showing `art`) placed at `at`, active, moving at `velocity`.
    BaseBulletPreview& TakeBullet(engine::Vec2 at, engine::Vec2 velocity);
    BaseGrenadePreview& TakeGrenade(const std::string& art, engine::Vec2 at, engine::Vec2 velocity);
    void Return(PreviewProjectile& projectile);
    // The small blast of a grenade at a point (one effect, replayed).
    void Burst(engine::Vec2 at);
    // Projectiles in flight, for the tests and the pools' bounds.
    int ActiveCount() const;
    int MadeCount() const { return static_cast<int>(made_.size()); }
    // Every projectile back to its pool (the screen closes).
    void ReturnAll();

  private:
    template <class Kind>
    Kind& Take(const std::string& art);

    std::vector<engine::Ref<PreviewProjectile>> made_;
    engine::Ref<engine::GameObject> burst_;
};
