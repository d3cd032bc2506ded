#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "units/effect_object_name.h"

struct AttackData;

// What the combat core (units and weapons) and the layers above it need from the modes and the
// stage (the effects and texts, the camera's view) without depending on them. Each service is
// provided by a component that registers itself; the slot forgets it once that component is
// destroyed.
template <class Service>
class ServiceSlot {
  public:
    static Service* Get() { return owner_ ? service_ : nullptr; }
    // Calls `call` with the service; skipped without a provider.
    template <class Call>
    static void With(Call&& call) {
        if (Service* service = Get()) call(*service);
    }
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

// Floating combat texts and particle effects in world space.
class CombatFeedback : public ServiceSlot<CombatFeedback> {
  public:
    virtual ~CombatFeedback() = default;
    virtual void SpawnParticleEffect(EffectObjectName kind, engine::Vec2 position) = 0;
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
    // Shows a slow motion of `seconds` (a boss kill); `onEnd` runs when it is over.
    virtual void ShowSlowMotion(float seconds, std::function<void()> onEnd) = 0;
};
