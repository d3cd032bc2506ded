/*
 * Runs a lightning beam that damages the enemy it touches and jumps to others near it.
 * Tesla::Update traces the beam, stores the touched enemy in victim and gives each chain bolt a
 * target or none. Tesla::LateUpdate then reads that victim and the shown bolts to deal one timed
 * tick. Each TeslaSub also follows its own target and hides itself once that target is gone.
 * GunTesla::ShowBeam starts and stops the whole set.
 */
#include "weapons/gun_tesla.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "framework/static_value.h"
#include "units/rambo.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"
#include "weapons/enemy_target.h"

namespace SV = framework::StaticValue;

namespace {

// Null counts as not alive, and so does a unit whose object, or a parent of it, is inactive.
bool Alive(const BaseUnit* unit) {
    return unit && !unit->isDead && unit->gameObject().ActiveInHierarchy();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TeslaSub

BaseUnit* TeslaSub::Target() const {
    // The reference may still be held after the unit dies; callers get null from here on, and
    // Update then clears it.
    BaseUnit* unit = victim.Get();
    return Alive(unit) ? unit : nullptr;
}

// Tesla::Update calls this every frame for a bolt in use, so a call on a shown bolt only moves it
// and changes its target. The victim is set before Place, which reads it for the end point.
void TeslaSub::Active(engine::Vec2 start, BaseUnit* unit) {
    victim = engine::Ref<BaseUnit>(unit);
    if (!unit) {
        gameObject().SetActive(false);
        return;
    }
    // Must be read before SetActive(true). Restarting the timer on every call would redraw the
    // bolt each frame instead of once per duration.
    const bool wasShown = gameObject().ActiveSelf();
    gameObject().SetActive(true);
    Place(start);
    if (!wasShown) {
        // A timer of 0 makes the redraw due at once, so a bolt that reappears does not show its
        // old line.
        timer = 0;
        if (RedrawDue(0)) DrawBolt();
    }
}

void TeslaSub::Place(engine::Vec2 start) {
    transform().SetPosition(start);
    startPoint = start;
    if (const BaseUnit* unit = victim.Get()) endPoint = unit->BodyCenterPoint();
    if (engine::GameObject* effect = hitEffect.Get()) effect->transform().SetPosition(endPoint);
}

void TeslaSub::Update() {
    if (!Target()) {
        victim.Reset();
        gameObject().SetActive(false);
        return;
    }
    // The start is wherever the bolt's object is now; only the end is taken from the unit.
    Place(transform().Position());
    if (RedrawDue(engine::Time::deltaTime())) DrawBolt();
}

// ---------------------------------------------------------------------------------------------
// Tesla

void Tesla::Active(bool isActive) {
    timerApplyDamage = 0;
    if (!isActive) {
        // Without this, the old victim and chain targets would still be set when the beam is next
        // shown.
        victim.Reset();
        SwitchSubsOff();
        StopLoop(audioSource.Get());
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // Makes the first Update draw a fresh bolt.
    timer = 0;
    PlayLoop(audioSource.Get(), soundActive);
}

void Tesla::SwitchSubsOff() {
    // A null unit takes the switch-off branch of TeslaSub::Active, so the empty start point is
    // never used.
    for (const engine::Ref<TeslaSub>& sub : subs)
        if (TeslaSub* bolt = sub.Get()) bolt->Active({}, nullptr);
}

// Measures along one axis from the beam's origin to the view edge it points at. With the origin at
// x = 2 and the right edge at x = 9, a beam facing right gets a range of 7. Without a view or an
// owner the previous range is kept.
float Tesla::RangeToViewEdge() const {
    const GameCameraView* view = GameCameraView::Get();
    const GunTesla* owner = gun.Get();
    if (!view || !owner) return range;
    const ViewEdges e = view->Edges();
    const engine::Vec2 p = transform().Position();
    const Rambo* hero = ShooterHero(owner->Shooter());
    if (hero && hero->isUsingVerticalUp) return std::abs(e.top.y - p.y);
    // Aiming down counts only in the air; on the ground the side edges are used.
    if (hero && hero->isUsingVerticalDown && !hero->isGrounded) return std::abs(e.bottom.y - p.y);
    const bool facingRight = transform().Right().x >= 0;
    return std::abs((facingRight ? e.right.x : e.left.x) - p.x);
}

void Tesla::Update() {
    // The timer is advanced here, but the drawing waits until the end of the method, when both end
    // points are up to date.
    const bool redraw = RedrawDue(engine::Time::deltaTime());
    range = RangeToViewEdge();
    const engine::Vec2 from = transform().Position();
    const engine::Vec2 axis = transform().Right();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, axis, range, stopLayerMask);
    engine::Vec2 end = from + axis * range;
    BaseUnit* touched = nullptr;
    if (hit) {
        end = hit.point;
        touched = EnemyBehind(*hit.collider);
        // A dead enemy still ends the beam but is not a victim, so nothing chains from it.
        if (touched && touched->isDead) touched = nullptr;
    }
    victim = engine::Ref<BaseUnit>(touched);
    if (touched) {
        const GunTesla* owner = gun.Get();
        // The asset's number is capped at kMaxChain; without an owner nothing chains.
        const int wanted = std::min(kMaxChain, owner ? owner->NumberEnemyChain() : 0);
        const std::vector<BaseUnit*> targets = GetNearestEnemies(*touched, wanted);
        // Bolts left over are switched off: with three bolts and two targets, the third gets null.
        for (size_t i = 0; i < subs.size(); ++i)
            if (TeslaSub* bolt = subs[i].Get())
                bolt->Active(touched->BodyCenterPoint(), i < targets.size() ? targets[i] : nullptr);
    } else {
        SwitchSubsOff();
    }
    startPoint = from;
    endPoint = end;
    if (engine::GameObject* effect = hitEffect.Get()) effect->transform().SetPosition(end);
    if (redraw) DrawBolt();
}

void Tesla::LateUpdate() {
    BaseUnit* target = victim.Get();
    GunTesla* owner = gun.Get();
    // With no living victim the timer pauses rather than resets, so time already gathered counts
    // toward the next enemy touched.
    if (!Alive(target) || !owner) return;
    timerApplyDamage += engine::Time::deltaTime();
    if (timerApplyDamage < owner->TimeApplyDamage()) return;
    // Restarted before the round check, so a tick refused for lack of a round is tried again only
    // after a full interval.
    timerApplyDamage = 0;
    if (!owner->HasTickRound()) return;
    // One hit for the tick; every victim takes its own copy.
    const AttackData hit = ShooterGunHit(owner->Shooter());
    target->TakeDamage(hit);
    // The shown bolts serve as the list of chain victims. Target() is checked again here because a
    // unit may have died since Update chose it, even from the hit just dealt.
    for (const engine::Ref<TeslaSub>& sub : subs)
        if (const TeslaSub* bolt = sub.Get(); bolt && bolt->gameObject().ActiveSelf())
            if (BaseUnit* chained = bolt->Target(); chained && !chained->isImmortal)
                chained->TakeDamage(hit);
    // One payment covers the tick, however many units it reached.
    owner->SpendTickRound();
}

// Filters all registered units first, then sorts the rest by distance and cuts the list to count.
std::vector<BaseUnit*> Tesla::GetNearestEnemies(const BaseUnit& from, int count) const {
    std::vector<BaseUnit*> found;
    const UnitRegistry* units = UnitRegistry::TryInstance();
    const GameCameraView* view = GameCameraView::Get();
    if (!units || count <= 0) return found;
    const GunTesla* owner = gun.Get();
    // The hero's facing; any other shooter faces where the beam points.
    const Rambo* hero = ShooterHero(owner ? owner->Shooter() : nullptr);
    const bool facingRight = hero ? hero->IsFacingRight() : transform().Right().x >= 0;
    const float beamX = transform().Position().x;
    for (BaseUnit* unit : units->Units()) {
        if (unit == &from || !Alive(unit)) continue;
        if (std::find(found.begin(), found.end(), unit) != found.end()) continue;
        const engine::GameObject& object = unit->gameObject();
        if (!object.CompareTag(SV::TAG_ENEMY) && !object.CompareTag(SV::TAG_ENEMY_BODY_PART))
            continue;
        const engine::Vec2 c = unit->BodyCenterPoint();
        // A unit exactly at the beam's x counts as in front only when facing left.
        if (facingRight ? !(c.x > beamX) : c.x > beamX) continue;
        if (view) {
            const ViewEdges e = view->Edges();
            if (c.x < e.left.x - kViewMargin || c.x > e.right.x + kViewMargin ||
                c.y < e.bottom.y - kViewMargin || c.y > e.top.y + kViewMargin)
                continue;
        }
        found.push_back(unit);
    }
    const engine::Vec2 centre = from.BodyCenterPoint();
    // The stable sort keeps registry order between units at equal distance, so the choice does not
    // flicker between them.
    std::stable_sort(found.begin(), found.end(), [centre](const BaseUnit* a, const BaseUnit* b) {
        return engine::Vec2::Distance(a->BodyCenterPoint(), centre) <
               engine::Vec2::Distance(b->BodyCenterPoint(), centre);
    });
    if (found.size() > static_cast<size_t>(count)) found.resize(static_cast<size_t>(count));
    return found;
}

// ---------------------------------------------------------------------------------------------
// GunTesla

void GunTesla::ShowBeam(bool on) {
    if (Tesla* beam = tesla.Get()) beam->Active(on);
}
