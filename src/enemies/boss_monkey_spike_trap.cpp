/*
 * Turns a monkey's slam into a counted rain of spikes and posts an event when the count runs out.
 * ActiveSpikeTrap takes over the numbers of the order, a routine spawns the spikes one by one, and
 * a spike that ends posts a notice that the trap counts down. The flags raining_ and live_ guard
 * the two ends of this: notices outside a rain are ignored, and a spike reports its end once per
 * launch.
 */
#include "enemies/boss_monkey_spike_trap.h"

#include <algorithm>

#include "enemies/base_boss.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "units/unit_services.h"

// ---- the trap --------------------------------------------------------------------------------

void BossMonkeySpikeTrap::Awake() {
    using framework::EventID;
    framework::RegisterListener<EventID::BossMonkeySpikeTrapStart>(
        *this, [this](const DropSpikeData& data) { ActiveSpikeTrap(data); });
    framework::RegisterListener<EventID::BossMonkeySpikeDeactive>(*this,
                                                                  [this](const SpikeGone& g) {
                                                                      if (g.trap.Get() == this)
                                                                          OnSpikeDeactive();
                                                                  });
}

void BossMonkeySpikeTrap::ActiveSpikeTrap(const DropSpikeData& data) {
    // The start event reaches every listening trap, so one that is switched off has to turn it
    // down here.
    if (!gameObject().ActiveInHierarchy()) return;
    // A second monkey slamming while this rain falls takes the trap over; the first is told its
    // rain is over, so it never waits for spikes that are no longer counted for it.
    if (raining_ && boss.Get() != data.boss.Get()) EndRain();
    boss = data.boss;
    // A negative number becomes 0, and a rain of 0 ends at once below, so the monkey still gets
    // its end notice.
    totalSpikes = std::max(data.numberSpikes, 0);
    spikeDamage = data.spikeDamage;
    spikeDropSpeed = data.spikeDropSpeed;
    waitDelaySpike = data.spikeDelay;
    dropSpikesRoutine.Stop();
    // Has to be set before the routine starts: OnSpikeDeactive ignores calls while it is false,
    // and a spike that fails to spawn reports through that method.
    raining_ = true;
    if (totalSpikes == 0) {
        EndRain();
        return;
    }
    dropSpikesRoutine = StartRoutine(DropSpikesRoutine());
}

engine::Routine BossMonkeySpikeTrap::DropSpikesRoutine() {
    // The full number is counted before the first spike falls. With 3 spikes 1.5 seconds apart,
    // the first may break after 1.2 seconds; the count goes from 3 to 2, where counting spikes as
    // they spawn would reach 0 and end the rain early.
    activeSpikes = totalSpikes;
    for (int i = 0; i < totalSpikes; ++i) {
        SpawnSpike();
        co_await engine::Wait(waitDelaySpike);
    }
}

void BossMonkeySpikeTrap::SpawnSpike() {
    const engine::GameObject* left = mostLeftPoint.Get();
    const engine::GameObject* right = mostRightPoint.Get();
    auto* spike = dynamic_cast<Spike*>(SpawnBullet(framework::PoolKind::Spike, spikeTemplate));
    if (!spike || !left || !right) {
        // Switched off directly, because Active has not run and Spike::Deactive returns early
        // while live_ is false.
        if (spike) spike->gameObject().SetActive(false);
        // A spike that cannot fall is gone at once, so the rain still ends.
        OnSpikeDeactive();
        return;
    }
    const float x0 = left->transform().Position().x, x1 = right->transform().Position().x;
    const engine::Vec2 at{engine::Random::Range(std::min(x0, x1), std::max(x0, x1)),
                          left->transform().Position().y};
    // Set anew for each launch, since Deactive clears it; without it the end notice would name no
    // trap and the count would stay up.
    spike->trap = engine::Ref<BossMonkeySpikeTrap>(*this);
    spike->Active(AttackData(boss.Get(), spikeDamage, 0, false, WeaponType::NormalGun, -1), at,
                  spikeDropSpeed);
}

void BossMonkeySpikeTrap::OnSpikeDeactive() {
    if (!raining_) return;
    if (--activeSpikes <= 0) EndRain();
}

void BossMonkeySpikeTrap::EndRain() {
    // The state is cleared before the event is posted, so a listener that asks IsRaining gets
    // false.
    raining_ = false;
    activeSpikes = 0;
    dropSpikesRoutine.Stop();
    framework::PostEvent<framework::EventID::BossMonkeySpikeTrapEnd>(BossMonkeyNotice{boss});
}

// ---- one spike -------------------------------------------------------------------------------

void Spike::Active(const AttackData& hit, engine::Vec2 position, float dropSpeed) {
    attackData = hit;
    moveSpeed = dropSpeed;
    isReady = false;
    timerLifeTime = 0;
    SetTagAndLayer();
    // A right axis of {1, 0} keeps the spike upright, so the fall along minus Up in Move goes
    // straight down.
    PlaceAt(position, {1, 0});
    gameObject().SetActive(true);
    live_ = true;
    Invoke("ReadyDrop", kHangSeconds, [this] { ReadyDrop(); });
}

void Spike::Move() {
    if (!isReady) return;
    // Through its body, so that the fall meets what lies below.
    PlaceAt(transform().Position() - transform().Up() * (moveSpeed * engine::Time::deltaTime()),
            transform().Right());
}

// The hanging time counts too, as isReady is not looked at: of the 2 seconds of life, 1 is left
// for falling.
void Spike::TrackingDeactive() {
    // Its lifetime holds in every mode: a rain always ends.
    timerLifeTime += engine::Time::deltaTime();
    if (timerLifeTime >= lifeTime) {
        Deactive();
        return;
    }
    BaseBullet::TrackingDeactive();
}

void Spike::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!live_ || !gameObject().ActiveInHierarchy()) return;
    // A spike that still hangs also hurts and breaks on contact, since isReady is not tested here.
    if (BaseUnit* hero = HeroBehind(other)) {
        hero->TakeDamage(attackData);
        // Posted before Deactive, whose notice may end the rain, so the hit is announced ahead of
        // the rain's end.
        framework::PostEvent<framework::EventID::BossMonkeySpikeHitPlayer>(
            BossMonkeyNotice{attackData.attacker});
    }
    SpawnHitEffect();
    if (GameCameraView* camera = GameCameraView::Get()) camera->AddShake(0.15f, 0.35f);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_explosive");
    Deactive();
}

void Spike::Deactive() {
    if (!live_) return;  // counted once however it ends
    live_ = false;
    CancelInvoke("ReadyDrop");
    // Kept in a local because the member is cleared before the notice that needs it is posted.
    const engine::Ref<BossMonkeySpikeTrap> owner = trap;
    trap.Reset();
    BaseBullet::Deactive();
    framework::PostEvent<framework::EventID::BossMonkeySpikeDeactive>(SpikeGone{owner});
}
