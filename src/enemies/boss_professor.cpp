/*
 * Drives the boss through a loop of phases. An Active method prepares a phase and arms it, the
 * armed call raises one flag, Attack acts on that flag, and the end of a glide, an animation or a
 * wave leads to the next phase. With satellites left he shoots at his base, hops aside, shoots
 * again, then glides to the hero's x, sweeps with the pulse and goes home; with none left, the
 * return home calls a wave instead. The satellite count and isAtBase decide these turns, and the
 * shield follows the satellites and the wave.
 */
#include "enemies/boss_professor.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "enemies/boss_events.h"
#include "enemies/boss_professor_parts.h"
#include "enemies/enemy_templates.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "units/unit_registry.h"

void BossProfessor::Start() {
    BaseBoss::Start();
    // A repeated Start must not register the listeners twice, or one satellite's death would be
    // counted down two times.
    if (listening_) return;
    listening_ = true;
    framework::RegisterListener<framework::EventID::UnitDie>(
        *this, [this](const UnitDieData& d) { OnUnitDie(d); });
    framework::RegisterListener<framework::EventID::BossProfessorSatelliteDie>(
        *this, [this](const BossPartDown& part) { OnSatelliteDie(part); });
}

void BossProfessor::LoadStatsAsset() {
    LoadBossStats(numbers_);
}

void BossProfessor::Renew() {
    BaseBoss::Renew();
    // Stays off during the entrance; ActiveImmortal(false) switches it on once he has arrived.
    if (bodyCollider) bodyCollider->SetEnabled(false);
    isEffectMeleeWeapon = false;
    flagShoot = flagPulse = flagSpawn = false;
    flagMovingEntrance = true;
    flagRotate = isRotateRight = isAtBase = false;
    timerShoot = 0;
    // Taken from the length of the list, so the satellites have to be in place before Renew runs.
    numberSatelliteActive = static_cast<int>(satellites.size());
    minions.clear();
    isSpawningMinions = false;
    if (effectImmortal) effectImmortal->SetActive(false);
    if (energyPulse) energyPulse->Active(false);
    if (groupSatellite) groupSatellite->transform().SetLocalRotation(0);
}

void BossProfessor::SetPointSpawnMinion(engine::Vec2 left, engine::Vec2 right) {
    pointSpawnLeft = left;
    pointSpawnRight = right;
    // Tells Entrance to keep these points instead of deriving its own from the strip.
    spawnPointsGiven_ = true;
}

// Holds an x inside the strip: on a strip from 6 to 14, 17 becomes 14. The bounds are set in
// Entrance, so this is of use only after that has run.
float BossProfessor::ClampToStrip(float x) const {
    return std::clamp(x, mostLeftPointX, mostRightPointX);
}

void BossProfessor::Update() {
    if (isDead) return;
    Entrance();
    // Not tied to isReadyAttack, so the ring already turns while the shooting phase is still being
    // armed.
    RotateSatellite();
    if (isReadyAttack) Attack();
}

void BossProfessor::Entrance() {
    if (!flagMovingEntrance) return;
    flagMovingEntrance = false;
    // The strip is laid out around the base his trigger gave him just before he came in.
    mostLeftPointX = basePosition.x - kHalfStrip;
    mostRightPointX = basePosition.x + kHalfStrip;
    if (!spawnPointsGiven_) {
        // Nothing handed over (survival): the reinforcements come in at the strip's ends, on
        // the hero's floor.
        const float floorY = TargetPosition().y;
        pointSpawnLeft = {mostLeftPointX, floorY};
        pointSpawnRight = {mostRightPointX, floorY};
    }
    engine::TweenPtr move = Own(
        engine::Tweens().Move(transform(), basePosition, kEntranceSeconds),
        [this] {
            PlayBossSound(soundAppear);
            Shake(0.5f, kEntranceSeconds);
            PlayAnimationIdle();
        },
        [this] {
            for (const auto& satellite : satellites)
                if (satellite) satellite->Init();
            // Set before the first volley, because Attack reads it at the end of the volley to
            // choose the hop.
            isAtBase = true;
            ActiveImmortal(false);
            ActiveShoot(true);
        });
    if (move) move->SetDelay(kEntranceDelay).SetEase(engine::Ease::Linear);
}

