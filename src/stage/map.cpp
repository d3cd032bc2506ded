/*
 * Builds a campaign stage from its placement records and follows the fight through its zones. Init
 * loads the records, shares out the coins, places the aircraft triggers and subscribes to the
 * events that drive the rest. Those handlers share the current zone id, the counts per zone in
 * mainEnemies, and remainingMainUnit, the working count of the current zone. Deaths lower the
 * counts, entering a zone reloads the working count, and at zero OnCurrentZoneClear opens the way
 * on or finishes the stage.
 */
#include "stage/map.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_services.h"
#include "enemies/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "stage/camera_follow.h"
#include "stage/map_data.h"
#include "stage/slow_motion.h"
#include "stage/stage_services.h"
#include "stage/trigger_point_bomber.h"
#include "stage/trigger_point_helicopter.h"
#include "stage/zone.h"
#include "units/unit_registry.h"

Map::Map() : mapData_(std::make_unique<MapData>()) {}
Map::~Map() = default;

int Map::MapNumber() const {
    return static_cast<int>(MapUtils::GetMapType(stageNameId));
}

void Map::Init() {
    if (initialised_) return;
    initialised_ = true;
    SetDefaultMapMargin();
    LoadMapData();
    SetCoinDrop();
    CreateTriggerPoints();
    currentZoneId_ = 1;
    // Needs the counts from LoadMapData, and must come before LockCurrentZone, which locks or
    // opens the zone by remainingMainUnit.
    CalculateMainUnits();
    LockCurrentZone();
    for (const auto& zone : mainZones)
        if (zone && zone->isFinalZone) zone->SetWallEndActive(true);
    framework::RegisterListener<framework::EventID::UnitDie>(
        *this, [this](const UnitDieData& d) { OnUnitDie(d); });
    framework::RegisterListener<framework::EventID::EnterZone>(
        *this, [this](const int& zoneId) { OnEnterZone(zoneId); });
}

// A margin without a marker object leaves the camera's bound on that side as it was.
void Map::SetDefaultMapMargin() const {
    CameraFollow* camera = CameraFollow::Instance();
    if (marginLeft) camera->SetMarginLeft(marginLeft->transform().Position().x);
    if (marginRight) camera->SetMarginRight(marginRight->transform().Position().x);
    if (marginTop) camera->SetMarginTop(marginTop->transform().Position().y);
    if (marginBottom) camera->SetMarginBottom(marginBottom->transform().Position().y);
}

void Map::LoadMapData() {
    // A fresh copy per play: the coin assignment writes into it, never into the cache.
    const auto cached = MapUtils::GetMapData<MapData>(stageNameId);
    *mapData_ = cached ? *cached : MapData{};
    mainEnemies.clear();
    // Counts main units by zone as it goes: three main records of zone 2 leave mainEnemies[2] at
    // 3, and a zone without main units gets no entry.
    for (const EnemySpawnData& record : mapData_->enemyData) {
        if (record.isMainUnit) ++mainEnemies[record.zoneId];
        // Every placed kind is a template of the stage, listed or not.
        const bool listed =
            std::any_of(enemyTemplates.begin(), enemyTemplates.end(),
                        [&](const EnemyTemplateRef& t) { return t.id == record.id; });
        if (!listed) enemyTemplates.push_back({record.id, EnemyTemplatePath(record.id)});
    }
}

void Map::SetCoinDrop() {
    const Difficulty difficulty = GameData::currentStage.difficulty;
    int coinDrop = 0;
    coinCompleteStage_ = 0;
    // Without campaign data both amounts stay 0, yet the chosen carriers still get a coin each,
    // because AssignCoins never pays a carrier less than 1.
    if (GameData::staticCampaignStageData) {
        coinCompleteStage_ =
            GameData::staticCampaignStageData->GetCoinCompleteStage(stageNameId, difficulty);
        coinDrop = GameData::staticCampaignStageData->GetCoinDrop(stageNameId, difficulty);
    }
    AssignCoins(mapData_->enemyData, coinDrop);
}

