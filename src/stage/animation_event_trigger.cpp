/*
 * Listens to the clip animator on its own object and passes the landing event on to the boat,
 * doing nothing if either is absent.
 */
#include "stage/animation_event_trigger.h"

#include "engine/core/game_object.h"
#include "stage/rubber_boat.h"

void AnimationEventTrigger::Awake() {
    engine::ClipAnimator* animator = GetComponent<engine::ClipAnimator>();
    if (!animator) return;
    animator->AddEventListener(*this, [this](const engine::ClipEvent& event) {
        if (event.name == kLandingEvent) BoatTriggerWater();
    });
}

void AnimationEventTrigger::BoatTriggerWater() {
    if (RubberBoat* b = boat.Get()) b->BoatTriggerWater();
}
