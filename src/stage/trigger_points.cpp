/*
 * Small stage triggers that react to the hero or to a first contact and then disarm themselves.
 * Three do their work within the call, ending by disabling their colliders or their object. The
 * door sensor instead spreads it over frames: Awake fixes the destination, the hero's entry raises
 * isOpeningDoor, and Update moves the door until it arrives.
 */
#include "stage/trigger_points.h"

#include "enemies/base_enemy.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "stage/camera_follow.h"
#include "stage/stage_services.h"
#include "stage/stage_spawning.h"
#include "units/unit_registry.h"

void TriggerPointSpawnWaveEnemy::OnHeroEnter() {
    const engine::Vec2 center =
        spawnPointCenter ? spawnPointCenter->transform().Position() : transform().Position();
    // With no templates there is nothing to pick from, so the wave is skipped, yet the sensor is
    // still spent.
    if (!enemyTemplates.empty())
        for (int i = 0; i < totalEnemies; ++i) {
            const int id = engine::Random::Pick(enemyTemplates);
            // The campaign sets one level for the stage; elsewhere each enemy rolls its own, 1, 2
            // or 3 with the default bounds.
            const int level = StageSpawning::IsCampaign()
                                  ? StageSpawning::StageEnemyLevel()
                                  : engine::Random::RangeInclusive(minLevel, maxLevel);
            // Only x is scattered: a centre at x 40 gives enemies between 35 and 45, all at the
            // centre's height.
            const engine::Vec2 at{center.x + engine::Random::Range(-kSpread, kSpread), center.y};
            if (BaseEnemy* enemy = StageSpawning::SpawnEnemy(id, level, at))
                enemy->SetTarget(UnitRegistry::TryPlayer());
        }
    SetSensorEnabled(false);
}

void TriggerPointActiveAutoSpawn::OnHeroEnter() {
    if (StageSpawnHost* host = StageSpawnHost::Get())
        host->SetIsAllowSpawnSideEnemy(isActiveAutoSpawn);
    gameObject().SetActive(false);
}

void TriggerLockType2::OnTriggerEnter2D(engine::Collider2D& other) {
    if (used_) return;
    used_ = true;
    if (HeroTrigger::IsHero(other)) {
        for (auto& object : objShow)
            if (object) object->SetActive(true);
        for (auto& object : objHide)
            if (object) object->SetActive(false);
        if (cameraMarginPoint)
            CameraFollow::Instance()->SetMarginLeft(cameraMarginPoint->transform().Position().x);
    }
    // Every collider on the object goes off, whichever shape made the contact.
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>())
        collider->SetEnabled(false);
}

void LabAutoDoorSensor::Awake() {
    engine::Transform* door = transform().Parent();
    // Fixed once from the closed position; taken from the moving door it would climb out of reach.
    doorDestination_ = (door ? door->Position() : transform().Position()) + engine::Vec2{0, kRise};
    for (auto& object : objectShowWhenOpen)
        if (object) object->SetActive(false);
}

void LabAutoDoorSensor::OnHeroEnter() {
    isOpeningDoor = true;
    SetSensorEnabled(false);
    if (auto* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(framework::StaticValue::SOUND_SFX_DOOR_OPEN);
}

void LabAutoDoorSensor::Update() {
    engine::Transform* door = transform().Parent();
    if (!isOpeningDoor || !door) return;
    // MoveTowards does not overshoot, and scaling by the frame time keeps the speed independent of
    // frame rate: a 0.02 s frame lifts the door 0.04 units.
    const engine::Vec2 position = engine::Vec2::MoveTowards(door->Position(), doorDestination_,
                                                            kSpeed * engine::Time::deltaTime());
    door->SetPosition(position);
    // Within 0.1 of the goal the door snaps into place; clearing the flag makes the objects appear
    // once per opening.
    if (engine::Vec2::Distance(position, doorDestination_) >= 0.1f) return;
    door->SetPosition(doorDestination_);
    isOpeningDoor = false;
    for (auto& object : objectShowWhenOpen)
        if (object) object->SetActive(true);
}
