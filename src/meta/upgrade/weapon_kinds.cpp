/*
 * Gives the weapons screen one interface over guns, grenades and melee weapons, which keep their
 * data in separate tables and records. WeaponKind::Of turns a tab into an object that reads static
 * data and ownership through GameData and the equipped id through the profile. The objects cache
 * none of this, so a call sees the state as it is at that moment. Rows builds the list from the
 * static table first and then lets Mark lay the player's state over it. Changes go the other way,
 * into the player's records or, for equipping, into the profile, which is then saved.
 */
#include "meta/upgrade/weapon_kinds.h"

#include <algorithm>
#include <cmath>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/text/format.h"

namespace {

// Id that Fallback gives on the special tab when no special gun is equipped.
constexpr int32_t kFirstSpecialGunId = 100;

bool FromDailyQuests(const std::vector<WayToObtain>& ways) {
    return std::find(ways.begin(), ways.end(), WayToObtain::DailyQuest) != ways.end();
}

// Lays the player's state over rows already built from a static table. It is a template because it
// needs just a Find by id whose entry has level and isNew, which the three record types each
// offer. Having an entry is what counts as owned: without one the row is locked, at level 0 and
// not new. The selected and equipped marks compare ids alone, so a locked row can be selected, and
// an equipped id of -1 marks no row with an ordinary id.
template <class Record>
void Mark(std::vector<CellViewWeaponData>& rows, const Record& owned, int32_t selected,
          int32_t equipped) {
    for (CellViewWeaponData& row : rows) {
        const auto* entry = owned.Find(row.id);
        row.isLock = entry == nullptr;
        row.level = entry ? entry->level : 0;
        row.isNew = entry && entry->isNew;
        row.isSelected = row.id == selected;
        row.isEquipped = row.id == equipped;
    }
}

// Expects a value already in percent and does no scaling: 25 means 25%, while 0.25 would read as a
// quarter of one percent.
std::string Percent(float v) {
    return engine::Format("{0}%", v);
}

// ---- guns -----------------------------------------------------------------------------------

class GunKind final : public WeaponKind {
  public:
    // The flag picks both the half of the shared gun table to list and the profile field to read
    // and write.
    explicit GunKind(bool special) : special_(special) {}

