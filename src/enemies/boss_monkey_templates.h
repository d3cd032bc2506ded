#pragma once

#include "engine/core/template_registry.h"
#include "engine/json/json.h"

class BossMonkey;
class BossMonkeyMinion;
namespace engine {
class GameObject;
}

// The monkey boss's own parts: its points, names and sounds on the boss body, its minion's
// parts on a roster body, and the templates of its stones and spikes.
namespace BossMonkeyTemplates {
inline constexpr const char* kStone = "Bullet/stone_boss_monkey";
inline constexpr const char* kStoneMinion = "Bullet/stone_boss_monkey_minion";
inline constexpr const char* kSpike = "Bullet/spike_boss_monkey";
inline constexpr int kMinionId = 12;

void BuildBoss(engine::GameObject& root, BossMonkey& boss);
void BuildMinionParts(engine::GameObject& root, BossMonkeyMinion& minion, const engine::Json& data);
void Register(engine::TemplateRegistry& templates);
}  // namespace BossMonkeyTemplates
