/*
 * Runs a boss through stone throws, spike rains and minion waves, with numbers that change as its
 * health falls. An Active call arms a flag after a delay, Update passes it to Attack, and the end
 * of the resulting animation starts the next step. nextAction remembers what should follow the
 * current one. Two steps end from outside instead: the rain by a notice from the spike trap, the
 * wave by a minion's death. The body collider is off during the entrance and the wave, and Resume
 * turns it back on to begin a new round.
 */
#include "enemies/boss_monkey.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "enemies/boss_monkey_events.h"
#include "enemies/boss_monkey_minion.h"
#include "enemies/boss_monkey_spike_trap.h"
#include "enemies/boss_monkey_stones.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

namespace {

constexpr float kTier65 = 0.65f, kTier35 = 0.35f;

}  // namespace

// Both limits belong to the healthier tier: 0.65 still uses the base numbers, 0.5 and 0.35 the
// hp65 set, 0.2 the hp35 set. The braces fill MonkeyTier by position, so the order of values must
// match its fields.
MonkeyTier TierOf(const SO_BossMonkeyStats& s, float hpPercent) {
    if (hpPercent >= kTier65)
        return {s._stoneDamage, s._spikeDamage,  s._spikeSpeed,
                s._spikeDelay,  s._numberSpikes, s._numberMinions};
    if (hpPercent >= kTier35)
        return {s._hp65_stoneDamage, s._hp65_spikeDamage,  s._hp65_spikeSpeed,
                s._hp65_spikeDelay,  s._hp65_numberSpikes, s._hp65_numberMinions};
    return {s._hp35_stoneDamage, s._hp35_spikeDamage,  s._hp35_spikeSpeed,
            s._hp35_spikeDelay,  s._hp35_numberSpikes, s._hp35_numberMinions};
}

// Worked out anew on each call, so an attack uses the health at that moment. Before the stats are
// loaded everything in it is zero.
MonkeyTier BossMonkey::Tier() const {
    return Numbers() ? TierOf(*Numbers(), HpPercent()) : MonkeyTier{};
}

void BossMonkey::Start() {
    BaseEnemy::Start();
    // Keeps a second Start from registering the listeners again, which would handle every notice
    // twice.
    if (listening_) return;
    listening_ = true;
    using framework::EventID;
    framework::RegisterListener<EventID::BossMonkeySpikeHitPlayer>(
        *this, [this](const BossMonkeyNotice& n) {
            // Notices reach every listener, so one meant for another boss is skipped. The hit is
            // remembered until the rain ends, where it decides the next attack.
            if (n.boss.Get() == this) isSpikeHitPlayer = true;
        });
    framework::RegisterListener<EventID::BossMonkeySpikeTrapEnd>(*this,
                                                                 [this](const BossMonkeyNotice& n) {
                                                                     if (n.boss.Get() == this)
                                                                         OnSpikeTrapEnd();
                                                                 });
    // This is raised for units in general; OnUnitDie picks out this boss's own minions.
    framework::RegisterListener<EventID::UnitDie>(*this, [this](const UnitDieData& d) {
        if (const BaseUnit* unit = d.unit.Get()) OnUnitDie(*unit);
    });
}

void BossMonkey::LoadStatsAsset() {
    LoadBossStats(numbers_);
}

// Puts the boss back before its entrance. Clearing awaitingSpikes_ and activeMinions matters as
// much as the flags: a late trap notice or the death of an earlier minion must not push the new
// fight forward.
void BossMonkey::Renew() {
    BaseBoss::Renew();
    // The collider stays off until the appear animation has finished.
    if (bodyCollider) bodyCollider->SetEnabled(false);
    isEffectMeleeWeapon = false;
    target.Reset();
    nextAction = NextAction::None;
    flagMovingEntrance = true;
    flagStone = flagSpike = flagSpawn = flagChangeStateAfterSpawn = false;
    totalStone = countStone = 0;
    isSpikeHitPlayer = false;
    awaitingSpikes_ = false;
    activeMinions.clear();
    ActiveSoundIdle(false);
}

// Points handed over here take precedence, since FindMapPoints returns at once when hasPoints_ is
// set.
void BossMonkey::SetPoints(engine::Vec2 spawnPoint, engine::Vec2 mostLeft, engine::Vec2 mostRight) {
    minionSpawnPoint = spawnPoint;
    minionMostLeftPoint = mostLeft;
    minionMostRightPoint = mostRight;
    hasPoints_ = true;
}

