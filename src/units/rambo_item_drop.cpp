// The hero's pick-ups. Kept apart from the weapon side: pick-ups only name guns by id.
#include <cmath>

#include "engine/text/format.h"
#include "framework/event_dispatcher.h"
#include "units/rambo.h"
#include "weapons/item_drop_data.h"

namespace {
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
}

void Rambo::RegisterItemDropListener() {
    framework::RegisterListener<framework::EventID::GetItemDrop>(
        *this, [this](const ItemDropData& data) { OnGetItemDrop(data); });
}

void Rambo::OnGetItemDrop(const ItemDropData& data) {
    switch (data.type) {
        case ItemDropType::Health:
            // The true flag marks a pickup, which lets an override of RestoreHP work out its own
            // amount.
            RestoreHP(data.value, true);
            break;
        case ItemDropType::Ammo:
            break;
        case ItemDropType::Coin:
            // Only the text is made here. The value is rounded to a whole number, so 12.6 shows as
            // +13.
            ShowTextAtBody(
                engine::Format("+{0}", static_cast<long long>(std::nearbyint(data.value))),
                kYellow);
            break;
        // Any type not listed above is taken as a gun: its enum value plus the offset is the gun
        // id that is posted.
        default:
            framework::PostEvent<framework::EventID::GetGunDrop>(static_cast<int>(data.type) +
                                                                 kGunDropIdOffset);
            break;
    }
    PlaySound(soundGetItemDrop);
}
