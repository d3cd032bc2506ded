#include "modes/survival/survival_enemy_groups.h"

#include <algorithm>

#include "enemies/boss_type.h"
#include "enemies/enemy_templates.h"

namespace SurvivalEnemyGroups {

namespace {

struct Entry {
    int group;  // 1 … 5
    int kind;
};

constexpr int Boss(BossType type) {
    return static_cast<int>(type);
}

// One line a kind: adding a kind to the waves is adding its line.
constexpr Entry kEntries[] = {
    // The foot soldiers, half of every wave.
    {1, EnemyId::Rifle},
    {1, EnemyId::Knife},
    {1, EnemyId::Grenade},
    {1, EnemyId::General},
    // The specialists.
    {2, EnemyId::Sniper},
    {2, EnemyId::Fire},
    {2, EnemyId::Bazooka},
    {2, EnemyId::Monkey},
    // From the sky.
    {3, EnemyId::Parachutist},
    {3, EnemyId::Bomber},
    {3, EnemyId::Helicopter},
    // Armour.
    {4, EnemyId::Tank},
    {4, EnemyId::TankCannon},
    // The rare heavy hitters: bosses, and armour that keeps them rare.
    {5, EnemyId::Tank},
    {5, EnemyId::Helicopter},
    {5, Boss(BossType::Megatron)},
    {5, Boss(BossType::Megatank)},
    {5, Boss(BossType::Venom)},
    {5, Boss(BossType::Professor)},
    {5, Boss(BossType::Monkey)},
};

Groups Build() {
    Groups groups;
    for (const Entry& e : kEntries) groups[static_cast<size_t>(e.group - 1)].push_back(e.kind);
    return groups;
}

}  // namespace

const Groups& Authored() {
    static const Groups groups = Build();
    return groups;
}

Groups Available(const std::function<bool(int)>& isBuilt) {
    Groups groups = Authored();
    for (std::vector<int>& group : groups)
        group.erase(
            std::remove_if(group.begin(), group.end(), [&](int kind) { return !isBuilt(kind); }),
            group.end());
    return groups;
}

int GroupOfDraw(int draw) {
    for (int i = 0; i < kGroupCount; ++i)
        if (draw <= kDrawBounds[static_cast<size_t>(i)]) return i;
    return kGroupCount - 1;
}

}  // namespace SurvivalEnemyGroups