void BossProfessor::RotateSatellite() {
    if (!flagRotate || !groupSatellite || !Numbers()) return;
    engine::Transform& group = groupSatellite->transform();
    // Scaled by the frame time: a speed of 90 and a frame of 0.02 s give a step of 1.8, subtracted
    // when turning right.
    const float step = Numbers()->RotateSpeed() * engine::Time::deltaTime();
    group.SetLocalRotation(group.LocalRotation() + (isRotateRight ? -step : step));
}

void BossProfessor::ActiveRotate(bool isRight) {
    flagRotate = true;
    isRotateRight = isRight;
}

void BossProfessor::DeactiveRotate() {
    flagRotate = false;
}

void BossProfessor::ActiveShoot(bool isRight) {
    spdlog::debug("BossProfessor: ActiveShoot (satellites {})", numberSatelliteActive);
    timerShoot = 0;
    PlayAnimationIdle();
    EmptyTrack(kTrackAction);  // the laugh of a wave ends
    SetAnimation(kTrackSub, extendSub, false);
    ActiveRotate(isRight);
    // The extension and the turning start at once, but no shot is fired until this call raises
    // flagShoot. It also clears the other two flags, so that Attack finds a single phase.
    ArmPhase(
        [this] {
            flagShoot = true;
            flagPulse = flagSpawn = false;
        },
        kShootArmSeconds);
}

void BossProfessor::ActivePulse() {
    spdlog::debug("BossProfessor: ActivePulse");
    timerShoot = 0;
    PlayAnimationIdle();
    ArmPhase([this] {
        flagPulse = true;
        flagShoot = flagSpawn = false;
    });
}

void BossProfessor::ActiveSpawn() {
    spdlog::debug("BossProfessor: ActiveSpawn");
    timerShoot = 0;
    PlayAnimationIdle();
    PlayBossSound(soundLaugh);
    // Loops for as long as the wave lasts; ActiveShoot or ResumeAfterWave empties the track.
    SetAnimation(kTrackAction, laugh, true);
    // The shield goes up together with the flag, so he can still be hit while the laugh begins.
    ArmPhase(
        [this] {
            ActiveImmortal(true);
            flagSpawn = true;
            flagShoot = flagPulse = false;
        },
        delayImmortalSpawn);
}

void BossProfessor::Attack() {
    if (flagShoot) {
        const float duration = Numbers() ? Numbers()->ShootDuration() : 0;
        // The phase ends by time and not by shots. With a duration of 3 seconds and an attack rate
        // of 0.5, about six volleys fit in.
        if (timerShoot < duration) {
            timerShoot += engine::Time::deltaTime();
            const float now = engine::Time::time();
            if (now - lastTimeAttack > stats.AttackRate()) {
                lastTimeAttack = now;
                Shoot();
            }
            return;
        }
        flagShoot = false;
        DeactiveRotate();
        SetAnimation(kTrackSub, narrowSub, false);
        // The hop happens once per round, since it clears isAtBase. The second volley, or a first
        // one that ends with no satellites left, leads to the pulse.
        if (isAtBase && numberSatelliteActive >= 1)
            Hop();
        else
            MoveUnderHeroThenPulse();
    } else if (flagPulse) {
        // Lowered at once so the animation starts a single time; the sweep itself waits for that
        // animation to complete.
        flagPulse = false;
        SetAnimation(kTrackAction, pulse, false);
    } else if (flagSpawn) {
        flagSpawn = false;
        StartRoutine(SpawnMinionsRoutine());
    }
}

void BossProfessor::Shoot() {
    PlayBossSound(soundShoot);
    for (const auto& satellite : satellites)
        if (satellite) satellite->Shoot();
}

// Moves at a constant speed after the delay, then calls onEnd, which is how one phase hands over
// to the next. Six units at speed 3 take 2 seconds; a missing or zero speed gives a duration of 0
// instead of a division by zero.
void BossProfessor::GlideTo(engine::Vec2 destination, float delay, std::function<void()> onEnd) {
    const float speed = baseStats ? baseStats->MoveSpeed() : 0;
    const float distance = (destination - transform().Position()).Length();
    const float seconds = speed > 0 ? distance / speed : 0;
    engine::TweenPtr move =
        Own(engine::Tweens().Move(transform(), destination, seconds), {}, std::move(onEnd));
    if (move) move->SetDelay(delay).SetEase(engine::Ease::Linear);
}

