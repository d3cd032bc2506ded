/*
 * Pays a list of rewards into the player's records. Each entry's type is looked up in four tables
 * that lead to a booster type or a weapon id; a type in none of them is handled as a currency. An
 * entry is changed in place when an owned gun turns into gems, so the caller can show what was
 * given. A record that is not set in GameData is skipped, and the loop goes on to the next entry.
 */
#include "data/player/reward_utils.h"

#include <optional>

#include "data/game_data.h"
#include "data/gun_ids.h"
#include "data/profile/profile_manager.h"
#include "framework/static_value.h"

namespace {

using namespace framework::StaticValue;

// What a reward type gives: a booster type, or the id of a gun, grenade or melee weapon.
template <class T>
struct Grant {
    RewardType type;
    T target;
};

constexpr Grant<BoosterType> kBoosters[] = {
    {RewardType::BoosterHp, BoosterType::Hp},
    {RewardType::BoosterDamage, BoosterType::Damage},
    {RewardType::BoosterCoinMagnet, BoosterType::CoinMagnet},
    {RewardType::BoosterSpeed, BoosterType::Speed},
    {RewardType::BoosterCritical, BoosterType::Critical},
};
constexpr Grant<int32_t> kGuns[] = {
    {RewardType::GunM4, GunId::M4},
    {RewardType::GunSpread, GunId::Spread},
    {RewardType::GunScarH, GunId::ScarH},
    {RewardType::GunBullpup, GunId::Bullpup},
    {RewardType::GunKamePower, GunId::KamePower},
    {RewardType::GunSniperRifle, GunId::SniperRifle},
    {RewardType::GunTeslaMini, GunId::TeslaMini},
    {RewardType::GunLaser, GunId::Laser},
    {RewardType::GunFlame, GunId::Flame},
};
constexpr Grant<int32_t> kGrenades[] = {
    {RewardType::GrenadeF1, GRENADE_ID_F1},
    {RewardType::GrenadeTet, GRENADE_ID_TET_HOLIDAY},
};
constexpr Grant<int32_t> kMeleeWeapons[] = {
    {RewardType::MeleeWeaponPan, MELEE_WEAPON_ID_PAN},
    {RewardType::MeleeWeaponGuitar, MELEE_WEAPON_ID_GUITAR},
};

// Gives the first match, or nullopt, which keeps "not in this table" distinct from any id, even 0.
template <class T, size_t N>
std::optional<T> TargetOf(const Grant<T> (&table)[N], RewardType type) {
    for (const auto& grant : table)
        if (grant.type == type) return grant.target;
    return std::nullopt;
}

void ReceiveCurrency(RewardData& reward) {
    auto& resources = GameData::playerResources;
    switch (reward.type) {
        case RewardType::Coin:
            if (resources) resources->ReceiveCoin(reward.value);
            break;
        case RewardType::Gem:
            if (resources) resources->ReceiveGem(reward.value);
            break;
        // This can lead back into RewardUtils::Receive, since a level gained pays its own rewards.
        case RewardType::Exp:
            if (GameData::playerProfile) GameData::playerProfile->ReceiveExp(reward.value);
            break;
        case RewardType::Stamina:
            if (resources) resources->ReceiveStamina(reward.value);
            break;
        case RewardType::Medal:
            if (resources) resources->ReceiveMedal(reward.value);
            break;
        case RewardType::TournamentTicket:
            if (resources) resources->ReceiveTournamentTicket(reward.value);
            break;
        // A type found in no table and no case above pays nothing.
        default:
            break;
    }
}

void ReceiveGun(RewardData& reward, int32_t id) {
    auto& guns = GameData::playerGuns;
    if (!guns) return;
    if (guns->IsOwned(id)) {
        if (const auto gems = GameData::GetGunValueGem(id)) {
            // An owned gun worth 50 gems turns the entry into Gem 50, paid here. The early return
            // matters, since ReceiveNewGun would pay the gems again.
            reward = RewardData{RewardType::Gem, *gems};
            if (GameData::playerResources) GameData::playerResources->ReceiveGem(*gems);
            return;
        }
    }
    // Reached for a new gun, or for an owned one without a gem value, which gains levels instead.
    guns->ReceiveNewGun(id);
}

}  // namespace

void RewardUtils::Receive(RewardList& rewards) {
    ProfileBatch batch;  // a list of rewards is paid whole or not at all
    // Taken by reference, so the rewrite in ReceiveGun reaches the caller's list.
    for (RewardData& reward : rewards) {
        if (const auto booster = TargetOf(kBoosters, reward.type)) {
            if (GameData::playerBoosters) GameData::playerBoosters->Receive(*booster, reward.value);
        } else if (const auto grenade = TargetOf(kGrenades, reward.type)) {
            if (GameData::playerGrenades) GameData::playerGrenades->Receive(*grenade, reward.value);
        } else if (const auto melee = TargetOf(kMeleeWeapons, reward.type)) {
            // Melee weapons and guns are given once per entry; reward.value plays no part.
            if (GameData::playerMeleeWeapons)
                GameData::playerMeleeWeapons->ReceiveNewMeleeWeapon(*melee);
        } else if (const auto gun = TargetOf(kGuns, reward.type)) {
            ReceiveGun(reward, *gun);
        } else {
            ReceiveCurrency(reward);
        }
    }
}

// Uses the same table as Receive, so both agree on which types are guns; other types give nullopt.
std::optional<int32_t> RewardUtils::GunOf(RewardType type) {
    return TargetOf(kGuns, type);
}
