/*
 * Brings queued wave units into a survival arena, with one routine for each sort of entrance.
 * AddUnit fills the queue, Spawn marks the location busy and starts its routine, and Finish
 * empties the queue and frees it again. Most units pass through Release, which draws a level,
 * activates the enemy and tells the wave host of success or failure; bosses take a separate path
 * on the ground. While a routine runs, CanTake refuses new kinds, since Finish would throw them
 * away unspawned.
 */
#include "stage/survival/spawn_locations.h"

#include <algorithm>

#include "enemies/base_enemy.h"
#include "enemies/enemy_bomber.h"
#include "enemies/enemy_sensor.h"
#include "enemies/enemy_templates.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "stage/set_piece_units.h"
#include "stage/stage_spawning.h"
#include "stage/survival/map_survival.h"
#include "stage/survival/survival_services.h"
#include "units/unit_registry.h"

namespace {

using engine::Vec2;

// Resolved at the moment of the call, so a marker that moves gives its current place.
Vec2 PointOf(const engine::Ref<engine::GameObject>& point, Vec2 fallback) {
    const engine::GameObject* o = point.Get();
    return o ? o->transform().Position() : fallback;
}

bool IsGroundSoldier(int kind) {
    return SurvivalUnitClass::IsSoldier(kind) && kind != EnemyId::Parachutist;
}

bool AlwaysWalks(int kind) {
    return kind == EnemyId::Knife || kind == EnemyId::Monkey || kind == EnemyId::Fire;
}

}  // namespace

bool BaseSpawnLocation::CanTake(int kind) const {
    return !isSpawning && Accepts(kind) &&
           std::find(noSpawnTypes.begin(), noSpawnTypes.end(), kind) == noSpawnTypes.end();
}

void BaseSpawnLocation::AddUnit(int kind, int minLevel, int maxLevel) {
    spawnUnits.push_back(kind);
    // One range serves the whole queue and the latest call sets it; 5 and 3 given in the wrong
    // order become 3 to 5.
    minLevelUnit = std::min(minLevel, maxLevel);
    maxLevelUnit = std::max(minLevel, maxLevel);
}

void BaseSpawnLocation::Spawn() {
    if (!CanSpawn() || !gameObject().ActiveInHierarchy()) return;
    // Raised before the routine starts: one without waits, like the parachutists', may reach
    // Finish right away, and the flag must not go up after that.
    isSpawning = true;
    StartRoutine(SpawnRoutine());
}

void BaseSpawnLocation::Stop() {
    // A stopped routine never reaches its own Finish, so the location is freed here. Units already
    // released stay in the arena.
    StopAllRoutines();
    Finish();
}

void BaseSpawnLocation::OnDisable() {
    // Its routine ended with the object: free again, with nothing promised.
    isSpawning = false;
}

int BaseSpawnLocation::DrawLevel() const {
    return engine::Random::RangeInclusive(minLevelUnit, maxLevelUnit);
}

Vec2 BaseSpawnLocation::SpawnPosition() const {
    return PointOf(spawnPoint, transform().Position());
}

BaseEnemy* BaseSpawnLocation::Release(int kind, Vec2 at, bool fadeIn) {
    BaseEnemy* enemy = StageSpawning::SpawnEnemy(kind, DrawLevel(), at, fadeIn);
    if (!enemy) {
        // The wave counts on every queued unit, so a failed one has to be reported or the wave
        // would go on waiting for it.
        SurvivalWaveHost::With([kind](SurvivalWaveHost& host) { host.UnitNotSpawned(kind); });
        return nullptr;
    }
    enemy->zoneId = -1;
    if (kind != EnemyId::Bomber)
        SurvivalWaveHost::With([enemy](SurvivalWaveHost& host) { host.AddUnit(*enemy); });
    return enemy;
}

void BaseSpawnLocation::PrepareWalker(BaseEnemy& enemy) {
    if (EnemySensor* far = enemy.farSensor.Get()) far->SetRadius(kFarSensorRadius);
    // A roll of 71 to 100 lets the enemy move, which is 30 in 100; the kinds that always walk skip
    // the roll.
    enemy.canMove =
        AlwaysWalks(enemy.id) || engine::Random::RangeInclusive(1, 100) > 100 - kMovingChance;
    enemy.canJump = false;
    enemy.isRunPassArea = engine::Random::Chance(kRunPassAreaChance);
}

