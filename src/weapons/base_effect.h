#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "framework/pooling_controller.h"

// A pooled visual effect: placed and shown by Active, hidden by Deactive, which returns it to
// its pool. Its animation ends with Deactive.
class BaseEffect : public engine::Component {
  public:
    virtual void Active(engine::Vec2 position, engine::Transform* parent);
    virtual void Deactive();

  protected:
    // The pool this effect goes back to; none: it is only hidden.
    virtual std::optional<framework::PoolKind> Pool() const { return std::nullopt; }
    // Plays the effect's animation; it must end with Deactive.
    virtual void Animate() = 0;
};

// The comic texts (CRIT, BANG, WHAM): a tilted pop, a short hold while they straighten, a snap
// away, then back to their pool.
class EffectText : public BaseEffect {
  public:
    static constexpr float kPopSeconds = 0.15f;
    static constexpr float kHoldSeconds = 0.45f;
    static constexpr float kOutSeconds = 0.12f;
    static constexpr float kTiltDegrees = 12;

  protected:
    void Animate() override;
};

class EffectTextCRIT : public EffectText {
  public:
    static constexpr const char* kTemplate = "Effect/text_crit";

  private:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::TextCrit;
    }
};
class EffectTextBANG : public EffectText {
  public:
    static constexpr const char* kTemplate = "Effect/text_bang";

  private:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::TextBang;
    }
};
class EffectTextWHAM : public EffectText {
  public:
    static constexpr const char* kTemplate = "Effect/text_wham";

  private:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::TextWham;
    }
};
