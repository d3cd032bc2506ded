#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody_2d.h"
#include "units/attack_data.h"
#include "units/modifier_data.h"
#include "units/so_base_unit_stats.h"
#include "units/unit_stats.h"

namespace engine {
struct Event;
class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;
}  // namespace engine

// Base of every combatant: the hero, enemies, bosses and destructible obstacles. Owns its live
// stats, takes hits through TakeDamage and dies. Concrete units override most hooks; the base
// gives the enemy-side damage intake (TakeDamage) and the hero-side one (TakeDamageAsHero).
class BaseUnit : public engine::Component {
  public:
    static constexpr float kLowHpPercent = 0.2f;
    static constexpr float kHealthyHpPercent = 0.5f;
    static constexpr float kFeedbackTextSize = 3.5f;
    static constexpr float kReflectShare = 0.15f;
    static constexpr float kOutOfScreenMargin = 0.5f;

    // Scene-set parts (all optional).
    engine::Ref<engine::GameObject> healthBar;  // its parent is shown and hidden
    engine::Ref<engine::GameObject> bodyCenterPoint;
    engine::Ref<engine::GameObject> aimPoint;
    engine::Ref<engine::GameObject> showDamagePoint;
    std::vector<std::string> soundDie;             // clip names, one picked at random
    engine::Ref<engine::AudioSource> audioSource;  // the unit's own emitter

    std::shared_ptr<const SO_BaseUnitStats> baseStats;
    UnitStats stats;
    int id = 0;
    int level = 1;
    bool isDead = false;
    bool isImmortal = false;
    bool isStun = false;
    bool isKnockBack = false;
    bool isOnVehicle = false;
    float healthBarSizeX = 0;

    // 0 when the unit has no maximum hit points; 1 above the maximum.
    virtual float HpPercent() const;
    virtual bool IsMoving() const { return isMoving_; }
    virtual void SetIsMoving(bool moving) { isMoving_ = moving; }
    virtual bool IsFacingRight() const { return false; }
    bool IsDisableAction() const { return isStun || isKnockBack; }
    // Enemies are the units under a root tagged Enemy (the hero's side is tagged Player).
    bool IsEnemy() const;
    // The body centre, or the unit's own position when no centre point is set.
    engine::Vec2 BodyCenterPoint() const;
    engine::Rigidbody2D* Rigid() const { return rigid_.Get(); }

    // The creation hook: remembers the rigid body and the health bar's full width.
    void Awake() override;

    virtual void EffectTakeDamage() {}
    // Picks baseStats for id and level.
    virtual void LoadStatsAsset() {}
    virtual void StopMoving();
    virtual void Idle() {}
    virtual void Move() {}
    virtual void UpdateDirection() {}
    virtual void Jump() {}
    virtual void Attack() {}
    virtual void Die();
    // Applies the hit's debuffs in list order, adjusting this victim's copy of the hit.
    virtual void ApplyDebuffs(AttackData& attackData);
    virtual void PlaySound(const std::string& clip);
    virtual void PlaySoundDie();
    virtual void ShowTextDamageTaken(const AttackData& attackData);
    virtual void ShowTextDamageTaken(float damage);
    virtual void HandleAnimationStart(const engine::TrackEntryPtr&) {}
    virtual void HandleAnimationEvent(const engine::TrackEntryPtr&, const engine::Event&) {}
    virtual void HandleAnimationCompleted(const engine::TrackEntryPtr&) {}
    virtual void AvoidSlideOnInclinedPlane() {}
    virtual void AddModifier(const ModifierData& modifier);
    // Removes the first modifier equal in all three fields.
    virtual void RemoveModifier(const ModifierData& modifier);
    // Adds every modifier to the stats, in insertion order.
    virtual void ApplyModifier();
    virtual void ReloadStats() {}
    // The enemy-side intake. The hit arrives by value: this victim's copy.
    virtual void TakeDamage(AttackData attackData);
    virtual void TakeDamage(float damage);
    virtual void Renew();
    virtual void AddForce(engine::Vec2 direction, float force,
                          engine::ForceMode2D mode = engine::ForceMode2D::Force);
    virtual void Active(int id, int level, engine::Vec2 position);
    virtual void Deactive();
    virtual void UpdateHealthBar(bool /*isAutoHide*/) {}
    virtual void ActiveHealthBar(bool isActive);
    virtual void SetTarget(BaseUnit* /*unit*/) {}
    virtual AttackData GetCurentAttackData();
    virtual bool IsOutOfScreen() const;
    virtual void GetStun(float /*duration*/) {}
    virtual void FallBackward(float /*duration*/) {}
    // Fallen below the world: killed outright, whatever immortality, evasion or shield it has.
    virtual void FallOutOfWorld();

    // Rubber boats keep running while the other units are halted.
    virtual bool IsRubberBoat() const { return false; }
    // Final bosses take no damage from reflections and are never stunned.
    virtual bool IsFinalBoss() const { return false; }
    // Mini-bosses and final bosses do not count towards the hero's kill combos.
    virtual bool IsMiniBoss() const { return false; }
    // Whether the hero's melee weapon can reach the unit (the melee zone skips it when not).
    virtual bool IsEffectMeleeWeapon() const { return true; }

    // Calls back after `wait` scaled seconds unless the unit is deactivated first.
    engine::RoutineHandle DelayAction(std::function<void()> callback, float wait);

    const std::vector<ModifierData>& Modifiers() const { return modifiers_; }

  protected:
    // The hero-side intake (blocking, reflection, skills); the hero's TakeDamage calls these.
    void TakeDamageAsHero(AttackData attackData);
    void TakeDamageAsHero(float damage);

    // Skill hooks of the hero intake; a unit without skills keeps the defaults.
    virtual bool IsReflectShieldUp() const { return false; }
    // Percent chance to evade, when the evade skill is learned.
    virtual std::optional<float> EvadeSkillValue() const { return std::nullopt; }
    // Percent of the damage removed, when the reduction skill is learned.
    virtual std::optional<float> DamageReductionSkillValue() const { return std::nullopt; }
    // Hit points fell below the low-health share (low-health sound, alarm overlay).
    virtual void OnLowHealth() {}
    // A hit left the hero alive (the recover-at-low-health skill).
    virtual void OnSurvivedHit() {}
    // The hero died of this hit (analytics of final-boss kills).
    virtual void OnKilledBy(const AttackData& /*attackData*/) {}

    // Shows a feedback text at the body centre.
    void ShowTextAtBody(const std::string& text, engine::Color color, float dy = 0) const;
    void PostUnitDie(std::optional<AttackData> attackData);

  private:
    void TakeHeroDamage(float damage, bool checkLowHealth);

    engine::Ref<engine::Rigidbody2D> rigid_;
    std::vector<ModifierData> modifiers_;
    bool isMoving_ = false;
};
