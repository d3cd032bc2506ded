#pragma once

#include <array>
#include <string>

#include "engine/core/persistent_singleton.h"
#include "engine/render/particle_system.h"
#include "modes/text_damage.h"
#include "units/effect_object_name.h"
#include "units/unit_services.h"

// The world-space feedback of combat: one particle system per effect kind, pooled floating
// texts and the CRIT text. One instance for the whole run; a later duplicate destroys itself.
class EffectController : public engine::PersistentSingleton<EffectController>,
                         public CombatFeedback {
  public:
    static constexpr const char* kTextDamageTemplate = "Effect/text_damage";
    static constexpr const char* kTextCritTemplate = EffectTextCRIT::kTemplate;
    static constexpr const char* kTextBangTemplate = EffectTextBANG::kTemplate;
    static constexpr const char* kTextWhamTemplate = EffectTextWHAM::kTemplate;
    static constexpr float kCritShakeAmount = 0.1f, kCritShakeSeconds = 0.1f;

    std::string textDamageTMP = kTextDamageTemplate;
    std::string textCRIT = kTextCritTemplate;

    // The run's effect controller: the existing one, else a new one made in the scene (it then
    // moves to the persistent scene) with a particle system for every effect kind.
    static EffectController& Create(engine::Scene& scene);

    void SetParticleEffect(EffectObjectName kind, engine::ParticleSystem* system);
    void SpawnParticleEffect(EffectObjectName kind, engine::Vec2 position) override;

    // A pooled text with that text, colour and size, at the position under the parent.
    TextDamage* SpawnText(std::string text, engine::Vec2 position, engine::Transform* parent,
                          engine::Color color, float size);
    // A hit's number in its style (grenade, critical, normal).
    TextDamage* SpawnTextDamage(const AttackData& attackData, engine::Vec2 position,
                                engine::Transform* parent);

    // CombatFeedback
    void SpawnTextTMP(std::string text, engine::Vec2 position, engine::Color color,
                      float size) override;
    void SpawnTextDamageTMP(const AttackData& attackData, engine::Vec2 position) override;
    void SpawnTextCRIT(engine::Vec2 position) override;

    void OnDestroy() override;

  protected:
    void OnFirstAwake() override;

  private:
    TextDamage* TakeTextDamage(engine::Transform* parent, engine::Vec2 position);

    std::array<engine::Ref<engine::ParticleSystem>, kEffectObjectNameCount> particles_;
};

// Registers the templates of the floating texts ("Effect/text_damage", "Effect/text_crit",
// "Effect/text_bang", "Effect/text_wham").
void RegisterEffectTemplates(engine::TemplateRegistry& templates);
