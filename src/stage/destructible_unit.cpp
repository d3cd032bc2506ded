/*
 * Runs a breakable prop from registration to its end. Both TakeDamage overloads meet in LoseHp,
 * which lowers the hit points, starts the blink and calls Die once they run out. Die plays the
 * effect, delivers the blast if the prop has one, and only then marks the prop dead, hides it and
 * takes it out of the registry. A blast can kill further props inside the same call, so
 * `isBreaking_` and `isDead` together guard against a second death.
 */
#include "stage/destructible_unit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

namespace sv = framework::StaticValue;

void DestructibleUnit::Start() {
    if (!render)
        render = engine::Ref<engine::SpriteRenderer>(
            gameObject().GetComponentInChildren<engine::SpriteRenderer>());
    // Out of the map's tree: the prop's own object is what the registry and the tag name.
    transform().SetParent(nullptr, true);
    stats.Init(baseStats);
    isDead = false;
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->AddUnit(gameObject(), *this);
}

// A hit that carries attack data counts only while its attacker still exists and lives; the plain
// overload below asks for no attacker.
void DestructibleUnit::TakeDamage(AttackData attackData) {
    const BaseUnit* attacker = attackData.attacker.Get();
    if (!attacker || attacker->isDead) return;
    LoseHp(attackData.damage);
}

void DestructibleUnit::TakeDamage(float damage) {
    LoseHp(damage);
}

void DestructibleUnit::LoseHp(float damage) {
    if (isDead || isBreaking_) return;
    // AdjustStats takes a change, not a new value, hence the minus sign.
    stats.AdjustStats(-damage, StatsType::Hp);
    EffectTakeDamage();
    if (stats.hp <= 0) Die();
}

void DestructibleUnit::EffectTakeDamage() {
    // Hits that land during a blink still cost hit points but do not restart the colour change, so
    // two routines never fight over the tint.
    if (isBlinkingEffect || !render) return;
    StartRoutine(Blink());
}

engine::Routine DestructibleUnit::Blink() {
    isBlinkingEffect = true;
    constexpr engine::Color kRed{1, 0, 0, 1};
    // To red and back, each in kBlinkSeconds.
    for (float t = 0; t < 2 * kBlinkSeconds; t += engine::Time::deltaTime()) {
        // A triangle from 0 to 1 and back: with kBlinkSeconds at 0.1, t = 0.05 gives 0.5, t = 0.1
        // gives 2 - 1 = 1 and t = 0.15 gives 2 - 1.5 = 0.5.
        const float toRed = t < kBlinkSeconds ? t / kBlinkSeconds : 2 - t / kBlinkSeconds;
        // Looked up anew each frame, since the renderer may go away while the routine is
        // suspended.
        if (engine::SpriteRenderer* r = render.Get())
            r->color = engine::Color::Lerp(engine::Color::White(), kRed, toRed);
        co_await engine::NextFrame();
    }
    // The last frame of the loop rarely falls on exactly 0, so without this a trace of red would
    // remain.
    if (engine::SpriteRenderer* r = render.Get()) r->color = engine::Color::White();
    isBlinkingEffect = false;
}

void DestructibleUnit::Die() {
    if (isDead || isBreaking_) return;
    // Must be set before the blast: a neighbour killed by it may blast back at this prop within
    // the same call.
    isBreaking_ = true;
    CombatFeedback::With([&](CombatFeedback& effects) {
        effects.SpawnParticleEffect(destructEffect,
                                    transform().Position() + engine::Vec2{0, yOffsetSpawnEffect});
    });
    // The blast goes out before the prop counts as dead: its victims take hits only from living
    // attackers.
    if (isDealDamageAround) BlastAround();
    isBreaking_ = false;
    BaseUnit::Die();
    gameObject().SetActive(false);
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->RemoveUnit(gameObject());
    if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(sv::SOUND_SFX_EXPLOSIVE);
}

void DestructibleUnit::BlastAround() {
    // The limit counts shapes found, before the tag check and the removal of duplicates, so a unit
    // with several shapes takes up several of the five places.
    std::array<engine::Collider2D*, kMaxBlastVictims> found{};
    const int count = engine::Physics2D::OverlapCircleAll(transform().Position(), kBlastRadius,
                                                          found, layerVictimExplode);
    const UnitRegistry* units = UnitRegistry::TryInstance();
    std::vector<BaseUnit*> hit;  // a unit of several shapes is blasted once
    for (int i = 0; i < count && units; ++i) {
        engine::Collider2D* collider = found[static_cast<size_t>(i)];
        if (!collider) continue;
        engine::GameObject& root = collider->transform().Root().gameObject();
        if (!root.CompareTag(sv::TAG_ENEMY) && !root.CompareTag(sv::TAG_DESTRUCTIBLE_OBSTACLE))
            continue;
        // The registry is asked by root object, which is why Start detaches a prop from the map:
        // otherwise its root would be the map's.
        BaseUnit* victim = units->GetUnit(root);
        // The circle is centred on this prop, so its own shapes can turn up in the result.
        if (!victim || victim == this || std::find(hit.begin(), hit.end(), victim) != hit.end())
            continue;
        hit.push_back(victim);
        // A victim that breaks here runs its own Die and blast before the loop goes on. With
        // barrels A and B, A hits B, B breaks and hits A, and A ignores it because it is already
        // breaking.
        victim->TakeDamage(GetCurentAttackData());
    }
    GameCameraView::With([](GameCameraView& view) { view.AddShake(kShakeAmount, kShakeSeconds); });
}
