#pragma once

#include <optional>
#include <span>

// The currency exchanges of the shop: medals or gems for coins, gems for tournament tickets, at
// fixed offers. Each asks for confirmation first; the price is checked again when the player
// confirms, then paid, then the goods are given. Any amount that is not an offer gives nothing.
namespace Exchanges {

// One fixed offer: what is paid and what it gives.
struct ExchangeOffer {
    int spent, received;
};

// Every offer of a kind, in the order the shop shows them.
std::span<const ExchangeOffer> MedalToCoinOffers();
std::span<const ExchangeOffer> GemToCoinOffers();
std::span<const ExchangeOffer> GemToTicketOffers();

// What an offer gives for `amount`, or nothing when there is no such offer.
std::optional<int> MedalToCoinOffer(int medals);
std::optional<int> GemToCoinOffer(int gems);
std::optional<int> GemToTicketOffer(int gems);

// False when nothing was offered (no such offer, or too little of the currency; too few medals
// also says so in a toast).
bool ExchangeMedalToCoin(int medals);
bool ExchangeGemToCoin(int gems);
bool ExchangeGemToTicket(int gems);

}  // namespace Exchanges
