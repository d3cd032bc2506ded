/*
 * Holds the shop's fixed price tables and runs an exchange in two stages. The Exchange functions
 * look up the offer, check the balance and pass Confirm a question with the action to run on YES.
 * Payment happens later, inside the popup's callback, so the balance is read a second time there.
 * Player resources are fetched afresh through Resources() at each use, not kept across the wait.
 */
#include "meta/exchanges.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "data/game_data.h"
#include "engine/text/format.h"
#include "framework/analytics_hook.h"
#include "framework/sound_manager.h"
#include "meta/popup.h"

namespace Exchanges {

namespace {

constexpr std::array<ExchangeOffer, 1> kMedalToCoin{{{25, 2500}}};
// Larger offers give a better rate: 25 gems buy 100 coins per gem, 1000 gems buy 150 per gem.
constexpr std::array<ExchangeOffer, 6> kGemToCoin{
    {{25, 2500}, {50, 5000}, {100, 12000}, {250, 32500}, {500, 70000}, {1000, 150000}}};
constexpr std::array<ExchangeOffer, 4> kGemToTicket{{{25, 1}, {50, 2}, {100, 3}, {150, 4}}};

// The amount must match an offer exactly: 60 gems gives nullopt, not the 50-gem offer.
std::optional<int> Find(std::span<const ExchangeOffer> offers, int spent) {
    for (const ExchangeOffer& offer : offers)
        if (offer.spent == spent) return offer.received;
    return std::nullopt;
}

// Asks, then on YES checks the balance again, pays, gives and tells.
bool Confirm(const char* question, int spent, int received, const std::function<int()>& balance,
             std::function<void()> exchange) {
    Popup* popup = Popup::Instance();
    // With no popup to ask in, nothing is paid. A true result means the question was put, not that
    // the exchange took place.
    if (!popup) return false;
    // The callback outlives this call, so it captures its values and functions by copy or move,
    // never by reference.
    popup->Show(engine::Format(question, spent, received), "confirmation",
                framework::PopupType::YesNo, [spent, balance, exchange = std::move(exchange)] {
                    // The balance may have dropped while the question was open; in that case
                    // nothing is paid or given and no sound plays.
                    if (balance() < spent) return;
                    exchange();
                    if (auto* sound = framework::SoundManager::Instance())
                        sound->PlaySfx("sfx_purchase_success");
                });
    return true;
}

_PlayerResourcesData* Resources() {
    return GameData::playerResources ? &*GameData::playerResources : nullptr;
}

// A missing record counts as a balance of 0, which is below the price of every offer.
int Medals() {
    return Resources() ? Resources()->medal : 0;
}

int Gems() {
    return Resources() ? Resources()->gem : 0;
}

}  // namespace

std::span<const ExchangeOffer> MedalToCoinOffers() {
    return kMedalToCoin;
}
std::span<const ExchangeOffer> GemToCoinOffers() {
    return kGemToCoin;
}
std::span<const ExchangeOffer> GemToTicketOffers() {
    return kGemToTicket;
}

std::optional<int> MedalToCoinOffer(int medals) {
    return Find(kMedalToCoin, medals);
}
std::optional<int> GemToCoinOffer(int gems) {
    return Find(kGemToCoin, gems);
}
std::optional<int> GemToTicketOffer(int gems) {
    return Find(kGemToTicket, gems);
}

bool ExchangeMedalToCoin(int medals) {
    const std::optional<int> coins = MedalToCoinOffer(medals);
    // The record is tested before the balance, so a missing one fails quietly instead of showing
    // the toast about too few medals.
    if (!coins || !Resources()) return false;
    if (Medals() < medals) {
        if (Popup* popup = Popup::Instance()) popup->ShowToastMessage("not enough medals");
        return false;
    }
    return Confirm(
        "would you like to exchange <color=#ffff00ff>{0:n0}</color> medal to "
        "<color=#ffff00ff>{1:n0}</color> coins?",
        medals, *coins, Medals, [medals, coins = *coins] {
            // Resources() is not null here: Confirm has just read a balance of at least the price,
            // and that needs a record.
            Resources()->ConsumeMedal(medals);
            Resources()->ReceiveCoin(coins);
            framework::AnalyticsHook::LogEvent("N_ExchangeMedalToCoin",
                                               {"N_Medal=" + std::to_string(medals)});
        });
}

bool ExchangeGemToCoin(int gems) {
    const std::optional<int> coins = GemToCoinOffer(gems);
    // No separate test for the record is needed, since Gems() is then 0 and the cheapest offer
    // costs 25.
    if (!coins || Gems() < gems) return false;
    return Confirm(
        "would you like to exchange <color=#00ffffff>{0:n0}</color> gems to "
        "<color=#ffff00ff>{1:n0}</color> coins?",
        gems, *coins, Gems, [gems, coins = *coins] {
            Resources()->ConsumeGem(gems);
            Resources()->ReceiveCoin(coins);
            framework::AnalyticsHook::LogEvent("N_ExchangeGemToCoin",
                                               {"N_Gem=" + std::to_string(gems)});
        });
}

bool ExchangeGemToTicket(int gems) {
    const std::optional<int> tickets = GemToTicketOffer(gems);
    if (!tickets || Gems() < gems) return false;
    return Confirm(
        "would you like to exchange <color=#00ffffff>{0:n0}</color> gems to "
        "<color=#ffff00ff>{1:n0}</color> tickets?",
        gems, *tickets, Gems, [gems, tickets = *tickets] {
            Resources()->ConsumeGem(gems);
            // The arena armory's ticket label follows the record.
            Resources()->ReceiveTournamentTicket(tickets);
            framework::AnalyticsHook::LogEvent("N_ExchangeGemToTicket",
                                               {"N_Gem=" + std::to_string(gems)});
        });
}

}  // namespace Exchanges
