#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/json.h"
#include "engine/util/enum_names.h"

// What a pick-up is; the gun types are the special guns 100-108 in order.
enum class ItemDropType : int32_t {
    Health = 0,
    Ammo = 1,
    Coin = 2,
    GunSpread = 3,
    GunRocketChaser = 4,
    GunFamas = 5,
    GunLaser = 6,
    GunSplit = 7,
    GunFireBall = 8,
    GunTesla = 9,
    GunKamePower = 10,
    GunFlame = 11,
};
ENGINE_ENUM_NAMES(ItemDropType, Health, Ammo, Coin, GunSpread, GunRocketChaser, GunFamas, GunLaser,
                  GunSplit, GunFireBall, GunTesla, GunKamePower, GunFlame);

// One possible or spawned pick-up: carried by enemies, spawned by ItemDropController and posted
// with EventID::GetItemDrop when the hero takes it.
struct ItemDropData {
    ItemDropType type = ItemDropType::Health;
    float value = 0;     // hit points or coins
    float dropRate = 0;  // percent

    bool operator==(const ItemDropData&) const = default;
};
ENGINE_JSON_RECORD(ItemDropData, type, value, dropRate)

using ItemDropList = std::vector<ItemDropData>;

// The gun pick-up types and the special gun each one gives (id 100 for GunSpread ... 108).
bool IsGunDrop(ItemDropType type);
int32_t GunIdOfDrop(ItemDropType type);