void BossProfessor::Hop() {
    // A draw of 0 or 1 picks the side, left for 0 and right for 1; the height offset is drawn
    // separately.
    const float side = engine::Random::RangeInclusive(0, 1) ? 1.0f : -1.0f;
    const engine::Vec2 hop{side * engine::Random::Range(kHopMin, kHopMax),
                           engine::Random::Range(kHopUpMin, kHopUpMax)};
    GlideTo(transform().Position() + hop, kMoveDelay, [this] {
        isAtBase = false;
        ActiveShoot(false);  // the ring turns the other way
    });
}

void BossProfessor::MoveUnderHeroThenPulse() {
    // The hero's x is read once, as the glide is ordered, so he can still step away. The boss
    // keeps his own height.
    const engine::Vec2 at{ClampToStrip(TargetPosition().x), transform().Position().y};
    GlideTo(at, kMoveDelay, [this] { ActivePulse(); });
}

void BossProfessor::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseBoss::HandleAnimationCompleted(entry);  // a finished death puts him away
    if (!entry || isDead) return;
    const std::string& name = entry->AnimationName();
    // The pulse animation leads into the sweep, and the raising of the shield leads into its loop.
    if (name == pulse)
        Sweep();
    else if (name == idleToImmortal)
        SetAnimation(kTrackShield, immortal, true);
}

void BossProfessor::Sweep() {
    if (energyPulse) energyPulse->Active(true);
    ActiveSoundPulse(true);
    // Copied into the callbacks, because the position will have changed by the time he has to come
    // back to it.
    const engine::Vec2 start = transform().Position();
    // Towards the middle of the strip, then back, then home.
    const float x = start.x <= basePosition.x ? start.x + kSweepDistance : start.x - kSweepDistance;
    // On a strip from 6 to 14 with its base at 10, a start at 13 and a sweep of 8 aim at 5, which
    // is clamped to 6. He then returns to 13 and goes home to 10. A start exactly at the base
    // sweeps to the right.
    GlideTo({ClampToStrip(x), start.y}, kSweepPause, [this, start] {
        GlideTo(start, kSweepPause, [this] {
            if (energyPulse) energyPulse->Active(false);
            ActiveSoundPulse(false);
            PlayAnimationIdle();
            GlideTo(basePosition, kSweepPause, [this] {
                isAtBase = true;
                if (numberSatelliteActive < 1)
                    ActiveSpawn();
                else
                    ActiveShoot(true);
            });
        });
    });
}

engine::Routine BossProfessor::SpawnMinionsRoutine() {
    // Up for the whole wave, pauses included, so OnUnitDie does not take an empty list between two
    // batches for the end.
    isSpawningMinions = true;
    for (int batch = 0; batch < kWaveBatches; ++batch) {
        if (batch > 0) co_await engine::Wait(kBatchSeconds);
        SpawnMinionsFromSide(pointSpawnLeft);
        SpawnMinionsFromSide(pointSpawnRight);
    }
    // Lowered before the list is checked. If nothing could be spawned the list is empty as well,
    // and he resumes instead of waiting for a death that cannot come.
    isSpawningMinions = false;
    // Every one of them may already have fallen while the last came in.
    if (minions.empty()) ResumeAfterWave();
}

void BossProfessor::SpawnMinionsFromSide(engine::Vec2 position) {
    if (minionTemplates.empty()) return;
    // The upper end of this range is excluded, so the size of the list is never drawn as an index.
    const int kind =
        minionTemplates[engine::Random::Range(0, static_cast<int>(minionTemplates.size()))];
    const int lo = Numbers() ? Numbers()->EnemyMinLevel() : 1;
    // Keeps the range in order: a minimum of 5 with a maximum of 3 gives level 5.
    const int hi = std::max(lo, Numbers() ? Numbers()->EnemyMaxLevel() : 1);
    BaseEnemy* enemy = GetEnemyFromPool(kind);
    if (!enemy) return;
    enemy->Active(kind, engine::Random::RangeInclusive(lo, hi), position);
    enemy->zoneId = -1;
    enemy->isRunPassArea = true;
    enemy->DelayTargetPlayer();
    if (UnitRegistry* units = UnitRegistry::TryInstance())
        units->AddUnit(enemy->gameObject(), *enemy);
    // This list is what OnUnitDie searches; an enemy left out of it would not hold up the end of
    // the wave.
    minions.emplace_back(enemy);
    spdlog::debug("BossProfessor: reinforcement {} at level {} ({} up)", kind, enemy->level,
                  minions.size());
}

