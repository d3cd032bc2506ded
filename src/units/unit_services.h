#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

struct AttackData;

// What units need from the layers above them (the effect texts of the HUD, the camera's view)
// without depending on them. Each service is provided by a component that registers itself; the
// slot forgets it once that component is destroyed.
template <class Service>
class ServiceSlot {
  public:
    static Service* Get() { return owner_ ? service_ : nullptr; }
    static void Provide(engine::Component& owner, Service& service) {
        owner_ = engine::Ref<engine::Component>(owner);
        service_ = &service;
    }
    static void Withdraw(const engine::Component& owner) {
        if (owner_.Get() == &owner) owner_.Reset(), service_ = nullptr;
    }

  private:
    static inline engine::Ref<engine::Component> owner_;
    static inline Service* service_ = nullptr;
};

// Floating combat texts in world space.
class CombatFeedback : public ServiceSlot<CombatFeedback> {
  public:
    virtual ~CombatFeedback() = default;
    virtual void SpawnTextTMP(std::string text, engine::Vec2 position, engine::Color color,
                              float size) = 0;
    // The damage number of a hit, styled by the hit (grenade, critical, normal).
    virtual void SpawnTextDamageTMP(const AttackData& attackData, engine::Vec2 position) = 0;
    virtual void SpawnTextCRIT(engine::Vec2 position) = 0;
};

// The world-space edges of the game camera's view.
struct ViewEdges {
    engine::Vec2 left, right, top, bottom;
};
// The game camera as units and modes see it: its view and its slow motion.
class GameCameraView : public ServiceSlot<GameCameraView> {
  public:
    virtual ~GameCameraView() = default;
    virtual ViewEdges Edges() const = 0;
    // A slow motion (a death, a boss kill) is being shown.
    virtual bool IsSlowMotionShowing() const = 0;
    // Shakes the view by `amount`, easing to rest over `duration` seconds.
    virtual void AddShake(float amount, float duration) = 0;
};
