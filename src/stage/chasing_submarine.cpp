/*
 * Eases the object along x toward a point `offset` short of the player, leaving its height alone.
 * The boat events and trigger contacts change `offset` and nothing else, so Update turns each
 * change into a glide.
 */
#include "stage/chasing_submarine.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "units/unit_registry.h"

void ChasingSubmarine::Awake() {
    framework::RegisterListener<framework::EventID::BoatTriggerObstacle>(*this,
                                                                         [this] { offset -= 1; });
    framework::RegisterListener<framework::EventID::BoatStop>(*this,
                                                              [this] { offset = defaultOffset; });
}

void ChasingSubmarine::Update() {
    const BaseUnit* player = UnitRegistry::TryPlayer();
    if (!player) return;
    const engine::Vec2 at = transform().Position();
    const engine::Vec2 to{player->transform().Position().x - offset, at.y};
    // A share of the remaining gap is covered each frame: at 60 frames a second 1.5 / 60 = 0.025
    // of it, so the pull is strong from afar and fades close by.
    transform().SetPosition(engine::Vec2::Lerp(at, to, kFollowFactor * engine::Time::deltaTime()));
}

void ChasingSubmarine::OnTriggerEnter2D(engine::Collider2D&) {
    offset = defaultOffset;
}
