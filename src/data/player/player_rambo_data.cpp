/*
 * Reads and raises character and skill levels, and works out the skill points left to spend.
 * Points come from the character's level in one record, and learnt skills in the other use them
 * up. GetUnusedSkillPoints computes the balance on each call from both.
 */
#include "data/player/player_rambo_data.h"

#include <algorithm>

#include "data/game_data.h"

int32_t _PlayerRamboData::GetRamboLevel(int32_t id) const {
    const PlayerRamboData* rambo = Find(id);
    return rambo ? rambo->level : 1;
}

void _PlayerRamboData::IncreaseRamboLevel(int32_t id) {
    PlayerRamboData* rambo = Find(id);
    if (!rambo) return;
    rambo->level = SaturatingAdd(rambo->level, 1);
    Save();
}

int32_t PlayerRamboSkillData::GetSkillLevel(int32_t skillId) const {
    const auto it = levels.find(skillId);
    return it == levels.end() ? 0 : it->second;
}

namespace {

// One character's skill levels are an entry, not a record, so a change is stored by saving the
// whole skill record in GameData.
void SaveSkillRecord() {
    if (GameData::playerRamboSkills) GameData::playerRamboSkills->Save();
}

}  // namespace

void PlayerRamboSkillData::IncreaseLevel(int32_t skillId) {
    int32_t& level = levels[skillId];  // a skill missing from the record was at level 0
    level = SaturatingAdd(level, 1);
    SaveSkillRecord();
}

void PlayerRamboSkillData::Reset() {
    for (auto& [id, level] : levels) level = 0;
    SaveSkillRecord();
}

void to_json(engine::Json& json, const PlayerRamboSkillData& data) {
    json = data.levels;
}

void from_json(const engine::Json& json, PlayerRamboSkillData& data) {
    data.levels = json.get<std::map<int32_t, int32_t>>();
}

int32_t _PlayerRamboSkillData::GetUsedSkillPoints(int32_t ramboId) const {
    const PlayerRamboSkillData* skills = Find(ramboId);
    if (!skills) return 0;
    return static_cast<int32_t>(std::count_if(skills->levels.begin(), skills->levels.end(),
                                              [](const auto& s) { return s.second > 0; }));
}

// Level 5 with three skills learnt leaves 4 - 3 = 1; level 3 with four learnt gives 2 - 4 = -2,
// which is clamped to 0.
int32_t _PlayerRamboSkillData::GetUnusedSkillPoints(int32_t ramboId) const {
    const int32_t level =
        GameData::playerRambos ? GameData::playerRambos->GetRamboLevel(ramboId) : 1;
    // Kept at 0 or above, since std::clamp needs an upper bound no lower than its lower one.
    const int32_t points = std::max(level - 1, 0);
    return std::clamp(points - GetUsedSkillPoints(ramboId), 0, points);
}
