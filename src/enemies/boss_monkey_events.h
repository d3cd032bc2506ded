#pragma once

#include "engine/core/object.h"
#include "framework/event_payload.h"
#include "units/base_unit.h"

class BossMonkeySpikeTrap;

// The monkey's events name the boss (or the trap) they belong to, so that two monkeys in one
// survival wave, or two traps in one arena, never steer each other.
struct BossMonkeyNotice {
    engine::Ref<BaseUnit> boss;
};

// What a spike rain is to be: handed to the stage's trap when the monkey slams the ground.
struct DropSpikeData {
    engine::Ref<BaseUnit> boss;
    int numberSpikes = 0;
    float spikeDamage = 0;
    float spikeDropSpeed = 0;
    float spikeDelay = 0;
};

// A spike of a trap's rain is gone (it hit something, left the view or outlived its time).
struct SpikeGone {
    engine::Ref<BossMonkeySpikeTrap> trap;
};

FRAMEWORK_EVENT_PAYLOAD(BossMonkeyDie, BossMonkeyNotice);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeySpikeTrapStart, DropSpikeData);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeySpikeTrapEnd, BossMonkeyNotice);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeySpikeHitPlayer, BossMonkeyNotice);
FRAMEWORK_EVENT_PAYLOAD(BossMonkeySpikeDeactive, SpikeGone);
