#pragma once

#include <string>

#include "engine/render/text_renderer.h"
#include "units/attack_data.h"
#include "weapons/base_effect.h"

// A floating number or word over a unit: pops, rises and fades, then goes back to its pool (the
// preview pool when shown in the upgrade preview).
class TextDamage : public BaseEffect {
  public:
    static constexpr float kJitterMin = 0.85f, kJitterMax = 1.15f;
    static constexpr float kRiseUnits = 0.8f;
    static constexpr float kRiseSeconds = 0.7f;
    static constexpr float kFadeSeconds = 0.25f;

    struct Style {
        engine::Color color;
        float size;
    };

    explicit TextDamage(engine::TextRenderer& text)
        : textDamage(text), outlineAlpha_(text.style.outlineColor.a) {}

    engine::Ref<engine::TextRenderer> textDamage;
    float sizeNormalDamage = 3.5f;
    engine::Color colorNormalDamage{1, 1, 1, 1};
    float sizeCritDamage = 7;
    engine::Color colorCriticalDamage{1, 0.85f, 0.1f, 1};
    float sizeGrenadeDamage = 7;
    engine::Color colorGrenadeDamage{1, 0.45f, 0.1f, 1};
    bool isInGame = true;

    void SetText(std::string text, engine::Color color, float size);
    // Grenade style for grenade hits (critical or not), else critical style, else normal.
    Style StyleFor(const AttackData& attackData) const;
    // The shown number of a hit: ten times its damage with a ±15 % draw, to the nearest integer.
    static long long DamageNumber(float damage, float jitter);
    // Shows a hit's number in its style, drawing the jitter.
    void ShowDamage(const AttackData& attackData);
    const std::string& Text() const;

    void Deactive() override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::TextDamage;
    }
    void Animate() override;

  private:
    // The authored outline opacity: the fade takes it to 0, so a reused text restores it.
    float outlineAlpha_;
};
