#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/shape_colliders.h"
#include "units/modifier_data.h"

class BaseUnit;
class EnemyFire;

// The flame of the flame-thrower: a box trigger in front of it that burns the hero every
// timeApplyDamage seconds while he stands in it and slows him by slowPercent. Each victim is
// tracked by its contacts: the slow goes on at its first shape's entry and comes off at its last
// shape's exit (or when the flame goes out), and is never applied twice.
class Fire : public engine::Component {
  public:
    bool isActive = false;
    std::string soundFire = "sfx_gun_flame";
    engine::Ref<engine::GameObject> fireEffect;  // the flame's picture
    engine::Ref<engine::AudioSource> aud;
    engine::Ref<EnemyFire> owner;
    engine::Ref<engine::BoxCollider2D> col;
    std::vector<engine::Ref<BaseUnit>> victims;
    float timeApplyDamage = 0.3f;
    float slowPercent = 0.1f;  // 0..1
    float timeOut = 0;
    float lastTimeDealDamage = -1000;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Lights the flame with the owner's numbers of its current level.
    void Active();
    // Puts it out: lifts the slow from every victim, forgets them, stops the sound and hides.
    void Deactive();
    // One burn of every victim, now.
    void DealDamage();
    // Adds or removes the slow on every victim.
    void AdjustSlow(bool isSlow);
    ModifierData SlowModifier() const;

  private:
    struct Contact {
        engine::Ref<BaseUnit> unit;
        int shapes = 0;
    };
    BaseUnit* HeroBehind(const engine::Collider2D& other) const;
    void Slow(BaseUnit& unit, bool isSlow) const;
    std::vector<Contact> contacts_;
    ModifierData appliedSlow_;  // the slow given to the victims now, so the same comes off
};
