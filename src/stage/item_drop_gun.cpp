/*
 * Shows the picture of the gun that the drop's type maps to on each activation, and takes a
 * pick-up that is still active away when a wave completes.
 */
#include "stage/item_drop_gun.h"

#include <string>

#include "engine/core/game_object.h"
#include "framework/event_dispatcher.h"

void ItemDropGun::Awake() {
    framework::RegisterListener<framework::EventID::CompleteWave>(*this, [this] {
        if (gameObject().ActiveSelf()) Deactive();
    });
}

void ItemDropGun::Active(const ItemDropData& itemData, engine::Vec2 position) {
    BaseItemDrop::Active(itemData, position);
    if (const auto gunId = GunIdOf(itemData.type))
        if (engine::SpriteRenderer* image = gunImage.Get())
            image->SetAnimatedSprite("Sprites/Gun/" + std::to_string(*gunId));
}