    std::vector<CellViewWeaponData> Rows(int32_t selected) const override {
        std::vector<CellViewWeaponData> rows;
        if (!GameData::staticGunData || !GameData::playerGuns) return rows;
        // Normal and special guns share one table, so the other tab's guns are skipped here. Rows
        // keep the table's iteration order.
        for (const auto& [id, gun] : *GameData::staticGunData)
            if (gun.isSpecialGun == special_)
                rows.push_back({.id = id,
                                .weaponName = gun.gunName,
                                .statsPath = gun.statsPath,
                                .weaponImage = "Sprites/Gun/" + std::to_string(id)});
        // Runs last because Mark fills in only rows that already exist. The check at the top
        // covers this dereference of the records.
        Mark(rows, *GameData::playerGuns, selected, Equipped());
        return rows;
    }
    std::optional<WeaponOffer> Offer(int32_t id) const override {
        const auto gun =
            GameData::staticGunData ? GameData::staticGunData->GetData(id) : std::nullopt;
        if (!gun) return std::nullopt;
        // Filled by position: coin, gem and medal price, upgrade info, then the daily quest flag.
        // Swapping two prices would still compile and charge the wrong currency.
        return WeaponOffer{gun->coinUnlock, gun->gemUnlock, gun->medalUnlock, gun->upgradeInfo,
                           FromDailyQuests(gun->otherWayObtain)};
    }
    bool IsOwned(int32_t id) const override {
        return GameData::playerGuns && GameData::playerGuns->IsOwned(id);
    }
    // Without records the answer is 1, the lowest level to show stats for, whereas Mark puts 0 on
    // a row that is not owned.
    int32_t Level(int32_t id) const override {
        return GameData::playerGuns ? GameData::playerGuns->GetGunLevel(id) : 1;
    }
    // Checks no price and takes no payment, so the caller must settle the cost first.
    void AddOwned(int32_t id) override {
        if (GameData::playerGuns) GameData::playerGuns->ReceiveNewGun(id);
    }
    void RaiseLevel(int32_t id) override {
        if (GameData::playerGuns) GameData::playerGuns->IncreaseGunLevel(id);
    }
    void ClearNew(int32_t id) override {
        if (GameData::playerGuns) GameData::playerGuns->SetNew(id, false);
    }
    int32_t Equipped() const override {
        const UserProfile* p = ProfileManager::UserProfile();
        // With no profile loaded, -1 stands for no special gun, while a normal gun falls back to
        // id 0.
        if (!p) return special_ ? -1 : 0;
        return special_ ? p->gunSpecialId.data() : p->gunNormalId.data();
    }
    // Does not check ownership. The conditional yields the profile's own field, not a copy, so Set
    // changes the profile itself.
    void Equip(int32_t id) override {
        UserProfile* p = ProfileManager::UserProfile();
        if (!p) return;
        (special_ ? p->gunSpecialId : p->gunNormalId).Set(id);
        // Must follow Set, or the save would miss the new id.
        ProfileManager::SaveAll();
    }
    // Turns "nothing equipped" into an id that can be selected. On the special tab -1 becomes 100
    // and 103 stays 103; on the normal tab the equipped id passes through unchanged.
    int32_t Fallback() const override {
        const int32_t equipped = Equipped();
        return special_ && equipped < 0 ? kFirstSpecialGunId : equipped;
    }
    // Needs the gun table loaded. Without stats for the current level the result is empty; without
    // stats for the top level only the maximum column is blank. Shown numbers are scaled but
    // grades take the raw values: damage 1.25 becomes 12.5 and shows as 12, while its grade is
    // looked up for 1.25. A critical bonus of 50 shows as 150%, graded as 50.
    std::vector<WeaponStatRow> Stats(int32_t id, int32_t level, int32_t maxLevel) const override {
        const auto& table = *GameData::staticGunData;
        const auto now = table.GetBaseStats(id, level);
        const auto last = table.GetBaseStats(id, maxLevel);
        if (!now) return {};
        // Fire rate is asked of the table by id and level instead of being read from the stats
        // entry; 0.5 shows as 50.
        const float fireRate = table.GetFireRate(id, level);
        return {
            {"DAMAGE", std::to_string(RoundHalfEven(now->Damage() * 10)),
             last ? std::to_string(RoundHalfEven(last->Damage() * 10)) : "",
             table.GetGradeDamage(now->Damage())},
            {"FIRE RATE", std::to_string(RoundHalfEven(fireRate * 100)), "",
             table.GetGradeFireRate(fireRate)},
            {"CRIT RATE", Percent(now->CriticalRate()), "",
             table.GetGradeCritRate(now->CriticalRate())},
            {"CRIT DMG", Percent(now->CriticalDamageBonus() + 100), "",
             table.GetGradeCritDamage(now->CriticalDamageBonus())},
        };
    }
    float BattlePower(int32_t id, int32_t level) const override {
        return GameData::staticGunData ? GameData::staticGunData->GetBattlePower(id, level) : 0;
    }
    std::string Name(int32_t id) const override {
        const auto gun =
            GameData::staticGunData ? GameData::staticGunData->GetData(id) : std::nullopt;
        return gun ? gun->gunName : "";
    }
    // Guns have an event name for each of the three currencies; other ways to obtain one yield no
    // event.
    std::optional<std::string> UnlockEvent(WayToObtain currency) const override {
        switch (currency) {
            case WayToObtain::Coin:
                return "N_UnlockGunByCoin";
            case WayToObtain::Gem:
                return "N_UnlockGunByGem";
            case WayToObtain::Medal:
                return "N_UnlockGunByMedal";
            default:
                return std::nullopt;
        }
    }
    std::string UpgradeEvent() const override { return "N_UpgradeGun"; }

