#pragma once

#include <cstdint>

#include "engine/json/json.h"
#include "framework/event_payload.h"
#include "weapons/weapon_enums.h"

// One possible or spawned pick-up: carried by enemies, spawned by ItemDropController and posted
// with EventID::GetItemDrop when the hero takes it.
struct ItemDropData {
    ItemDropType type = ItemDropType::Health;
    float value = 0;     // hit points or coins
    float dropRate = 0;  // percent

    bool operator==(const ItemDropData&) const = default;
};
ENGINE_JSON_RECORD(ItemDropData, type, value, dropRate)
FRAMEWORK_EVENT_PAYLOAD(GetItemDrop, ItemDropData);  // the pick-up the hero took
