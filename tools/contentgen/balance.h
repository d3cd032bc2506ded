#pragma once

#include <string>

#include "contentgen/generator.h"

namespace contentgen {

// Reads the numbers that decide how hard the campaign is out of a generation: damage per second
// of the hero with a gun, enemy hit points and damage, coins a map pays, upgrade prices. The
// designers' summary (contentgen --summary) and the balance tests are built on it. Every lookup
// of an absent asset or record throws ContentError.
class BalanceModel {
  public:
    explicit BalanceModel(const Generation& generation) : generation_(generation) {}

    // Expected damage per second of character 0 at `heroLevel` holding gun `gunId` at `gunLevel`,
    // every shot hitting: (hero + gun damage) x (hero + gun attacks per second) x the expected
    // critical factor 1 + rate x bonus (the bonus of the gun's own asset).
    double HeroGunDps(int heroLevel, int gunId, int gunLevel) const;
    double HeroHp(int heroLevel) const;

    // Hit points, and damage per second when every shot hits, of an enemy kind given by its
    // stats-asset path pattern.
    double EnemyHp(const std::string& statsPath, int level) const;
    double EnemyDps(const std::string& statsPath, int level) const;

    int EnemyLevel(const std::string& stageId, int difficulty) const;
    // Coins of the first clear of every stage of `map` at `difficulty`, every dropped coin
    // collected: completion coins, coin drop and the first-time Coin reward.
    int FirstClearCoins(int map, int difficulty) const;
    // Coins to raise gun `gunId` (or, with gunId -1, character 0) from level `from` to `to`.
    int UpgradeCoins(int gunId, int from, int to) const;

    // Markdown tables of the figures above for the campaign's difficulties.
    std::string Summary() const;

  private:
    // A generated resource by its path without extension.
    const engine::Json& Table(const std::string& resourcePath) const;

    const Generation& generation_;
};

// The rifle enemy's stats-asset pattern: the basic enemy the summary measures against.
inline const std::string kRiflePattern = "Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv{0}";

}  // namespace contentgen