void BaseSpawnLocation::PrepareBoss(BaseEnemy& boss) const {
    const MapSurvival* arena = gameObject().GetComponentInParent<MapSurvival>();
    // Outside an arena, or in one without a boss point, the boss holds the spot where it came in.
    boss.basePosition = arena ? arena->BossBasePosition(SpawnPosition()) : SpawnPosition();
    boss.SetTarget(UnitRegistry::TryPlayer());
}

void BaseSpawnLocation::Finish() {
    isSpawning = false;
    spawnUnits.clear();
}

// ---- Ground

bool LocationGround::Accepts(int kind) const {
    return IsGroundSoldier(kind) || kind == EnemyId::Tank || kind == EnemyId::TankCannon ||
           SurvivalUnitClass::IsBoss(kind);
}

engine::Routine LocationGround::SpawnRoutine() {
    // The routine walks a copy, because the member queue can change or be cleared while the
    // routine is suspended in a wait.
    const std::deque<int> queue = spawnUnits;
    for (const int kind : queue) {
        const Vec2 target = SpawnPosition();
        if (SurvivalUnitClass::IsBoss(kind)) {
            // A boss is cloned for its fight and not walked in: its own entrance brings it on.
            if (BaseEnemy* boss = GetEnemyFromPool(kind)) {
                // Bosses do not go through Release, because the base position has to be set
                // between taking the boss from the pool and activating it. The target is given
                // again after Active, so it holds whatever activation does with it.
                PrepareBoss(*boss);
                boss->Active(kind, DrawLevel(), target);
                UnitRegistry::Instance()->AddUnit(boss->gameObject(), *boss);
                boss->SetTarget(UnitRegistry::TryPlayer());
                SurvivalWaveHost::With([boss](SurvivalWaveHost& host) { host.AddUnit(*boss); });
            } else {
                SurvivalWaveHost::With(
                    [kind](SurvivalWaveHost& host) { host.UnitNotSpawned(kind); });
            }
        } else if (BaseEnemy* enemy = Release(kind, PointOf(startPosition, target))) {
            PrepareWalker(*enemy);
            SetPieceUnits::WalkOut(
                *enemy, {target.x + engine::Random::Range(-kSpreadX, kSpreadX), target.y});
        }
        // The wait also follows the last unit: three units at 0.75 s keep the location busy for
        // 2.25 s.
        co_await engine::Wait(delaySpawn);
    }
    Finish();
}

// ---- House

bool LocationHouse::Accepts(int kind) const {
    return IsGroundSoldier(kind);
}

engine::Routine LocationHouse::SpawnRoutine() {
    engine::Transform* doorTransform = door ? &door->transform() : nullptr;
    // Without a marker the door's present height counts as closed. A door closed at y 2 rises to
    // 3.4, and the closing move returns to this same height.
    const float closedY =
        doorTransform ? PointOf(doorClosePosition, doorTransform->Position()).y : 0;
    if (doorTransform) {
        engine::Tweens()
            .MoveY(*doorTransform, closedY + kDoorRise, kDoorSeconds)
            ->SetEase(engine::Ease::Linear)
            .SetTarget(*this);
        co_await engine::Wait(kDoorSeconds);
    }
    const std::deque<int> queue = spawnUnits;
    for (const int kind : queue) {
        const Vec2 at = SpawnPosition();
        if (BaseEnemy* enemy = Release(kind, at, /*fadeIn=*/true)) {
            PrepareWalker(*enemy);
            SetPieceUnits::WalkOut(*enemy,
                                   {at.x + engine::Random::Range(-kSpreadX, kSpreadX), at.y});
        }
        co_await engine::Wait(delaySpawn);
    }
    if (doorTransform) {
        engine::Tweens()
            .MoveY(*doorTransform, closedY, kDoorSeconds)
            ->SetEase(engine::Ease::Linear)
            .SetTarget(*this);
        co_await engine::Wait(kDoorSeconds);
    }
    Finish();
}

// ---- Elevator

bool LocationElevator::Accepts(int kind) const {
    return IsGroundSoldier(kind);
}

void LocationElevator::Stop() {
    for (const engine::Ref<BaseEnemy>& ref : units)
        if (BaseEnemy* enemy = ref.Get()) enemy->transform().SetParent(nullptr, true);
    units.clear();
    BaseSpawnLocation::Stop();
}