void BossMonkey::Update() {
    if (isDead) return;
    Entrance();
    if (isReadyAttack) Attack();
}

void BossMonkey::Entrance() {
    if (!flagMovingEntrance) return;
    flagMovingEntrance = false;
    // No completion step is given, because the fight opens when the appear animation ends and not
    // when the move does.
    Own(engine::Tweens().Move(transform(), basePosition, kEntranceSeconds),
        [this] {
            PlaySound(soundAppear);
            SetAnimation(kTrackBody, appear, false);
            Shake(1.0f, 1.5f);
        },
        {});
}

void BossMonkey::PlayAnimationIdle() {
    BaseEnemy::PlayAnimationIdle();
    ActiveSoundIdle(true);
}

// The clip on the source doubles as the playing mark: it is set while the idle loop runs and null
// otherwise.
void BossMonkey::ActiveSoundIdle(bool isActive) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (!isActive) {
        source->SetClip(nullptr);
        return;
    }
    // Idle is requested many times in a row; without this check each request would start the loop
    // from the beginning.
    if (source->Clip()) return;
    framework::SoundManager* sounds = framework::SoundManager::Instance();
    engine::AudioClipPtr clip = sounds ? sounds->GetAudioClip(soundIdle) : nullptr;
    if (!clip) return;
    source->SetLoop(true);
    source->SetClip(std::move(clip));
    source->Play();
}

// Common wind-up for the three attacks. Dropping isReadyAttack keeps Update out of Attack until
// the delay is over, then exactly one flag is raised through the member pointer.
void BossMonkey::Arm(bool BossMonkey::*flag) {
    isReadyAttack = false;
    PlayAnimationIdle();
    Invoke("Arm", kArmDelay, [this, flag] {
        // The boss may have died during the delay.
        if (isDead) return;
        flagStone = flagSpike = flagSpawn = false;
        this->*flag = true;
        isReadyAttack = true;
        ActiveSoundIdle(false);
    });
}

// The count starts over with each call, so total is the number of throws in this series alone.
void BossMonkey::ActiveStone(int total) {
    spdlog::debug("BossMonkey: ActiveStone({}) (hp {:.2f})", total, HpPercent());
    countStone = 0;
    totalStone = total;
    Arm(&BossMonkey::flagStone);
}

void BossMonkey::ActiveSpike() {
    spdlog::debug("BossMonkey: ActiveSpike (hp {:.2f})", HpPercent());
    Arm(&BossMonkey::flagSpike);
}

void BossMonkey::ActiveSpawn() {
    spdlog::debug("BossMonkey: ActiveSpawn (hp {:.2f})", HpPercent());
    Arm(&BossMonkey::flagSpawn);
}

// The flag is cleared before the animation starts because isReadyAttack stays true; otherwise each
// Update would start the attack again.
void BossMonkey::Attack() {
    if (flagStone) {
        flagStone = false;
        PlayAnimationThrow();
    } else if (flagSpike) {
        flagSpike = false;
        PlayAnimationSlam();
    } else if (flagSpawn) {
        flagSpawn = false;
        PlayAnimationRoar();
    }
}

void BossMonkey::PlayAnimationThrow() {
    PlaySound(soundThrowStone);
    SetAnimation(kTrackBody, throwStone, false);
}

void BossMonkey::PlayAnimationSlam() {
    PlaySound(soundSpawn);
    SetAnimation(kTrackBody, groundSlam, false);
}

void BossMonkey::PlayAnimationRoar() {
    PlaySound(soundSpawn);
    Shake(0.2f, 2);
    // The two roars differ only in looks: the completion handler treats both names alike.
    SetAnimation(kTrackBody, engine::Random::RangeInclusive(0, 1) ? roar1 : roar2, false);
}

