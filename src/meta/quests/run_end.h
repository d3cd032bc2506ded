#pragma once

#include "engine/core/component.h"
#include "meta/quests/event_subscriptions.h"

// Runs `save` when a campaign stage ends (won or lost) and when a survival run ends. Registered
// after the counters, so counts taken on those same events are in before the save.
template <class Fn>
void ListenForRunEnd(EventSubscriptions& subscriptions, engine::Component& owner, Fn save) {
    using framework::EventID;
    subscriptions.Listen<EventID::GameEnd>(owner, [save](bool) { save(); });
    subscriptions.Listen<EventID::QuitSurvivalSession>(owner, save);
    subscriptions.Listen<EventID::CompleteSurvivalSession>(owner, save);
}
