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
    // The next of the view's patrol points for aircraft after `patrolIndex` (which advances,
    // cycling). Unless a view has its own, they are three points across its upper part, so a
    // hovering helicopter stays in sight and out of the hero's way.
    virtual engine::Vec2 GetNextDestination(int& patrolIndex) const {
        constexpr int kPoints = 3;
        constexpr float kBelowTop = 2.2f, kInsideSide = 2.5f;
        patrolIndex = patrolIndex + 1 >= kPoints ? 0 : patrolIndex + 1;
        const ViewEdges e = Edges();
        const float left = e.left.x + kInsideSide, right = e.right.x - kInsideSide;
        const float x = left + (right - left) * static_cast<float>(patrolIndex) / (kPoints - 1);
        return {x, e.top.y - kBelowTop};
    }
};