void BossMonkey::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                      const engine::Event& e) {
    if (isDead) return;
    if (e.Name() == eventThrowStone) {
        const BaseUnit* t = target.Get();
        const engine::GameObject* start = stoneStartPoint.Get();
        if (!t || !start) return;  // a stone is never thrown without a target
        auto* stone = dynamic_cast<StoneBossMonkey*>(
            SpawnBullet(framework::PoolKind::StoneMonkey, stoneTemplate));
        if (!stone) return;
        // Damage is read when the stone leaves the hand, so health lost during the throw animation
        // can already move it to the next tier.
        const AttackData hit(this, Tier().stoneDamage, 0, false, WeaponType::NormalGun, -1);
        const engine::GameObject* aim = t->bodyCenterPoint.Get();
        stone->Active(hit, start->transform(), aim ? aim->transform() : t->transform(),
                      stoneDirection);
    } else if (e.Name() == eventSlam) {
        if (CombatFeedback* effects = CombatFeedback::Get())
            if (const engine::GameObject* point = spawnSlamSmokePoint.Get())
                effects->SpawnParticleEffect(EffectObjectName::GroundSmoke,
                                             point->transform().Position());
        Shake(0.2f, 0.3f);
    }
}

// Moves the fight on when an animation ends. The opening is fixed: after appearing come two
// stones, then a spike rain.
void BossMonkey::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    if (!entry) return;
    const std::string& name = entry->AnimationName();
    if (isDead) {
        BaseEnemy::HandleAnimationCompleted(entry);  // the death animation puts it away
        return;
    }
    if (name == appear) {
        if (bodyCollider) bodyCollider->SetEnabled(true);
        PlayAnimationIdle();
        nextAction = NextAction::DropSpike;
        ActiveStone(2);
    } else if (name == throwStone) {
        PlayAnimationIdle();
        // With totalStone 2, the first completion gives 1 < 2 and schedules another throw. Raising
        // the flag is enough, as isReadyAttack is still true. The second gives 2 and falls through
        // to the stored action.
        if (++countStone < totalStone) {
            Invoke("Arm", kThrowAgainSeconds, [this] {
                if (!isDead) flagStone = true;
            });
            return;
        }
        // Taken out and cleared before the next phase starts, so the same follow-up is not run
        // again after a later series.
        const NextAction next = nextAction;
        nextAction = NextAction::None;
        if (next == NextAction::SpawnMinions)
            ActiveSpawn();
        else if (next == NextAction::DropSpike)
            ActiveSpike();
    } else if (name == groundSlam) {
        PlayAnimationIdle();
        StartSpikeRain();
    } else if (name == roar1 || name == roar2) {
        // The boss cannot be hit through its body while the wave is out; Resume restores the
        // collider.
        if (bodyCollider) bodyCollider->SetEnabled(false);
        PlayAnimationIdle();
        // The handle is kept so that OnUnitDie can stop the wave early.
        spawning_ = StartRoutine(SpawnMinions());
    }
}

void BossMonkey::StartSpikeRain() {
    const MonkeyTier tier = Tier();
    // Without a trap in the arena the rain is over before it began: the fight goes on.
    if (!scene().FindObjectOfType<BossMonkeySpikeTrap>()) {
        // OnSpikeTrapEnd returns unless a rain is awaited, so the flag is needed even when the
        // rain is skipped.
        awaitingSpikes_ = true;
        OnSpikeTrapEnd();
        return;
    }
    // Set before the event goes out, so that an end notice sent straight from a listener would
    // still be accepted.
    awaitingSpikes_ = true;
    framework::PostEvent<framework::EventID::BossMonkeySpikeTrapStart>(
        DropSpikeData{engine::Ref<BaseUnit>(this), tier.numberSpikes, tier.spikeDamage,
                      tier.spikeSpeed, tier.spikeDelay});
}

// Chooses what follows a rain. After the first one, a hit leads to a single stone and then the
// minions, while a miss leads to a second rain. When that ends, nextAction is already SpawnMinions
// and the wave begins.
void BossMonkey::OnSpikeTrapEnd() {
    // Only the end of this boss's own rain moves it on, and only once.
    if (isDead || !awaitingSpikes_) return;
    awaitingSpikes_ = false;
    spdlog::debug("BossMonkey: OnSpikeTrapEnd (hit {})", isSpikeHitPlayer);
    if (nextAction == NextAction::SpawnMinions) {
        nextAction = NextAction::None;
        ActiveSpawn();
        return;
    }
    nextAction = NextAction::SpawnMinions;
    if (isSpikeHitPlayer) {
        isSpikeHitPlayer = false;
        ActiveStone(1);
    } else {
        ActiveSpike();
    }
}

