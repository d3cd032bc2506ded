#pragma once

#include <optional>
#include <string>

#include "data/game_enums.h"
#include "engine/render/sprite.h"

// Lookups of the game's resources by path. Images are cached for the life of the process, one
// cache per kind, under the key of the lookup; a failed load is not cached, so it is tried again
// next time. Object lookups name a template ("Gun/gun_3") and give its path while one is
// registered, else none (with a log line).
class GameResourcesUtils {
  public:
    static std::optional<std::string> GetRambo(int id);
    static std::optional<std::string> GetGun(int id);
    static std::optional<std::string> GetGrenade(int id);
    static std::optional<std::string> GetMeleeWeapon(int id);

    static engine::SpritePtr GetGunImage(int id);
    static engine::SpritePtr GetGrenadeImage(int id);
    static engine::SpritePtr GetMeleeWeaponImage(int id);
    // "Sprites/Enemy Icon/{id}-{variant}", else "Sprites/Enemy Icon/{id}"; cached as
    // "{id}-{variant}".
    static engine::SpritePtr GetEnemyImage(int id, int variant);
    // None for Stamina and any type without an icon.
    static engine::SpritePtr GetRewardImage(RewardType type);
    static engine::SpritePtr GetRankImage(int level);
    static engine::SpritePtr GetTournamentRankImage(int rank);
    static engine::SpritePtr GetSkillLockImage(int id);
    static engine::SpritePtr GetSkillUnlockImage(int id);

    // The icon name of a reward type, or none; the picture is kRewardIconFolder + the name.
    static constexpr const char* kRewardIconFolder = "Sprites/Reward Icon/";
    static std::optional<std::string> RewardIconName(RewardType type);
    // Forgets every cached image (tests, and a resource root change).
    static void ClearCaches();
};
