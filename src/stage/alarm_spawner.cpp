/*
 * Runs an alarm from its trigger to its end. OnAlarm starts the sound routine and the door; Update
 * moves the door and, once it has arrived, calls SpawnUnit, which then keeps itself going with a
 * delayed call. A kill among its own units replaces that pending call with a shorter one. When the
 * count is used up, SpawnUnit calls SwitchOff instead of spawning.
 */
#include "stage/alarm_spawner.h"

#include "enemies/base_enemy.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "stage/stage_spawning.h"

namespace {
constexpr const char* kSpawnKey = "SpawnUnit";
}

void AlarmSpawner::Start() {
    framework::RegisterListener<framework::EventID::UnitDie>(
        *this, [this](const UnitDieData& d) { OnUnitDie(d); });
    // Worked out once from totalUnits, so a later change of totalUnits does not alter the bounty.
    if (StageSpawning::IsCampaign()) bountyPerUnit = StageSpawning::BountyPerUnit(totalUnits);
}

void AlarmSpawner::OnAlarm() {
    // A second trigger during the alarm must not start another sound loop or open the door again.
    if (isAlarm) return;
    auto* sounds = framework::SoundManager::Instance();
    if (sounds) sounds->PlaySfx(framework::StaticValue::SOUND_SFX_DOOR_OPEN);
    isAlarm = true;
    isOpeningDoor = true;
    const engine::AudioClipPtr clip = sounds ? sounds->GetAudioClip(soundAlarm) : nullptr;
    // A clip of 2 s repeats every 3 s, leaving a second of silence. Without a clip the interval is
    // 1 s.
    StartRoutine(AlarmLoop(clip ? static_cast<float>(clip->Length()) + 1 : 1));
    HideSensor();
}

engine::Routine AlarmSpawner::AlarmLoop(float interval) {
    while (isAlarm) {
        if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(soundAlarm);
        co_await engine::Wait(interval);
    }
}

void AlarmSpawner::Update() {
    if (!isOpeningDoor) return;
    engine::Transform* door = Door();
    // Without a door there is nothing to wait for, so the first unit comes at once.
    if (!door) {
        isOpeningDoor = false;
        SpawnUnit();
        return;
    }
    const engine::Vec2 destination = DoorDestination();
    engine::Vec2 position = engine::Vec2::MoveTowards(door->Position(), destination,
                                                      doorMoveSpeed * engine::Time::deltaTime());
    door->SetPosition(position);
    OnDoorMoved(position);
    if (engine::Vec2::Distance(position, destination) < kArrivalTolerance) {
        door->SetPosition(destination);
        // Cleared before spawning, so Update does not start a second chain of spawns on the next
        // frame.
        isOpeningDoor = false;
        SpawnUnit();
    }
}

void AlarmSpawner::SpawnUnit() {
    if (!StageSpawning::IsCampaign()) return;
    // Tested on the call after the last unit, so the alarm sounds on for one more delay before it
    // ends.
    if (unitSpawned >= totalUnits) return SwitchOff();
    if (!enemyTemplates.empty() && !spawnPoints.empty()) {
        const auto& point = engine::Random::Pick(spawnPoints);
        const int level = engine::Random::RangeInclusive(1, StageSpawning::StageEnemyLevel());
        if (point)
            if (BaseEnemy* enemy = StageSpawning::SpawnEnemy(engine::Random::Pick(enemyTemplates),
                                                             level, point->transform().Position(),
                                                             /*fadeIn=*/true)) {
                enemy->isRunPassArea = true;
                enemy->zoneId = -1;
                enemy->canMove = true;
                enemy->canJump = true;
                enemy->bounty = bountyPerUnit;
                activeUnits_.emplace_back(enemy);
            }
    }
    // Counts the turn even if no enemy came out, for example for lack of a template or a point, so
    // the chain still ends.
    ++unitSpawned;
    Invoke(kSpawnKey, timeBetweenSpawn, [this] { SpawnUnit(); });
}

void AlarmSpawner::SwitchOff() {
    isAlarm = false;
    // Drops the pending spawn and the sound loop before the component is disabled.
    CancelInvoke();
    StopAllRoutines();
    SetEnabled(false);
}

void AlarmSpawner::OnUnitDie(const UnitDieData& data) {
    // Deaths of units that this spawner did not send out change nothing here.
    if (!StageSpawning::ForgetDeadUnit(activeUnits_, data)) return;
    if (!isAlarm) return;
    // The pending spawn is cancelled first, so a kill moves the chain up instead of adding a
    // second one. With a 3 s delay, a kill 0.5 s after a spawn brings the next at 1.5 s.
    CancelInvoke(kSpawnKey);
    Invoke(kSpawnKey, kRespawnAfterKill, [this] { SpawnUnit(); });
}
