/*
 * Puts a boat cloned from a template into the stage and seats the hero in it, in one of two ways.
 * The racing map does it all in one Init call, while the ferry clones its boat in Start and waits
 * for the hero's contact to seat him and set off. Both go through CloneBoat, keep the result in
 * `boat_` and give up quietly when it returns null.
 */
#include "stage/custom_maps.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/static_value.h"
#include "stage/camera_follow.h"
#include "stage/map.h"
#include "stage/rubber_boat.h"
#include "units/rambo.h"
#include "units/unit_registry.h"

namespace {

RubberBoat* CloneBoat(const std::string& path, engine::Vec2 at, float rotation) {
    engine::GameObject* object = engine::Engine::Current().Instantiate(path, at, rotation);
    RubberBoat* boat = object ? object->GetComponent<RubberBoat>() : nullptr;
    if (!boat) {
        spdlog::error("stage: no boat template \"{}\"", path);
        // A template that lacks the RubberBoat component has still made an object, which would
        // otherwise stay in the scene with nobody holding it.
        if (object) object->scene().Destroy(*object);
        return nullptr;
    }
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->AddUnit(*object, *boat);
    return boat;
}

}  // namespace

void CustomMapRacingBoat::Init(Map& map) {
    const engine::GameObject* spawn = map.playerSpawnPoint.Get();
    // Without a spawn point the boat is put at the origin, unrotated.
    RubberBoat* boat =
        CloneBoat(boatTemplate, spawn ? spawn->transform().Position() : engine::Vec2{},
                  spawn ? spawn->transform().Rotation() : 0);
    if (!boat) return;
    boat_ = engine::Ref<RubberBoat>(boat);
    boat->autoMove = isBoatAutoMoveFirst;
    if (auto* hero = dynamic_cast<Rambo*>(UnitRegistry::TryPlayer())) boat->GetIn(*hero);
    if (CameraFollow* camera = CameraFollow::TryInstance()) camera->SetTarget(&boat->gameObject());
}

void CustomMapTranportBoat::Start() {
    RubberBoat* boat = CloneBoat(boatTemplate, transform().Position(), transform().Rotation());
    if (!boat) return;
    boat_ = engine::Ref<RubberBoat>(boat);
    boat->playerStopPoint = stopPoint;
    boat->autoMove = false;
}

void CustomMapTranportBoat::OnTriggerEnter2D(engine::Collider2D& other) {
    RubberBoat* boat = boat_.Get();
    // `boat_` is empty until Start has run, and stays so when the template failed.
    if (!boat ||
        !other.transform().Root().gameObject().CompareTag(framework::StaticValue::TAG_PLAYER))
        return;
    auto* hero = dynamic_cast<Rambo*>(UnitRegistry::TryPlayer());
    // Leaving here keeps the trigger active, so a hero who was on another vehicle can still board
    // on a later contact.
    if (!hero || hero->isDead || hero->isOnVehicle) return;
    // One ride per ferry: the waiting object goes inactive, while the boat is an object of its own
    // and carries on.
    gameObject().SetActive(false);
    boat->GetIn(*hero);
    boat->StartMove();
}