// Looks for the points in order: those already set, those placed in the map if all three exist,
// then a stretch to the left of the boss. The result is stored, so the search is done once.
void BossMonkey::FindMapPoints() {
    if (hasPoints_) return;
    if (const auto* points = scene().FindObjectOfType<BossMonkeyMinionPoints>())
        if (points->minionSpawnPoint && points->minionMostLeftPoint &&
            points->minionMostRightPoint) {
            SetPoints(points->minionSpawnPoint->transform().Position(),
                      points->minionMostLeftPoint->transform().Position(),
                      points->minionMostRightPoint->transform().Position());
            return;
        }
    // Nothing handed over: the minions come from the boss's side and spread in front of it.
    const engine::Vec2 base = basePosition;
    // For a base x of 10 the right limit is 9, which keeps the minions off the boss's own spot.
    SetPoints(base, {base.x - kFallbackSpread, base.y}, {base.x - 1, base.y});
}

// A coroutine that brings minions out one at a time, so deaths can arrive between two of them.
engine::Routine BossMonkey::SpawnMinions() {
    FindMapPoints();
    const int level = Numbers() ? std::clamp(Numbers()->_levelMinions, 1, 20) : 1;
    // At least one is attempted, because the phase is normally ended by a minion's death.
    const int count = std::max(Tier().numberMinions, 1);
    // While this is false, a death does not end the phase unless it empties the field.
    flagChangeStateAfterSpawn = false;
    for (int i = 0; i < count; ++i) {
        if (BossMonkeyMinion* minion = BossMonkeyMinion::GetFromPool(minionTemplate)) {
            minion->isInvisibleWhenActive = true;
            minion->boss = engine::Ref<BaseUnit>(this);
            minion->SetPoints(minionMostLeftPoint, minionMostRightPoint);
            minion->Active(minion->id, level, minionSpawnPoint);
            minion->SetTarget(target.Get() ? target.Get() : UnitRegistry::TryPlayer());
            if (UnitRegistry* units = UnitRegistry::TryInstance())
                units->AddUnit(minion->gameObject(), *minion);
            // The key is the address of the game object, the same one OnUnitDie looks up.
            activeMinions[&minion->gameObject()] = engine::Ref<BossMonkeyMinion>(minion);
        }
        co_await engine::Wait(kMinionEverySeconds);
    }
    // Raised only after the wait that follows the last minion; from here on a single death is
    // enough to resume.
    flagChangeStateAfterSpawn = true;
    // Every minion fell while the wave was still coming (or none could be made).
    if (activeMinions.empty()) Resume();
}

// Ends the minion phase. Units not in activeMinions are ignored. Minions that outlive the phase
// stay in the map, but their later deaths change nothing, as the flag is down and the routine no
// longer runs.
void BossMonkey::OnUnitDie(const BaseUnit& unit) {
    const auto it = activeMinions.find(&unit.gameObject());
    if (isDead || it == activeMinions.end()) return;
    activeMinions.erase(it);
    if (flagChangeStateAfterSpawn) {
        // The first death after the whole wave has come ends the shielded phase.
        CancelInvoke();
        // Pending timers are dropped first, so nothing armed earlier can fire into the phase that
        // starts here.
        Resume();
    } else if (activeMinions.empty() && spawning_.IsRunning()) {
        // All that came are dead before the rest: no more come, the boss fights on at once.
        spawning_.Stop();
        Resume();
    }
}

// Starts a new round: either two stones followed by a rain, or a rain at once. Lowering the flag
// first keeps the next minion's death from resuming a second time.
void BossMonkey::Resume() {
    spdlog::debug("BossMonkey: Resume (hp {:.2f})", HpPercent());
    flagChangeStateAfterSpawn = false;
    if (bodyCollider) bodyCollider->SetEnabled(true);
    if (engine::Random::RangeInclusive(0, 1)) {
        // Stored before the stones are armed, since the last throw reads it to find the rain.
        nextAction = NextAction::DropSpike;
        ActiveStone(2);
    } else {
        ActiveSpike();
    }
}

// The map is emptied before the death notice is posted, so minions that die in answer to it are no
// longer matched in OnUnitDie.
void BossMonkey::StartDie() {
    BaseBoss::StartDie();
    ActiveSoundIdle(false);
    activeMinions.clear();
    framework::PostEvent<framework::EventID::BossMonkeyDie>(
        BossMonkeyNotice{engine::Ref<BaseUnit>(this)});
}
