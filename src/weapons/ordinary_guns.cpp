/*
 * Loads the Tesla Mini's stats and adds a rolled Stun debuff to a copy of each shot's hit.
 */
#include "weapons/ordinary_guns.h"

#include <algorithm>

#include "data/json_resource.h"
#include "engine/util/random.h"

void GunTeslaMini::LoadStatsAsset() {
    teslaStats = LoadDataAsset<SO_GunTeslaMiniStats>(GunStatsPath(id, level));
    baseStats = teslaStats;
}

AttackData GunTeslaMini::ShotHit(const AttackData& attackData) {
    AttackData hit = attackData;
    const SO_GunTeslaMiniStats* stats = teslaStats.get();
    if (!stats) return hit;
    const float chance = std::clamp(stats->StunChance() / 100.0f, 0.0f, 1.0f);
    // A roll of exactly 0 would pass against a chance of 0; the second test keeps such a gun from
    // stunning.
    if (engine::Random::Value() <= chance && chance > 0)
        hit.debuffs.emplace_back(DebuffType::Stun, stats->StunDuration(), 0);
    return hit;
}