engine::Routine LocationElevator::SpawnRoutine() {
    engine::GameObject* lift = platform.Get();
    if (!lift) {
        // Nothing to ride: the queue comes in at the spawn point as on the ground.
        for (const int kind : std::deque<int>(spawnUnits))
            if (BaseEnemy* enemy = Release(kind, SpawnPosition())) PrepareWalker(*enemy);
        Finish();
        co_return;
    }
    engine::Transform& liftTransform = lift->transform();
    // Both heights are read before the ride. A missing marker stands for the platform's present
    // height, so that leg does not move, though its wait still passes.
    const float topY = PointOf(startPosition, liftTransform.Position()).y;
    const float bottomY = PointOf(endPosition, liftTransform.Position()).y;
    units.clear();
    for (const int kind : std::deque<int>(spawnUnits)) {
        const Vec2 on =
            liftTransform.Position() +
            Vec2{engine::Random::Range(-kSpreadOnPlatform, kSpreadOnPlatform), kStandAbovePlatform};
        BaseEnemy* enemy = Release(kind, on);
        if (!enemy) continue;
        PrepareWalker(*enemy);
        // A rider is taken out of physics, so that it moves with the platform as its child instead
        // of falling or being pushed off; with its sensors off and immortal it takes no part in
        // the fight until it steps off.
        if (engine::Rigidbody2D* body = enemy->Rigid()) body->SetSimulated(false);
        enemy->ActiveSensor(false);
        enemy->isImmortal = true;
        enemy->transform().SetParent(&liftTransform, true);
        units.emplace_back(*enemy);
    }
    engine::Tweens().MoveY(liftTransform, bottomY, kLowerSeconds)->SetTarget(*this);
    co_await engine::Wait(kLowerSeconds);
    for (const engine::Ref<BaseEnemy>& ref : units) {
        BaseEnemy* enemy = ref.Get();
        // A rider may have been destroyed on the way down. A dead one is detached like the rest
        // but not made active again.
        if (!enemy) continue;
        enemy->transform().SetParent(nullptr, true);
        if (enemy->isDead) continue;
        enemy->isImmortal = false;
        if (engine::Rigidbody2D* body = enemy->Rigid()) body->SetSimulated(true);
        enemy->ActiveSensor(true);
    }
    // Emptied before the platform rises, so a Stop during the way back has no riders to detach.
    units.clear();
    co_await engine::Wait(kPauseSeconds);
    engine::Tweens().MoveY(liftTransform, topY, kRaiseSeconds)->SetTarget(*this);
    co_await engine::Wait(kRaiseSeconds);
    Finish();
}

// ---- Helicopter

bool LocationHelicopter::Accepts(int kind) const {
    return kind == EnemyId::Helicopter;
}

engine::Routine LocationHelicopter::SpawnRoutine() {
    const std::deque<int> queue = spawnUnits;
    for (size_t i = 0; i < queue.size(); ++i) {
        if (BaseEnemy* helicopter = Release(queue[i], SpawnPosition()))
            helicopter->SetTarget(UnitRegistry::TryPlayer());
        // Waits only between units: three helicopters 3 s apart come in at 0, 3 and 6 s, and the
        // location is free at 6 s.
        if (i + 1 < queue.size()) co_await engine::Wait(delay);
    }
    Finish();
}

// ---- Bombardier

bool LocationBombardier::Accepts(int kind) const {
    return kind == EnemyId::Bomber;
}

engine::Routine LocationBombardier::SpawnRoutine() {
    const std::deque<int> queue = spawnUnits;
    for (size_t i = 0; i < queue.size(); ++i) {
        // The cast gives null both when Release failed and when the template is not an
        // EnemyBomber, so neither gets a direction.
        if (auto* bomber = dynamic_cast<EnemyBomber*>(Release(queue[i], SpawnPosition())))
            bomber->SetFromLeft(isFromLeft);
        if (i + 1 < queue.size()) co_await engine::Wait(delay);
    }
    Finish();
}

// ---- Parachutist

bool LocationParachutist::Accepts(int kind) const {
    return kind == EnemyId::Parachutist;
}

engine::Routine LocationParachutist::SpawnRoutine() {
    const Vec2 at = SpawnPosition();
    // With neither marker set, both ends fall on the spawn point and all of them drop at the same
    // x.
    const float left = PointOf(mostLeftPoint, at).x;
    const float right = PointOf(mostRightPoint, at).x;
    for (const int kind : std::deque<int>(spawnUnits))
        if (BaseEnemy* enemy = Release(kind, {engine::Random::Range(left, right), at.y}))
            PrepareWalker(*enemy);
    Finish();
    // Nothing here waits, so this statement is what makes the function a coroutine.
    co_return;
}
