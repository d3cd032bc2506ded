#pragma once

#include <cstdint>
#include <map>

#include "data/player/player_record.h"

struct PlayerGunData {
    int32_t id = 0;
    int32_t level = 0;
    int32_t ammo = 0;    // bullets held
    bool isNew = false;  // shows the shop's "new" marker

    bool operator==(const PlayerGunData&) const = default;
};
ENGINE_JSON_RECORD(PlayerGunData, id, level, ammo, isNew)

struct PlayerGrenadeData {
    int32_t id = 0;
    int32_t level = 0;
    int32_t quantity = 0;
    bool isNew = false;

    bool operator==(const PlayerGrenadeData&) const = default;
};
ENGINE_JSON_RECORD(PlayerGrenadeData, id, level, quantity, isNew)

struct PlayerMeleeWeaponData {
    int32_t id = 0;
    int32_t level = 0;
    bool isNew = false;

    bool operator==(const PlayerMeleeWeaponData&) const = default;
};
ENGINE_JSON_RECORD(PlayerMeleeWeaponData, id, level, isNew)

// What the weapon records share: entries by weapon id with a level and a "new" flag. Operations
// on a weapon the player does not own do nothing.
template <class Derived, ProfileKey Key, class Entry>
class WeaponRecord : public ContainerRecord<Derived, Key, std::map<int32_t, Entry>> {
  public:
    bool IsOwned(int32_t id) const { return this->Find(id) != nullptr; }

  protected:
    // The level, or 1 when not owned.
    int32_t LevelOf(int32_t id) const {
        const Entry* entry = this->Find(id);
        return entry ? entry->level : 1;
    }
    void RaiseLevel(int32_t id) {
        Entry* entry = this->Find(id);
        if (!entry) return;
        entry->level = SaturatingAdd(entry->level, 1);
        this->Save();
    }
    void MarkNew(int32_t id, bool flag) {
        Entry* entry = this->Find(id);
        if (!entry) return;
        entry->isNew = flag;
        this->Save();
    }
};

// The guns owned: "player_gun_data", gun id -> gun.
class _PlayerGunData
    : public WeaponRecord<_PlayerGunData, &UserProfile::playerGunData, PlayerGunData> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_gun_data";

    // Unknown to the gun table: nothing. New: added at level 1, marked new, with a full load of
    // ammunition for a special gun (0 for a normal one). Owned with a gem value: that many gems
    // and "sfx_purchase_success". Owned without: level + 2 up to the maximum. Saves.
    void ReceiveNewGun(int32_t id);
    int32_t GetGunLevel(int32_t id) const { return LevelOf(id); }
    // Bullets held, or 0.
    int32_t GetGunAmmo(int32_t id) const;
    void SetGunAmmo(int32_t id, int32_t n);
    void IncreaseGunLevel(int32_t id) { RaiseLevel(id); }
    void SetNew(int32_t id, bool flag) { MarkNew(id, flag); }
    // Owned guns by the gun table's isSpecialGun flag; guns missing from the table count in
    // neither.
    int32_t GetNumberOfNormalGun() const;
    int32_t GetNumberOfSpecialGun() const;

  private:
    int32_t CountOwned(bool special) const;
};

// The grenades owned: "player_grenades_data", grenade id -> grenade.
class _PlayerGrenadeData
    : public WeaponRecord<_PlayerGrenadeData, &UserProfile::playerGrenadeData, PlayerGrenadeData> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_grenades_data";

    int32_t GetGrenadeLevel(int32_t id) const { return LevelOf(id); }
    // Grenades held, or 0.
    int32_t GetQuantityHave(int32_t id) const;
    // New and in the grenade table: added at level 1 with n, marked new. Owned: n more. Saves in
    // every case.
    void Receive(int32_t id, int32_t n);
    // Owned: n fewer, stopping at 0. Saves in every case.
    void Consume(int32_t id, int32_t n);
    // Owned: removed, saved.
    void RemoveGrenade(int32_t id);
    void IncreaseGrenadeLevel(int32_t id) { RaiseLevel(id); }
    void SetNew(int32_t id, bool flag) { MarkNew(id, flag); }
};

// The melee weapons owned: "player_melee_weapon_data", weapon id -> weapon.
class _PlayerMeleeWeaponData
    : public WeaponRecord<_PlayerMeleeWeaponData, &UserProfile::playerMeleeWeaponData,
                          PlayerMeleeWeaponData> {
  public:
    static constexpr const char* kTemplatePath =
        "JSON/New Player Data/new_player_melee_weapon_data";

    // Unknown to the melee table: nothing. New: added at level 1, marked new. Owned: level + 2
    // up to the maximum. Saves.
    void ReceiveNewMeleeWeapon(int32_t id);
    int32_t GetMeleeWeaponLevel(int32_t id) const { return LevelOf(id); }
    void IncreaseMeleeWeaponLevel(int32_t id) { RaiseLevel(id); }
    void SetNew(int32_t id, bool flag) { MarkNew(id, flag); }
};

// level + 2, kept within 1 … the length of the weapon's upgrade price list (its maximum level).
int32_t RaiseLevelByTwo(int32_t level, size_t maxLevel);
