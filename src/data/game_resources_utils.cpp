/*
 * Turns numeric ids and reward types into template paths or sprites. Template lookups join a
 * folder, a prefix and the id, and hand the path out while the engine has it registered. Image
 * getters choose a kind and a folder, and Cached then searches that kind's map, goes to the art
 * library on a miss and stores what it loaded. The maps are shared state that lasts until
 * ClearCaches empties them.
 */
#include "data/game_resources_utils.h"

#include <spdlog/spdlog.h>

#include <array>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/art_library.h"

namespace {

// The values index the caches array, so they must run from zero without gaps and Count must stay
// last, where it gives the array its size. A kind added before Count gets its own map.
enum class ImageKind {
    Gun,
    Grenade,
    MeleeWeapon,
    Enemy,
    Reward,
    Rank,
    TournamentRank,
    SkillLock,
    SkillUnlock,
    Count
};

using Cache = std::map<std::string, engine::SpritePtr, std::less<>>;
// Separate maps keep equal keys apart: gun 3 and grenade 3 both use the key "3".
std::array<Cache, static_cast<size_t>(ImageKind::Count)> caches;

// The library is looked up on each call, so a request made before it exists gives null and a later
// one can still succeed.
engine::SpritePtr LoadImage(std::string_view path) {
    engine::ArtLibrary* art = engine::ArtLibrary::Find();
    return art ? art->Load(path) : nullptr;
}

// The cached image of a key, else the first of the paths that loads (cached under the key).
engine::SpritePtr Cached(ImageKind kind, const std::string& key,
                         std::initializer_list<std::string> paths) {
    Cache& cache = caches[static_cast<size_t>(kind)];
    // A hit ends the search before any path is tried, so the image that loaded first stays the
    // answer for its key.
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    for (const std::string& path : paths) {
        if (engine::SpritePtr image = LoadImage(path)) {
            // Stored under the key rather than the path that loaded, so after a fallback the next
            // lookup does not retry the earlier paths.
            cache.emplace(key, image);
            return image;
        }
    }
    return nullptr;
}

// The id's text is both cache key and file name: id 7 in "Sprites/Gun/" has the key "7" and the
// path "Sprites/Gun/7". The folder must end in a slash, since none is added here.
engine::SpritePtr ById(ImageKind kind, const char* folder, int id) {
    const std::string key = std::to_string(id);
    return Cached(kind, key, {folder + key});
}

// The folder and prefix are joined as given: "Gun/", "gun_" and 3 make "Gun/gun_3".
std::optional<std::string> TemplatePath(const char* folder, const char* prefix, int id) {
    std::string path = std::string(folder) + prefix + std::to_string(id);
    // The existence test comes first so that Current is not called without an engine; that case
    // ends in the same log line and empty result as an unregistered template.
    if (engine::Engine::Exists() && engine::Engine::Current().Templates().Has(path)) return path;
    spdlog::error("no template \"{}\" is registered", path);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GameResourcesUtils::GetRambo(int id) {
    return TemplatePath("Rambo/", "rambo_", id);
}
std::optional<std::string> GameResourcesUtils::GetGun(int id) {
    return TemplatePath("Gun/", "gun_", id);
}
std::optional<std::string> GameResourcesUtils::GetGrenade(int id) {
    return TemplatePath("Grenade/", "grenade_", id);
}
std::optional<std::string> GameResourcesUtils::GetMeleeWeapon(int id) {
    return TemplatePath("Melee Weapon/", "melee_weapon_", id);
}

engine::SpritePtr GameResourcesUtils::GetGunImage(int id) {
    return ById(ImageKind::Gun, "Sprites/Gun/", id);
}
engine::SpritePtr GameResourcesUtils::GetGrenadeImage(int id) {
    return ById(ImageKind::Grenade, "Sprites/Grenade/", id);
}
engine::SpritePtr GameResourcesUtils::GetMeleeWeaponImage(int id) {
    return ById(ImageKind::MeleeWeapon, "Sprites/Melee Weapon/", id);
}
engine::SpritePtr GameResourcesUtils::GetRankImage(int level) {
    return ById(ImageKind::Rank, "Sprites/Rank Icon/", level);
}
engine::SpritePtr GameResourcesUtils::GetTournamentRankImage(int rank) {
    return ById(ImageKind::TournamentRank, "Sprites/Tournament Rank Icon/", rank);
}
engine::SpritePtr GameResourcesUtils::GetSkillLockImage(int id) {
    return ById(ImageKind::SkillLock, "Sprites/Skill Lock/", id);
}
engine::SpritePtr GameResourcesUtils::GetSkillUnlockImage(int id) {
    return ById(ImageKind::SkillUnlock, "Sprites/Skill Unlock/", id);
}

// Enemy 4 with variant 2 tries "4-2" and then "4". When several variants fall back to the plain
// icon, each gets its own cache entry for it.
engine::SpritePtr GameResourcesUtils::GetEnemyImage(int id, int variant) {
    const std::string folder = "Sprites/Enemy Icon/";
    const std::string key = std::to_string(id) + "-" + std::to_string(variant);
    return Cached(ImageKind::Enemy, key, {folder + key, folder + std::to_string(id)});
}

std::optional<std::string> GameResourcesUtils::RewardIconName(RewardType type) {
    // Built on the first call and kept. A reward type needs a row here to have an icon, because a
    // type that is not found gives no name.
    static const std::map<RewardType, const char*> kNames = {
        {RewardType::Coin, "reward_coin"},
        {RewardType::Gem, "reward_gem"},
        {RewardType::Exp, "reward_exp"},
        {RewardType::Medal, "reward_medal"},
        {RewardType::TournamentTicket, "reward_tournament_ticket"},
        {RewardType::BoosterHp, "reward_booster_hp"},
        {RewardType::BoosterDamage, "reward_booster_damage"},
        {RewardType::BoosterCoinMagnet, "reward_booster_coin_magnet"},
        {RewardType::BoosterSpeed, "reward_booster_speed"},
        {RewardType::BoosterCritical, "reward_booster_critical"},
        {RewardType::GunM4, "reward_gun_m4"},
        {RewardType::GunSpread, "reward_gun_spread"},
        {RewardType::GunScarH, "reward_gun_scar_H"},
        {RewardType::GunBullpup, "reward_gun_bullpup"},
        {RewardType::GunKamePower, "reward_gun_kame_power"},
        {RewardType::GunSniperRifle, "reward_gun_sniper_rifle"},
        {RewardType::GunTeslaMini, "reward_gun_tesla_mini"},
        {RewardType::GunLaser, "reward_gun_laser"},
        {RewardType::GunFlame, "reward_gun_flame"},
        {RewardType::GrenadeF1, "reward_grenade_f1"},
        {RewardType::GrenadeTet, "reward_grenade_tet"},
        {RewardType::MeleeWeaponPan, "reward_melee_weapon_pan"},
        {RewardType::MeleeWeaponGuitar, "reward_melee_weapon_guitar"},
    };
    const auto it = kNames.find(type);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

// A type without a name returns before the cache or the library is touched. The key is the type's
// number, while the path uses its name.
engine::SpritePtr GameResourcesUtils::GetRewardImage(RewardType type) {
    const auto name = RewardIconName(type);
    if (!name) return nullptr;
    return Cached(ImageKind::Reward, std::to_string(static_cast<int>(type)),
                  {kRewardIconFolder + *name});
}

// Empties the maps but keeps the array, so the kind indexes stay valid and the next lookup loads
// again.
void GameResourcesUtils::ClearCaches() {
    for (Cache& cache : caches) cache.clear();
}