void BossProfessor::OnUnitDie(const UnitDieData& data) {
    if (isDead) return;
    const BaseUnit* unit = data.unit.Get();
    const auto it =
        std::find_if(minions.begin(), minions.end(),
                     [unit](const engine::Ref<BaseEnemy>& m) { return m.Get() == unit; });
    // A null unit could match an entry whose enemy no longer exists, so it is ruled out before
    // anything is erased.
    if (!unit || it == minions.end()) return;
    minions.erase(it);
    spdlog::debug("BossProfessor: a reinforcement fell ({} left)", minions.size());
    // Only a wave that has fully come in can end: the first batch falling before the second
    // arrives must not resume him twice.
    if (minions.empty() && !isSpawningMinions) ResumeAfterWave();
}

void BossProfessor::ResumeAfterWave() {
    if (isDead) return;
    spdlog::debug("BossProfessor: the wave is dead (satellites {})", numberSatelliteActive);
    if (numberSatelliteActive > 0) {
        ActiveShoot(true);
        return;
    }
    // Without satellites there is nothing to shoot with, so he drops the shield, stops laughing
    // and goes straight to the pulse. The way home from that sweep then calls the next wave.
    ActiveImmortal(false);
    EmptyTrack(kTrackAction);
    GlideTo({ClampToStrip(TargetPosition().x), transform().Position().y}, kMoveDelay,
            [this] { ActivePulse(); });
}

void BossProfessor::OnSatelliteDie(const BossPartDown& part) {
    // The event is shared, so the parts of another boss are passed over.
    if (isDead || part.boss.Get() != this) return;
    --numberSatelliteActive;
    // Zero is tested first, as it would also meet the second condition. With a limit of 2 and four
    // satellites, the first loss changes nothing, the next two raise the shield and the last one
    // lowers it.
    if (numberSatelliteActive <= 0)
        ActiveImmortal(false);
    else if (numberSatelliteActive <= kShieldedRingMax)
        ActiveImmortal(true);
}

void BossProfessor::ActiveImmortal(bool isActive) {
    if (isActive)
        SetAnimation(kTrackShield, idleToImmortal, false);
    else
        EmptyTrack(kTrackShield);
    if (effectImmortal) effectImmortal->SetActive(isActive);
    isImmortal = isActive;
    // The opposite of the shield: while he is immortal his body offers no collider to hit.
    if (bodyCollider) bodyCollider->SetEnabled(!isActive);
}

void BossProfessor::ActiveSoundPulse(bool isActive) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (!isActive) {
        source->Stop();
        source->SetClip(nullptr);
        return;
    }
    framework::SoundManager* sounds = framework::SoundManager::Instance();
    // A clip that is set means the sound is already on, so a second call does not restart it. This
    // is why stopping has to clear the clip as well.
    if (source->Clip() || !sounds) return;
    if (engine::AudioClipPtr clip = sounds->GetAudioClip(soundPulse)) {
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
    }
}

void BossProfessor::DeactiveAllSatellites() {
    // Satellites that have already died are left alone.
    for (const auto& satellite : satellites)
        if (satellite && !satellite->isDead) satellite->Deactive();
}

void BossProfessor::StartDie() {
    BaseBoss::StartDie();
    DeactiveAllSatellites();
    DeactiveRotate();
    // Death may come in the middle of a sweep, whose last steps would otherwise have switched off
    // the pulse and its sound.
    if (energyPulse) energyPulse->Active(false);
    ActiveSoundPulse(false);
    // Switched off directly, because ActiveImmortal(false) would also turn the body collider back
    // on for a dying boss.
    if (effectImmortal) effectImmortal->SetActive(false);
}
