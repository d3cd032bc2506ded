/*
 * Adds weapons to the player's records and keeps their ammunition and quantities. A new entry is
 * made only for an id that the matching static table in GameData knows. A repeat gun turns into
 * gems or levels, a repeat melee weapon into levels, and a repeat grenade into quantity. Changes
 * stay in memory until Save writes the whole map.
 */
#include "data/player/player_weapon_data.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/game_data.h"
#include "data/player/record_feedback.h"
#include "framework/static_value.h"

int32_t RaiseLevelByTwo(int32_t level, size_t maxLevel) {
    // The floor of 1 keeps the range valid for an empty price list, and clamping before the cast
    // keeps a large size within int32. With 10 prices, level 4 gives 6 and level 9 gives 10.
    const auto top = static_cast<int32_t>(std::clamp<size_t>(maxLevel, 1, INT32_MAX));
    return std::clamp(SaturatingAdd(level, 2), 1, top);
}

void _PlayerGunData::ReceiveNewGun(int32_t id) {
    if (!GameData::staticGunData) return;
    const auto gun = GameData::staticGunData->GetData(id);
    if (!gun) return;
    if (PlayerGunData* owned = Find(id)) {
        if (const auto gems = GameData::GetGunValueGem(id)) {
            // ReceiveGem saves the resources record itself; the Save further down writes only the
            // guns. The owned gun keeps its level and ammunition on this path.
            if (GameData::playerResources) GameData::playerResources->ReceiveGem(*gems);
            RecordFeedback::PlaySound(framework::StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
        } else {
            owned->level = RaiseLevelByTwo(owned->level, gun->upgradeInfo.size());
        }
        Save();
        return;
    }
    int32_t ammo = 0;
    if (gun->isSpecialGun) {
        // Level 1 is asked for because the new entry below starts at that level.
        if (const auto stats = GameData::staticGunData->GetBaseStats(id, 1)) {
            ammo = stats->Ammo();
        } else {
            spdlog::warn("Player records: special gun {} has no level-1 stats; it starts empty",
                         id);
        }
    }
    items.insert_or_assign(id, PlayerGunData{id, 1, ammo, true});
    Save();
}

int32_t _PlayerGunData::GetGunAmmo(int32_t id) const {
    const PlayerGunData* gun = Find(id);
    return gun ? gun->ammo : 0;
}

void _PlayerGunData::SetGunAmmo(int32_t id, int32_t n) {
    PlayerGunData* gun = Find(id);
    if (!gun) return;
    gun->ammo = n;
    Save();
}

int32_t _PlayerGunData::CountOwned(bool special) const {
    if (!GameData::staticGunData) return 0;
    return static_cast<int32_t>(std::count_if(items.begin(), items.end(), [&](const auto& g) {
        // The special flag lives in the gun table, not in the player's entry, so each owned id is
        // looked up.
        const auto gun = GameData::staticGunData->GetData(g.first);
        return gun && gun->isSpecialGun == special;
    }));
}

int32_t _PlayerGunData::GetNumberOfNormalGun() const {
    return CountOwned(false);
}
int32_t _PlayerGunData::GetNumberOfSpecialGun() const {
    return CountOwned(true);
}

int32_t _PlayerGrenadeData::GetQuantityHave(int32_t id) const {
    const PlayerGrenadeData* grenade = Find(id);
    return grenade ? grenade->quantity : 0;
}

void _PlayerGrenadeData::Receive(int32_t id, int32_t n) {
    if (PlayerGrenadeData* owned = Find(id)) {
        owned->quantity = SaturatingAdd(owned->quantity, n);
    } else if (GameData::staticGrenadeData && GameData::staticGrenadeData->Contains(id)) {
        items.insert_or_assign(id, PlayerGrenadeData{id, 1, n, true});
    }
    Save();
}

void _PlayerGrenadeData::Consume(int32_t id, int32_t n) {
    if (PlayerGrenadeData* owned = Find(id)) owned->quantity = SubtractToZero(owned->quantity, n);
    Save();
}

void _PlayerGrenadeData::RemoveGrenade(int32_t id) {
    // erase returns the number of entries removed, so an absent id causes no write.
    if (items.erase(id) > 0) Save();
}

void _PlayerMeleeWeaponData::ReceiveNewMeleeWeapon(int32_t id) {
    if (!GameData::staticMeleeWeaponData) return;
    const auto weapon = GameData::staticMeleeWeaponData->GetData(id);
    if (!weapon) return;
    if (PlayerMeleeWeaponData* owned = Find(id)) {
        owned->level = RaiseLevelByTwo(owned->level, weapon->upgradeInfo.size());
    } else {
        items.insert_or_assign(id, PlayerMeleeWeaponData{id, 1, true});
    }
    Save();
}
