#pragma once

#include <string>
#include <vector>

#include "enemies/enemy_services.h"
#include "framework/pooling_controller.h"
#include "framework/singleton.h"
#include "weapons/item_drop_data.h"

class BaseItemDrop;
class BaseUnit;

// Spawns the pick-ups of a dying enemy: coins split in 2-4, health packs, and special guns in
// survival and campaign Normal only.
class ItemDropController : public framework::Singleton<ItemDropController>, public ItemDropSpawner {
  public:
    static constexpr const char* kTypeName = "ItemDropController";
    static constexpr const char* kHealthTemplate = "Item Drop/item_drop_health";
    static constexpr const char* kCoinTemplate = "Item Drop/item_drop_coin";
    static constexpr const char* kGunTemplate = "Item Drop/item_drop_gun";

    std::string itemHealthTemplate = kHealthTemplate;
    std::string itemCoinTemplate = kCoinTemplate;
    std::string itemDropGunTemplate = kGunTemplate;

    // `unitDrop` is the unit that dropped them (unused, kept for callers).
    void Spawn(const std::vector<ItemDropData>& items, engine::Vec2 position,
               const BaseUnit* unitDrop = nullptr) override;
    void SpawnHealth(const ItemDropData& data, engine::Vec2 position);
    void SpawnCoin(const ItemDropData& data, engine::Vec2 position);
    void SpawnGun(const ItemDropData& data, engine::Vec2 position);

    // The coin records a coin drop splits into (n in 2-4, fewer when worth less; none below 1).
    static std::vector<ItemDropData> SplitCoins(const ItemDropData& data);
    // Gun pick-ups drop in survival and on campaign Normal only.
    static bool AllowGunDrops();

  protected:
    void OnSingletonAwake() override { ItemDropSpawner::Provide(*this, *this); }

  private:
    BaseItemDrop* Take(framework::PoolKind kind, const std::string& templatePath);
};
