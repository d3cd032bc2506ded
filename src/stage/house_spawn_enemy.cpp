/*
 * Runs a house that releases a fixed number of enemies and notices when they are all dead. The
 * sensor calls Open, which sets the camera's top margin, raises the door if there is one and then
 * starts the SpawnUnits routine. Spawn records each enemy in `activeUnits_`, and OnUnitDie uses
 * that list to count down `remainingUnits`. At zero the camera margin goes back to the map's, and
 * a final house also ends the stage.
 */
#include "stage/house_spawn_enemy.h"

#include "enemies/base_enemy.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "stage/camera_follow.h"
#include "stage/map.h"
#include "stage/set_piece_units.h"
#include "stage/slow_motion.h"
#include "stage/stage_spawning.h"

void HouseSpawnEnemy::Start() {
    framework::RegisterListener<framework::EventID::UnitDie>(
        *this, [this](const UnitDieData& d) { OnUnitDie(d); });
    // In a campaign the computed bounty replaces whatever was set on the house.
    if (StageSpawning::IsCampaign()) bountyPerUnit = StageSpawning::BountyPerUnit(totalUnits);
}

void HouseSpawnEnemy::Open() {
    if (lockPointTop)
        CameraFollow::Instance()->SetMarginTop(lockPointTop->transform().Position().y);
    // Holds a Ref because the door takes time to rise, and the house may be gone or inactive by
    // the time this runs.
    const auto begin = [self = engine::Ref<HouseSpawnEnemy>(this)] {
        HouseSpawnEnemy* house = self.Get();
        if (!house || !house->gameObject().ActiveInHierarchy()) return;
        house->isActive = true;
        house->StartRoutine(house->SpawnUnits());
    };
    if (!door) return begin();
    engine::Transform& doorTransform = door->transform();
    engine::Tweens()
        .MoveY(doorTransform, doorTransform.Position().y + kDoorRise, kDoorRiseTime)
        ->SetEase(engine::Ease::Linear)
        .OnComplete(begin);
}

engine::Routine HouseSpawnEnemy::SpawnUnits() {
    // Counts deaths still to come, not enemies alive: with a total of 3, killing the first two
    // before the third appears leaves 1, so the house is not finished early.
    remainingUnits = totalUnits;
    const int level = StageSpawning::IsCampaign() ? StageSpawning::StageEnemyLevel() : levelUnit;
    for (int i = 0; i < totalUnits; ++i) {
        Spawn(level);
        co_await engine::Wait(timeDelaySpawn);
    }
}

void HouseSpawnEnemy::Spawn(int level) {
    if (enemyTemplates.empty() || !spawnPoint) return;
    const engine::Vec2 from = spawnPoint->transform().Position();
    BaseEnemy* enemy = StageSpawning::SpawnEnemy(engine::Random::Pick(enemyTemplates), level, from,
                                                 /*fadeIn=*/true);
    if (!enemy) return;
    enemy->zoneId = -1;
    enemy->canMove = false;
    enemy->bounty = bountyPerUnit;
    // A missing marker falls back to the spawn point's x; with both missing the range shrinks to
    // that single x.
    const float left = mostLeftPoint ? mostLeftPoint->transform().Position().x : from.x;
    const float right = mostRightPoint ? mostRightPoint->transform().Position().x : from.x;
    SetPieceUnits::WalkOut(*enemy, {engine::Random::Range(left, right), from.y});
    activeUnits_.emplace_back(enemy);
}

void HouseSpawnEnemy::OnUnitDie(const UnitDieData& data) {
    // The event is also posted for units from elsewhere, so a death that is not on this house's
    // list must not touch the count.
    if (!StageSpawning::ForgetDeadUnit(activeUnits_, data)) return;
    if (--remainingUnits > 0) return;
    if (Map* map = scene().FindObjectOfType<Map>(); map && map->marginTop)
        CameraFollow::Instance()->SetMarginTop(map->marginTop->transform().Position().y);
    isActive = false;
    if (!isFinalHouse) return;
    CameraFollow::Instance()->slowMotion().Show(
        kFinalSlowMotion, [self = engine::Ref<HouseSpawnEnemy>(this)] {
            // The stage is finished from the slow motion's callback, and only if the house still
            // exists then.
            if (self.Get())
                framework::PostEvent<framework::EventID::FinishStage>(Map::kFinishStageDelay);
        });
}

void HouseSpawnEnemySensor::OnHeroEnter() {
    engine::Transform* parent = transform().Parent();
    if (auto* house = parent ? parent->gameObject().GetComponent<HouseSpawnEnemy>() : nullptr)
        house->Open();
    // The sensor goes inactive even when its parent has no house to open.
    gameObject().SetActive(false);
}
