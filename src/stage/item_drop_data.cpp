/*
 * Maps drop types to gun ids by offset, so both sets must keep the same order from Spread on.
 */
#include "stage/item_drop_data.h"

#include "data/gun_ids.h"

bool IsGunDrop(ItemDropType type) {
    return type >= ItemDropType::GunSpread && type <= ItemDropType::GunFlame;
}

int32_t GunIdOfDrop(ItemDropType type) {
    return GunId::Spread +
           (static_cast<int32_t>(type) - static_cast<int32_t>(ItemDropType::GunSpread));
}
