#pragma once

#include <cstdint>
#include <map>

#include "data/player/player_record.h"

struct PlayerRamboData {
    int32_t id = 0;
    int32_t level = 0;

    bool operator==(const PlayerRamboData&) const = default;
};
ENGINE_JSON_RECORD(PlayerRamboData, id, level)

// The characters owned: "player_rambo_data", character id -> character.
class _PlayerRamboData : public ContainerRecord<_PlayerRamboData, &UserProfile::playerRamboData,
                                                std::map<int32_t, PlayerRamboData>> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_rambo_data";

    // The level, or 1 for a character not owned.
    int32_t GetRamboLevel(int32_t id) const;
    // Owned: level + 1 (the upgrade screen stops at the maximum), save. Else nothing.
    void IncreaseRamboLevel(int32_t id);
};

// One character's skill levels: skill id -> level (0 = not learnt).
class PlayerRamboSkillData {
  public:
    std::map<int32_t, int32_t> levels;

    bool operator==(const PlayerRamboSkillData&) const = default;

    // The level, or 0 for a skill not in the map.
    int32_t GetSkillLevel(int32_t skillId) const;
    // Level + 1 (a skill missing from the map was at level 0 and enters it at 1); the whole
    // skill record is saved.
    void IncreaseLevel(int32_t skillId);
    // Every skill back to level 0 (keys kept); saves the skill record.
    void Reset();
};
void to_json(engine::Json& json, const PlayerRamboSkillData& data);
void from_json(const engine::Json& json, PlayerRamboSkillData& data);

// The skill trees: "player_rambo_skill_data", character id -> skill levels.
class _PlayerRamboSkillData
    : public ContainerRecord<_PlayerRamboSkillData, &UserProfile::playerRamboSkillData,
                             std::map<int32_t, PlayerRamboSkillData>> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_rambo_skill_data";

    // The character's skill map (valid until the record changes), or null.
    PlayerRamboSkillData* GetRamboSkillProgress(int32_t ramboId) { return Find(ramboId); }
    // Skills learnt (level above 0), each counted once whatever its level.
    int32_t GetUsedSkillPoints(int32_t ramboId) const;
    // (character level − 1) − used points, within 0 … character level − 1.
    int32_t GetUnusedSkillPoints(int32_t ramboId) const;
};