  private:
    bool special_;
};

// ---- grenades -------------------------------------------------------------------------------

class GrenadeKind final : public WeaponKind {
  public:
    std::vector<CellViewWeaponData> Rows(int32_t selected) const override {
        std::vector<CellViewWeaponData> rows;
        if (!GameData::staticGrenadeData || !GameData::playerGrenades) return rows;
        for (const auto& [id, g] : *GameData::staticGrenadeData)
            rows.push_back({.id = id,
                            .weaponName = g.grenadeName,
                            .statsPath = g.statsPath,
                            .weaponImage = "Sprites/Grenade/" + std::to_string(id)});
        Mark(rows, *GameData::playerGrenades, selected, Equipped());
        return rows;
    }
    std::optional<WeaponOffer> Offer(int32_t id) const override {
        const auto g =
            GameData::staticGrenadeData ? GameData::staticGrenadeData->GetData(id) : std::nullopt;
        if (!g) return std::nullopt;
        // Grenades are never sold for medals.
        return WeaponOffer{g->coinUnlock, g->gemUnlock, 0, g->upgradeInfo,
                           FromDailyQuests(g->otherWayObtain)};
    }
    bool IsOwned(int32_t id) const override {
        return GameData::playerGrenades && GameData::playerGrenades->IsOwned(id);
    }
    int32_t Level(int32_t id) const override {
        return GameData::playerGrenades ? GameData::playerGrenades->GetGrenadeLevel(id) : 1;
    }
    void AddOwned(int32_t id) override {
        // Grenades are held by quantity, so unlocking one passes an amount of 1 along with the id.
        if (GameData::playerGrenades) GameData::playerGrenades->Receive(id, 1);
    }
    void RaiseLevel(int32_t id) override {
        if (GameData::playerGrenades) GameData::playerGrenades->IncreaseGrenadeLevel(id);
    }
    void ClearNew(int32_t id) override {
        if (GameData::playerGrenades) GameData::playerGrenades->SetNew(id, false);
    }
    int32_t Equipped() const override {
        const UserProfile* p = ProfileManager::UserProfile();
        // The same id the controller starts with in SelectingGrenadeId.
        return p ? p->grenadeId.data() : 500;
    }
    void Equip(int32_t id) override {
        if (UserProfile* p = ProfileManager::UserProfile()) {
            p->grenadeId.Set(id);
            ProfileManager::SaveAll();
        }
    }
    // Yields three rows where guns and melee weapons yield four, so the caller must not count on a
    // fixed number. Each row has a maximum when top-level stats exist. A radius of 2.5 shows as
    // 250.
    std::vector<WeaponStatRow> Stats(int32_t id, int32_t level, int32_t maxLevel) const override {
        const auto& table = *GameData::staticGrenadeData;
        const auto now = table.GetBaseStats(id, level);
        const auto last = table.GetBaseStats(id, maxLevel);
        if (!now) return {};
        // Shared by the current and maximum columns so both keep two decimals: 1.5 reads "1.50s".
        const auto cooldown = [](float s) { return engine::Format("{0:f2}s", s); };
        return {
            {"DAMAGE", std::to_string(RoundHalfEven(now->Damage() * 10)),
             last ? std::to_string(RoundHalfEven(last->Damage() * 10)) : "",
             table.GetGradeDamage(now->Damage())},
            {"RADIUS", std::to_string(RoundHalfEven(now->Radius() * 100)),
             last ? std::to_string(RoundHalfEven(last->Radius() * 100)) : "",
             table.GetGradeRadius(now->Radius())},
            {"COOLDOWN", cooldown(now->Cooldown()), last ? cooldown(last->Cooldown()) : "",
             table.GetGradeCooldown(now->Cooldown())},
        };
    }
    float BattlePower(int32_t id, int32_t level) const override {
        return GameData::staticGrenadeData ? GameData::staticGrenadeData->GetBattlePower(id, level)
                                           : 0;
    }
    std::string Name(int32_t id) const override {
        const auto g =
            GameData::staticGrenadeData ? GameData::staticGrenadeData->GetData(id) : std::nullopt;
        return g ? g->grenadeName : "";
    }
    // Only grenades replace this text; guns and melee weapons keep the base class's wording.
    const char* NotEnoughCoins() const override { return "not enough coins"; }
    // Unlocking a grenade has no event in any currency, though upgrading one does.
    std::optional<std::string> UnlockEvent(WayToObtain) const override { return std::nullopt; }
    std::string UpgradeEvent() const override { return "N_UpgradeGrenade"; }
};

// ---- melee weapons --------------------------------------------------------------------------

class MeleeKind final : public WeaponKind {
  public:
    std::vector<CellViewWeaponData> Rows(int32_t selected) const override {
        std::vector<CellViewWeaponData> rows;
        if (!GameData::staticMeleeWeaponData || !GameData::playerMeleeWeapons) return rows;
        for (const auto& [id, m] : *GameData::staticMeleeWeaponData)
            rows.push_back({.id = id,
                            .weaponName = m.weaponName,
                            .statsPath = m.statsPath,
                            .weaponImage = "Sprites/Melee Weapon/" + std::to_string(id)});
        Mark(rows, *GameData::playerMeleeWeapons, selected, Equipped());
        return rows;
    }
    std::optional<WeaponOffer> Offer(int32_t id) const override {
        const auto m = GameData::staticMeleeWeaponData
                           ? GameData::staticMeleeWeaponData->GetData(id)
                           : std::nullopt;
        if (!m) return std::nullopt;
        // The medal price is fixed at 0, which agrees with UnlockEvent having no medal case for
        // melee weapons.
        return WeaponOffer{m->coinUnlock, m->gemUnlock, 0, m->upgradeInfo,
                           FromDailyQuests(m->otherWayObtain)};
    }
    bool IsOwned(int32_t id) const override {
        return GameData::playerMeleeWeapons && GameData::playerMeleeWeapons->IsOwned(id);
    }
    int32_t Level(int32_t id) const override {
        return GameData::playerMeleeWeapons ? GameData::playerMeleeWeapons->GetMeleeWeaponLevel(id)
                                            : 1;
    }
    void AddOwned(int32_t id) override {
        if (GameData::playerMeleeWeapons) GameData::playerMeleeWeapons->ReceiveNewMeleeWeapon(id);
    }
    void RaiseLevel(int32_t id) override {
        if (GameData::playerMeleeWeapons)
            GameData::playerMeleeWeapons->IncreaseMeleeWeaponLevel(id);
    }
    void ClearNew(int32_t id) override {
        if (GameData::playerMeleeWeapons) GameData::playerMeleeWeapons->SetNew(id, false);
    }
    int32_t Equipped() const override {
        const UserProfile* p = ProfileManager::UserProfile();
        // Matches the controller's starting SelectingMeleeWeaponId.
        return p ? p->meleeWeaponId.data() : 600;
    }
    // Without a profile nothing is set and nothing is saved.
    void Equip(int32_t id) override {
        if (UserProfile* p = ProfileManager::UserProfile()) {
            p->meleeWeaponId.Set(id);
            ProfileManager::SaveAll();
        }
    }
    // Follows the gun layout, except that the attack rate comes from the stats entry itself: 1.5
    // shows as 150. Only damage has a maximum column.
    std::vector<WeaponStatRow> Stats(int32_t id, int32_t level, int32_t maxLevel) const override {
        const auto& table = *GameData::staticMeleeWeaponData;
        const auto now = table.GetBaseStats(id, level);
        const auto last = table.GetBaseStats(id, maxLevel);
        if (!now) return {};
        return {
            {"DAMAGE", std::to_string(RoundHalfEven(now->Damage() * 10)),
             last ? std::to_string(RoundHalfEven(last->Damage() * 10)) : "",
             table.GetGradeDamage(now->Damage())},
            {"ATK RATE", std::to_string(RoundHalfEven(now->AttackTimePerSecond() * 100)), "",
             table.GetGradeAttackSpeed(now->AttackTimePerSecond())},
            {"CRIT RATE", Percent(now->CriticalRate()), "",
             table.GetGradeCritRate(now->CriticalRate())},
            {"CRIT DMG", Percent(now->CriticalDamageBonus() + 100), "",
             table.GetGradeCritDamage(now->CriticalDamageBonus())},
        };
    }
    float BattlePower(int32_t id, int32_t level) const override {
        return GameData::staticMeleeWeaponData
                   ? GameData::staticMeleeWeaponData->GetBattlePower(id, level)
                   : 0;
    }
    std::string Name(int32_t id) const override {
        const auto m = GameData::staticMeleeWeaponData
                           ? GameData::staticMeleeWeaponData->GetData(id)
                           : std::nullopt;
        return m ? m->weaponName : "";
    }
    std::optional<std::string> UnlockEvent(WayToObtain currency) const override {
        switch (currency) {
            case WayToObtain::Coin:
                return "N_UnlockMeleeWeaponByCoin";
            case WayToObtain::Gem:
                return "N_UnlockMeleeWeaponByGem";
            // Covers medals and daily quests too: the caller gets no event name.
            default:
                return std::nullopt;
        }
    }
    std::string UpgradeEvent() const override { return "N_UpgradeMeleeWeapon"; }
};

}  // namespace

// Each call makes a new object that the caller owns. None gives a null pointer, so check the
// result before use.
std::unique_ptr<WeaponKind> WeaponKind::Of(WeaponTab tab) {
    switch (tab) {
        case WeaponTab::Rifle:
            return std::make_unique<GunKind>(false);
        case WeaponTab::Special:
            return std::make_unique<GunKind>(true);
        case WeaponTab::Grenade:
            return std::make_unique<GrenadeKind>();
        case WeaponTab::MeleeWeapon:
            return std::make_unique<MeleeKind>();
        // Listed by name with no default label, so compilers that check enum switches can point
        // out a newly added tab.
        case WeaponTab::None:
            break;
    }
    return nullptr;
}

int32_t RoundHalfEven(float x) {
    return static_cast<int32_t>(std::nearbyint(x));
}
