#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/game_enums.h"

// The tabs of the weapons screen.
enum class WeaponTab { None = 0, Rifle = 1, Special = 2, Grenade = 3, MeleeWeapon = 4 };

// One row of the weapons list.
struct CellViewWeaponData {
    int32_t id = 0;
    std::string weaponName;
    std::string statsPath;  // "{0}" = level
    int32_t level = 0;      // 0 when not owned
    bool isNew = false;
    bool isLock = false;  // not owned
    bool isEquipped = false;
    bool isSelected = false;
    bool isCanUpgrade = false;
    std::string weaponImage;
    bool isUpgrading = false;  // play the upgrade effect at the next refresh
};

// What a weapon costs: unlock prices by currency (0 = not sold for it), the coin price of each
// next level (element L goes from L to L + 1; the length is the last level) and whether daily
// quests give it.
struct WeaponOffer {
    int32_t coin = 0, gem = 0, medal = 0;
    std::vector<int32_t> upgradeInfo;
    bool fromDailyQuests = false;

    int32_t MaxLevel() const {
        return std::max<int32_t>(1, static_cast<int32_t>(upgradeInfo.size()));
    }
};

// One stat row: its label, the value now and at the last level (empty when not shown), the grade.
struct WeaponStatRow {
    std::string label, now, max;
    WeaponStatsGrade grade = WeaponStatsGrade::Grade_C;
};

// What the weapons screen does with one kind of weapon: guns (normal or special), grenades or
// melee weapons. The tables and records of the kind stay behind it; the screen only dispatches.
class WeaponKind {
  public:
    virtual ~WeaponKind() = default;

    // The kind's list in the table's order, marked with the selected id.
    virtual std::vector<CellViewWeaponData> Rows(int32_t selectedId) const = 0;
    virtual std::optional<WeaponOffer> Offer(int32_t id) const = 0;
    virtual bool IsOwned(int32_t id) const = 0;
    virtual int32_t Level(int32_t id) const = 0;  // 1 when not owned
    virtual void AddOwned(int32_t id) = 0;        // at level 1, saved
    virtual void RaiseLevel(int32_t id) = 0;      // saved
    virtual void ClearNew(int32_t id) = 0;        // saved
    virtual int32_t Equipped() const = 0;
    virtual void Equip(int32_t id) = 0;  // saved in the profile
    virtual std::vector<WeaponStatRow> Stats(int32_t id, int32_t level, int32_t maxLevel) const = 0;
    virtual float BattlePower(int32_t id, int32_t level) const = 0;
    virtual std::string Name(int32_t id) const = 0;
    // The toast of a short coin purse, and the analytics words of its purchases.
    virtual const char* NotEnoughCoins() const { return "Not enough coins"; }
    virtual std::optional<std::string> UnlockEvent(WayToObtain currency) const = 0;
    virtual std::string UpgradeEvent() const = 0;
    // The first id the tab shows when nothing of the kind is equipped.
    virtual int32_t Fallback() const { return Equipped(); }

    // The kind of a tab; null for None.
    static std::unique_ptr<WeaponKind> Of(WeaponTab tab);
};

// ⌊x⌉: x rounded to the nearest integer, halves to the even neighbour.
int32_t RoundHalfEven(float x);
