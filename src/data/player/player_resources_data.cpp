/*
 * Changes the player's currency balances and saves after each change. Coins, gems, stamina and
 * medals go through two shared templates that save first and post an event afterwards. Tickets
 * post no event and refresh a label through RecordFeedback instead.
 */
#include "data/player/player_resources_data.h"

#include "data/player/record_feedback.h"
#include "engine/text/format.h"

using framework::EventID;

// The balance passed in is a member of this object, so Save writes the new value.
template <EventID Event>
void _PlayerResourcesData::Receive(int32_t& balance, int32_t n) {
    if (n <= 0) return;
    balance = SaturatingAdd(balance, n);
    Save();
    RecordFeedback::PostResourceEvent<Event>(n);
}

// With a balance of 3, consuming 5 leaves 0, and the event carries 5, the amount asked for.
template <EventID Event>
void _PlayerResourcesData::Consume(int32_t& balance, int32_t n) {
    if (n <= 0) return;
    balance = SubtractToZero(balance, n);
    Save();
    RecordFeedback::PostResourceEvent<Event>(n);
}

void _PlayerResourcesData::ReceiveCoin(int32_t n) {
    Receive<EventID::ReceiveCoin>(coin, n);
}
void _PlayerResourcesData::ReceiveGem(int32_t n) {
    Receive<EventID::ReceiveGem>(gem, n);
}
void _PlayerResourcesData::ReceiveStamina(int32_t n) {
    Receive<EventID::ReceiveStamina>(stamina, n);
}
void _PlayerResourcesData::ReceiveMedal(int32_t n) {
    Receive<EventID::ReceiveMedal>(medal, n);
}
void _PlayerResourcesData::ConsumeCoin(int32_t n) {
    Consume<EventID::ConsumeCoin>(coin, n);
}
void _PlayerResourcesData::ConsumeGem(int32_t n) {
    Consume<EventID::ConsumeGem>(gem, n);
}
void _PlayerResourcesData::ConsumeStamina(int32_t n) {
    Consume<EventID::ConsumeStamina>(stamina, n);
}
void _PlayerResourcesData::ConsumeMedal(int32_t n) {
    Consume<EventID::ConsumeMedal>(medal, n);
}

void _PlayerResourcesData::ReceiveTournamentTicket(int32_t n) {
    if (n <= 0) return;
    tournamentTicket = SaturatingAdd(tournamentTicket, n);
    ShowTickets();
    Save();
}

void _PlayerResourcesData::ConsumeTournamentTicket(int32_t n) {
    if (n <= 0) return;
    tournamentTicket = SubtractToZero(tournamentTicket, n);
    ShowTickets();
    Save();
}

// 2 tickets become 5, while 7 stay 7, so a surplus survives the top-up.
void _PlayerResourcesData::ResetTicketNewday() {
    if (tournamentTicket < kDailyTournamentTickets) tournamentTicket = kDailyTournamentTickets;
    Save();
}

// A surplus is shown as it is, such as "7 / 5".
void _PlayerResourcesData::ShowTickets() const {
    RecordFeedback::SetTicketLabel(
        engine::Format("{0} / {1}", tournamentTicket, kDailyTournamentTickets));
}
