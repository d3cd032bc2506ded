/*
 * Turns a list of drop records into pick-ups in the world. Spawn picks a path by type, each path
 * gets an object from the pool through Take, and the object's own Active starts it at the
 * position. Coins pass through SplitCoins first, so one record can yield several objects.
 */
#include "stage/item_drop_controller.h"

#include <cmath>

#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "stage/base_item_drop.h"

using framework::PoolKind;

bool ItemDropController::AllowGunDrops() {
    return GameData::mode == GameMode::Survival ||
           (GameData::mode == GameMode::Campaign &&
            GameData::currentStage.difficulty == Difficulty::Normal);
}

void ItemDropController::Spawn(const std::vector<ItemDropData>& items, engine::Vec2 position,
                               const BaseUnit* /*unitDrop*/) {
    for (const ItemDropData& item : items) {
        switch (item.type) {
            case ItemDropType::Coin:
                SpawnCoin(item, position);
                break;
            case ItemDropType::Health:
                SpawnHealth(item, position);
                break;
            // Ammo records spawn nothing; without this case they would reach the gun test below.
            case ItemDropType::Ammo:
                break;
            default:
                if (GunIdOf(item.type) && AllowGunDrops()) SpawnGun(item, position);
                break;
        }
    }
}

BaseItemDrop* ItemDropController::Take(PoolKind kind, const std::string& templatePath) {
    engine::GameObject* object =
        framework::PoolingController::Instance()->TakeOrBuild(kind, templatePath);
    // Null when no object came back or it has no BaseItemDrop; the callers then skip that pick-up.
    return object ? object->GetComponent<BaseItemDrop>() : nullptr;
}

void ItemDropController::SpawnHealth(const ItemDropData& data, engine::Vec2 position) {
    if (BaseItemDrop* item = Take(PoolKind::ItemDropHealth, itemHealthTemplate))
        item->Active(data, position);
}

void ItemDropController::SpawnGun(const ItemDropData& data, engine::Vec2 position) {
    if (BaseItemDrop* item = Take(PoolKind::ItemDropGun, itemDropGunTemplate))
        item->Active(data, position);
}

std::vector<ItemDropData> ItemDropController::SplitCoins(const ItemDropData& data) {
    int n = engine::Random::RangeInclusive(2, 4);
    // Keeps coins from being worth less than 1: a value of 3 with a draw of 4 gives 3 coins of 1,
    // while 0.5 truncates to 0 and gives none.
    if (data.value < static_cast<float>(n)) n = static_cast<int>(data.value);
    if (n < 1) return {};
    // Halves round to even in the default rounding mode, so 7 over 2 coins gives 3.5 and each is
    // worth 4.
    const float each = std::nearbyint(data.value / static_cast<float>(n));
    return std::vector<ItemDropData>(static_cast<size_t>(n), {ItemDropType::Coin, each, 100});
}

void ItemDropController::SpawnCoin(const ItemDropData& data, engine::Vec2 position) {
    for (const ItemDropData& coin : SplitCoins(data))
        if (BaseItemDrop* item = Take(PoolKind::ItemDropCoin, itemCoinTemplate))
            item->Active(coin, position);
}