// Example: 10 records and 70 coins give k = 7 and per = 10. Three main units take 10 each, k drops
// to 4, and four random others take 10 each. With eight main units k ends at -1: all eight are
// paid, nobody else is, and the total comes to 80, so coinDrop is a target and not a cap.
void Map::AssignCoins(std::vector<EnemySpawnData>& records, int coinDrop) {
    int k = engine::mathf::RoundToInt(kCoinCarrierShare * static_cast<double>(records.size()));
    int per = k == 0 ? 0 : engine::mathf::RoundToInt(static_cast<double>(coinDrop) / k);
    const auto recordAt = [&records](int index) -> EnemySpawnData* {
        // Indexes equal positions in checked content; look the record up all the same.
        if (index >= 0 && index < static_cast<int>(records.size()) &&
            records[static_cast<size_t>(index)].index == index)
            return &records[static_cast<size_t>(index)];
        const auto it = std::find_if(records.begin(), records.end(),
                                     [index](const EnemySpawnData& r) { return r.index == index; });
        return it == records.end() ? nullptr : &*it;
    };
    std::vector<int> remaining;
    remaining.reserve(records.size());
    for (const EnemySpawnData& record : records) remaining.push_back(record.index);
    for (EnemySpawnData& record : records) {
        if (!record.isMainUnit) continue;
        record.bounty = std::max(1, per);
        --k;
        // The find cannot miss: the list starts with one entry per record, and each record removes
        // at most one.
        remaining.erase(std::find(remaining.begin(), remaining.end(), record.index));
    }
    if (k < 1) return;
    per = std::max(1, per);
    for (; k > 0 && !remaining.empty(); --k) {
        const auto pick = static_cast<size_t>(engine::Random::Below(remaining.size()));
        if (EnemySpawnData* record = recordAt(remaining[pick])) record->bounty = per;
        // Removing the drawn index keeps a record from being picked twice.
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

namespace {

// One trigger from `templatePath` per record, at its position, under a group of their own; each
// takes its record's settings.
template <class Trigger, class Record, class Setup>
void CreatePointsFrom(Map& map, const std::vector<Record>& records, const char* groupName,
                      const char* templatePath, Setup setup) {
    // No records, no empty group object in the scene.
    if (records.empty()) return;
    engine::Transform& group = map.scene().CreateObject(groupName, &map.transform()).transform();
    auto& templates = engine::Engine::Current().Templates();
    for (const Record& record : records) {
        engine::GameObject* point =
            templates.Instantiate(templatePath, map.scene(), record.position, 0, &group);
        if (auto* trigger = point ? point->GetComponent<Trigger>() : nullptr)
            setup(*trigger, record);
    }
}

}  // namespace

void Map::CreateTriggerPoints() {
    CreatePointsFrom<TriggerPointBomber>(
        *this, mapData_->bomberData, "Bomber Trigger Points",
        framework::StaticValue::PATH_TRIGGER_POINT_BOMBER,
        [](TriggerPointBomber& trigger, const BomberPointData& record) {
            trigger.levelInNormal = record.levelInNormal;
            trigger.isFromLeft = record.isFromLeft;
        });
    CreatePointsFrom<TriggerPointHelicopter>(
        *this, mapData_->helicopterData, "Helicopter Trigger Points",
        framework::StaticValue::PATH_TRIGGER_POINT_HELICOPTER,
        [](TriggerPointHelicopter& trigger, const HelicopterPointData& record) {
            trigger.levelInNormal = record.levelInNormal;
            trigger.isFinalBoss = record.isFinalBoss;
        });
}

void Map::CalculateMainUnits() {
    const auto it = mainEnemies.find(currentZoneId_);
    remainingMainUnit = it == mainEnemies.end() ? 0 : it->second;
}

Zone* Map::GetZone(int zoneId) const {
    const size_t index = GetZoneIndex(zoneId);
    return index < mainZones.size() ? mainZones[index].Get() : nullptr;
}

Zone* Map::GetCurrentZone() const {
    return GetZone(currentZoneId_);
}

size_t Map::GetZoneIndex(int zoneId) const {
    for (size_t i = 0; i < mainZones.size(); ++i)
        if (mainZones[i] && mainZones[i]->id == zoneId) return i;
    return mainZones.size();
}

void Map::LockCurrentZone() {
    Zone* zone = GetCurrentZone();
    if (!zone) return;
    if (remainingMainUnit > 0) {
        zone->Lock();
    } else {
        SetDefaultMapMargin();
        zone->SetWallEndActive(false);
    }
}

// Both counts rise together because OnUnitDie lowers both; raising one alone would clear the zone
// too early or leave it wrong on the next entry.
void Map::AddMainUnitToCurrentZone() {
    ++mainEnemies[currentZoneId_];
    ++remainingMainUnit;
}

void Map::ConfineToZone(BaseEnemy& enemy) const {
    if (const Zone* zone = GetZone(enemy.zoneId))
        enemy.walkBounds = zone->InnerSpan(kZoneEdgeInset);
}

float Map::KillPlaneY() const {
    return (marginBottom ? marginBottom->transform().Position().y : 0) - kKillPlaneDepth;
}

void Map::Update() {
    KillFallenUnits();
}

void Map::KillFallenUnits() {
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->KillUnitsBelow(KillPlaneY());
}

void Map::OnEnterZone(int zoneId) {
    // Saved before the current id is overwritten: OnCurrentZoneClear uses it to find the wall
    // behind the hero.
    previousZoneId = currentZoneId_;
    currentZoneId_ = zoneId;
    CalculateMainUnits();
    // A zone with no main units left counts as cleared on entry; the null says that no death did
    // it.
    if (remainingMainUnit <= 0) OnCurrentZoneClear(nullptr);
    passedZones.push_back(previousZoneId);
    ClearUnitPreviousZones();
}

void Map::ClearUnitPreviousZones() {
    const UnitRegistry* units = UnitRegistry::TryInstance();
    if (!units) return;
    // Gathered first and deactivated afterwards, so that a change to the registry's list cannot
    // disturb the loop over it.
    std::vector<BaseEnemy*> leftBehind;
    for (BaseUnit* unit : units->Units()) {
        auto* enemy = dynamic_cast<BaseEnemy*>(unit);
        if (!enemy) continue;
        // Zone id -1 belongs to no zone and is treated as passed, so such enemies go as soon as
        // they are off-screen at a zone change.
        const bool passed = enemy->zoneId == -1 || std::find(passedZones.begin(), passedZones.end(),
                                                             enemy->zoneId) != passedZones.end();
        if (passed && enemy->IsOutOfScreen()) leftBehind.push_back(enemy);
    }
    for (BaseEnemy* enemy : leftBehind) enemy->Deactive();
}

void Map::OnUnitDie(const UnitDieData& data) {
    if (mainZones.empty()) return;
    auto* enemy = dynamic_cast<BaseEnemy*>(data.unit.Get());
    if (!enemy || !enemy->isMainUnit) return;
    // Lowered for the enemy's own zone even when it is not the current one. If one of zone 2's
    // four main units dies while zone 1 is current, entering zone 2 loads 3.
    if (const auto it = mainEnemies.find(enemy->zoneId); it != mainEnemies.end()) --it->second;
    if (enemy->zoneId != currentZoneId_) return;
    if (--remainingMainUnit <= 0) OnCurrentZoneClear(enemy);
}

// Has three outcomes: a final zone is locked and the stage finishes; a zone with
// isLockWallEndWhenClear keeps its end wall and the camera bounds as they are; any other drops its
// end wall and sends the camera onward.
void Map::OnCurrentZoneClear(BaseUnit* lastDead) {
    remainingMainUnit = 0;
    Zone* zone = GetCurrentZone();
    if (zone) zone->ShowObjectsAppearWhenClear();
    if (!zone || !zone->isLockWallEndWhenClear) SetDefaultMapMargin();
    if (!zone) return;
    if (zone->isFinalZone) {
        // When zone 1 is itself final, previousZoneId is also 1, and without the second test the
        // wall dropped here would be its own.
        if (Zone* previous = GetZone(previousZoneId); previous && previous != zone)
            previous->SetWallEndActive(false);
        zone->Lock();
        BattleHud::With([](BattleHud& hud) { hud.ActiveIngameUI(false); });
        // Holds a Ref and not a bare pointer because slow motion may call this later, when the map
        // could be gone.
        const auto finish = [self = engine::Ref<Map>(this)] {
            if (self.Get())
                framework::PostEvent<framework::EventID::FinishStage>(kFinishStageDelay);
        };
        // Only a kill earns the slow motion; a final zone that was clear on entry posts the finish
        // at once.
        if (lastDead)
            CameraFollow::Instance()->slowMotion().Show(kFinalKillSlowMotion, finish);
        else
            finish();
        return;
    }
    if (zone->isLockWallEndWhenClear) return;
    zone->SetWallEndActive(false);
    framework::PostEvent<framework::EventID::MoveCameraToNewZone>(zone->id);
    // The arrow knows two directions, so a zone that leads up or down shows none.
    const CameraLockDirection onward = zone->wallEndLockDir;
    if (onward == CameraLockDirection::Right || onward == CameraLockDirection::Left)
        StageHud::With(
            [onward](StageHud& hud) { hud.ShowArrowGo(onward == CameraLockDirection::Right); });
}
