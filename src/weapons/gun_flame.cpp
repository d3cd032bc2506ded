/*
 * Burns the units inside a flame area: trigger contacts keep the victims list, and Update hits the
 * units on it at each tick. The gun behind the flame supplies the hit and the rounds through
 * FlameSource. ShowBeam lights the flame and puts it out; Deactive empties the list, so relighting
 * starts without old victims.
 */
#include "weapons/gun_flame.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "engine/time/time.h"
#include "units/base_unit.h"
#include "weapons/enemy_target.h"

FlameSource* Flame::Source() const {
    // Null when there is no gun or the gun is not a FlameSource, so callers check the result.
    return dynamic_cast<FlameSource*>(gun.Get());
}

void Flame::Start() {
    if (const FlameSource* source = Source()) timeApplyDamage = source->FlameTimeApplyDamage();
}

void Flame::Active() {
    gameObject().SetActive(true);
    isActive = true;
    timerDealDamage = 0;
    shownFor_ = 0;
    PlayLoop(audioSource.Get(), soundFire);
}

void Flame::Deactive() {
    victims.clear();
    isActive = false;
    StopLoop(audioSource.Get());
    if (engine::GameObject* sub = subFlame1.Get()) sub->SetActive(false);
    if (engine::GameObject* sub = subFlame2.Get()) sub->SetActive(false);
    gameObject().SetActive(false);
}

void Flame::ActiveSubFlame1() {
    if (engine::GameObject* sub = subFlame1.Get(); sub && !sub->ActiveSelf()) sub->SetActive(true);
}

void Flame::ActiveSubFlame2() {
    if (engine::GameObject* sub = subFlame2.Get(); sub && !sub->ActiveSelf()) sub->SetActive(true);
}

void Flame::Update() {
    if (!isActive) return;
    const float dt = engine::Time::deltaTime();
    // The flame grows: its two outer tongues join a moment after it lights.
    shownFor_ += dt;
    if (shownFor_ >= kSubFlameDelay1) ActiveSubFlame1();
    if (shownFor_ >= kSubFlameDelay2) ActiveSubFlame2();

    std::erase_if(victims, [](const engine::Ref<BaseUnit>& u) { return !u || u->isDead; });
    timerDealDamage += dt;
    // The margin keeps rounding in the summed frame times from delaying a tick by one frame.
    if (timerDealDamage < kTick - 1e-5f) return;
    // Restarts even when nobody burns or no round is left, so a unit that enters later waits for
    // the next tick instead of being hit at once.
    timerDealDamage = 0;
    FlameSource* source = Source();
    if (victims.empty() || !source || !source->HasTickRound()) return;
    const std::vector<engine::Ref<BaseUnit>> burning = victims;  // a death may change the list
    for (const engine::Ref<BaseUnit>& victim : burning)
        if (BaseUnit* unit = victim.Get()) unit->TakeDamage(source->FlameHit());
    // Called once per tick, however many units burned.
    source->SpendTickRound();
}

void Flame::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = EnemyBehind(other);
    if (!unit) return;
    // A unit with several colliders is listed once, so one tick hits it once.
    if (std::none_of(victims.begin(), victims.end(),
                     [unit](const engine::Ref<BaseUnit>& v) { return v.Get() == unit; }))
        victims.emplace_back(*unit);
}

void Flame::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = EnemyBehind(other);
    if (!unit) return;
    std::erase_if(victims, [unit](const engine::Ref<BaseUnit>& v) { return v.Get() == unit; });
}

void GunFlame::ShowBeam(bool on) {
    Flame* area = flame.Get();
    if (!area) return;
    if (on)
        area->Active();
    else
        area->Deactive();
}
