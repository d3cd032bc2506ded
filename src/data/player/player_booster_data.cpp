/*
 * Counts owned boosters by type, reading a missing type as 0; both changes save the record.
 */
#include "data/player/player_booster_data.h"

int32_t _PlayerBoosterData::GetQuantityHave(BoosterType type) const {
    const int32_t* count = Find(type);
    return count ? *count : 0;
}

void _PlayerBoosterData::Receive(BoosterType type, int32_t n) {
    // A missing type enters the map at 0 before the sum.
    int32_t& count = items[type];
    count = SaturatingAdd(count, n);
    Save();
}

void _PlayerBoosterData::Consume(BoosterType type, int32_t n) {
    if (int32_t* count = Find(type)) *count = SubtractToZero(*count, n);
    Save();
}
