/*
 * Runs the purchases of the survival support items. A click reaches Consume, which checks the use
 * limit and the balance, takes the payment, counts the use, and then either shows the next price
 * or switches the item off. Effects are announced as events after that, so listeners see the
 * balance and count already updated. Init must run once per run, before any click.
 */
#include "modes/support_items.h"

#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/text/format.h"
#include "engine/util/random.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"

namespace sv = framework::StaticValue;
using framework::EventID;

// Each call adds another click listener, so a second call would make one click consume twice.
void BaseSupportItem::Init() {
    framework::RegisterListener<EventID::CompleteWave>(*this, [this] { OnCompleteWave(); });
    if (engine::ui::Button* button = icon.Get())
        button->onClick.AddListener(*this, [this] { Consume(); });
    // A virtual call: for SupportBooster it runs that class's override.
    Active(true);
}

// Enabling touches no label; Init or ShowPrice decides which one appears. Disabling hides both.
void BaseSupportItem::Active(bool isActive) {
    if (engine::ui::Button* button = icon.Get()) button->SetInteractable(isActive);
    if (isActive) return;
    for (const auto* group : {&groupFree, &groupPrice})
        if (engine::GameObject* g = group->Get()) g->SetActive(false);
}

void BaseSupportItem::ShowPrice(int price, int balance) {
    if (engine::GameObject* g = groupFree.Get()) g->SetActive(false);
    if (engine::GameObject* g = groupPrice.Get()) g->SetActive(true);
    // The stored price is what the next Consume checks and charges, so label and cost cannot
    // differ.
    priceUse = price;
    if (engine::ui::Text* text = textPrice.Get()) {
        text->SetText(std::to_string(price));
        // A balance equal to the price still counts as enough.
        text->SetColor(balance < price ? sv::colorNotEnoughMoney : kPriceAffordable);
    }
}

void BaseSupportItem::ReportUse(std::string_view word) {
    framework::AnalyticsHook::LogEvent("N_UseSurvivalSupportItem", {word});
}

// Without a player record the balance is 0, which allows a free use and refuses a paid one.
int BaseSupportItem::Gems() {
    return GameData::playerResources ? GameData::playerResources->gem : 0;
}

int BaseSupportItem::Coins() {
    return GameData::playerResources ? GameData::playerResources->coin : 0;
}

void GemSupportItem::Init() {
    BaseSupportItem::Init();
    if (engine::GameObject* g = groupFree.Get()) g->SetActive(true);
    if (engine::GameObject* g = groupPrice.Get()) g->SetActive(false);
    priceUse = 0;
}

void GemSupportItem::Consume() {
    // With a limit of 2, the first use costs 0 and passes at any balance. The second costs
    // `price_`, brings the count to 2 and disables the item.
    if (countUsed >= limit_ || !IsUsableNow() || Gems() < priceUse) return;
    OnUse();
    if (priceUse > 0 && GameData::playerResources) GameData::playerResources->ConsumeGem(priceUse);
    ++countUsed;
    if (countUsed >= limit_)
        Active(false);
    else
        ShowPrice(price_, Gems());
    PostUse();
}

SupportRestoreHp::SupportRestoreHp() : GemSupportItem(sv::COST_SUPPORT_ITEM_HP, kLimit) {}

void SupportRestoreHp::PostUse() {
    framework::PostEvent<EventID::UseSupportItemHP>();
    ReportUse("FullHP");
}

SupportBomb::SupportBomb() : GemSupportItem(sv::COST_SUPPORT_ITEM_BOMB, kLimit) {}

void SupportBomb::PostUse() {
    framework::PostEvent<EventID::UseSupportItemBomb>();
    ReportUse("Bomb");
}

SupportBooster::SupportBooster() : GemSupportItem(kPrice, kLimit) {}

void SupportBooster::Init() {
    GemSupportItem::Init();
    isUsedCurrentWave = false;
    RollBooster();
}

void SupportBooster::OnCompleteWave() {
    isUsedCurrentWave = false;
    // After the fifth use there is nothing left to offer, so the last picture stays.
    if (countUsed < kLimit) RollBooster();
}

void SupportBooster::Active(bool isActive) {
    GemSupportItem::Active(isActive);
    if (engine::ui::Image* image = boosterImage.Get()) {
        image->SetRaycastTarget(false);
        if (auto* button = image->GetComponent<engine::ui::Button>())
            button->SetInteractable(isActive);
    }
}

void SupportBooster::RollBooster() {
    static constexpr std::pair<BoosterType, RewardType> kOffers[] = {
        {BoosterType::Damage, RewardType::BoosterDamage},
        {BoosterType::Critical, RewardType::BoosterCritical},
        {BoosterType::Speed, RewardType::BoosterSpeed}};
    // The bounds must match the three entries of the table. The same booster may come up twice
    // running.
    const auto& [booster, reward] = kOffers[engine::Random::RangeInclusive(0, 2)];
    type = booster;
    // The type is already set, so the offer works even without a picture.
    engine::ui::Image* image = boosterImage.Get();
    if (!image) return;
    if (const auto name = GameResourcesUtils::RewardIconName(reward))
        image->SetDrawable(GameResourcesUtils::kRewardIconFolder + *name);
    image->SetNativeSize();
}

void SupportBooster::PostUse() {
    framework::PostEvent<EventID::UseSupportItemBooster>(type);
    ReportUse("Booster");
}

void SupportGrenades::Init() {
    BaseSupportItem::Init();
    // Priced from the first use, unlike the gem items.
    ShowPrice(sv::COST_SUPPORT_ITEM_GRENADE, Coins());
}

// The grenades go to the kind the player has equipped, so the hero's stock and the record agree.
void SupportGrenades::Consume() {
    if (countUsed >= kLimit || Coins() < priceUse) return;
    // Paid before ShowPrice reads the balance: at a price of 100, a player with 150 is left with
    // 50 and sees the next price in red.
    if (GameData::playerResources) GameData::playerResources->ConsumeCoin(priceUse);
    const UserProfile* profile = ProfileManager::UserProfile();
    // Without a profile the grenades go to the F1 kind.
    const int grenadeId = profile ? profile->grenadeId.data() : sv::GRENADE_ID_F1;
    if (GameData::playerGrenades)
        GameData::playerGrenades->Receive(grenadeId, sv::SUPPORT_ITEM_GRENADE_INCREASE);
    ++countUsed;
    if (countUsed >= kLimit)
        Active(false);
    else
        ShowPrice(priceUse, Coins());
    framework::PostEvent<EventID::UseSupportItemGrenade>(sv::SUPPORT_ITEM_GRENADE_INCREASE);
    ReportUse("Grenades");
}
