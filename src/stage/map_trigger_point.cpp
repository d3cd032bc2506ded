/*
 * Turns the hero's arrival into one map action and then switches the trigger object off, which
 * makes it one-use. Start prepares what the action needs: the Zone on the parent object, or the
 * pack number in the object's own name. Entering a zone is posted as an event, which Map listens
 * for; locking calls the scene's Map directly, and an enemy pack is requested from the
 * StageSpawnHost.
 */
#include "stage/map_trigger_point.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "engine/core/game_object.h"
#include "framework/event_dispatcher.h"
#include "stage/map.h"
#include "stage/stage_services.h"
#include "stage/zone.h"

void MapTriggerPoint::Start() {
    if (triggerType == MapTriggerPointType::EnterZone) {
        if (engine::Transform* parent = transform().Parent())
            mainZone_ = engine::Ref<Zone>(parent->gameObject().GetComponent<Zone>());
    } else if (triggerType == MapTriggerPointType::LoadNextEnemyPack) {
        const std::string& name = gameObject().Name();
        int packId = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), packId);
        // The whole name must be a number: "12" gives pack 12, while "12a" stops parsing early and
        // is refused.
        if (error == std::errc() && end == name.data() + name.size())
            nextZoneId_ = packId;
        else
            spdlog::error(
                "stage: the enemy pack trigger \"{}\" is not named by a pack number; "
                "it does nothing",
                name);
    }
}

void MapTriggerPoint::OnHeroEnter() {
    switch (triggerType) {
        case MapTriggerPointType::EnterZone:
            if (Zone* zone = mainZone_.Get())
                framework::PostEvent<framework::EventID::EnterZone>(zone->id);
            break;
        case MapTriggerPointType::LockZone:
            if (Map* map = scene().FindObjectOfType<Map>()) map->LockCurrentZone();
            break;
        case MapTriggerPointType::LoadNextEnemyPack:
            if (nextZoneId_)
                if (StageSpawnHost* host = StageSpawnHost::Get())
                    host->CreateEnemyInZone(*nextZoneId_);
            break;
    }
    gameObject().SetActive(false);
}
