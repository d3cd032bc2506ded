/*
 * Changes the player's balances and announces the changes. The four currencies share Receive and
 * Consume, which take the balance by reference and run in a fixed order: change, save, then post
 * the event, so the save attempt comes before listeners are told. Tournament tickets take their
 * own path and refresh a label in place of an event.
 */
#include "data/player/player_resources_data.h"

#include "data/player/record_feedback.h"
#include "engine/text/format.h"

using framework::EventID;

void _PlayerResourcesData::Receive(int32_t& balance, int32_t n, EventID event) {
    // A negative n must stop here, or it would turn a receipt into a deduction.
    if (n <= 0) return;
    balance = SaturatingAdd(balance, n);
    Save();
    RecordFeedback::PostResourceEvent(event, n);
}

void _PlayerResourcesData::Consume(int32_t& balance, int32_t n, EventID event) {
    if (n <= 0) return;
    balance = SubtractToZero(balance, n);
    Save();
    // The event carries the amount asked for: with a balance of 30 and n = 50, the balance ends at
    // 0 and 50 is posted.
    RecordFeedback::PostResourceEvent(event, n);
}

void _PlayerResourcesData::ReceiveCoin(int32_t n) {
    Receive(coin, n, EventID::ReceiveCoin);
}
void _PlayerResourcesData::ReceiveGem(int32_t n) {
    Receive(gem, n, EventID::ReceiveGem);
}
void _PlayerResourcesData::ReceiveStamina(int32_t n) {
    Receive(stamina, n, EventID::ReceiveStamina);
}
void _PlayerResourcesData::ReceiveMedal(int32_t n) {
    Receive(medal, n, EventID::ReceiveMedal);
}
void _PlayerResourcesData::ConsumeCoin(int32_t n) {
    Consume(coin, n, EventID::ConsumeCoin);
}
void _PlayerResourcesData::ConsumeGem(int32_t n) {
    Consume(gem, n, EventID::ConsumeGem);
}
void _PlayerResourcesData::ConsumeStamina(int32_t n) {
    Consume(stamina, n, EventID::ConsumeStamina);
}
void _PlayerResourcesData::ConsumeMedal(int32_t n) {
    Consume(medal, n, EventID::ConsumeMedal);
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

void _PlayerResourcesData::ResetTicketNewday() {
    // This raises but does not lower: 2 tickets become 5, while 8 stay 8.
    if (tournamentTicket < kDailyTournamentTickets) tournamentTicket = kDailyTournamentTickets;
    Save();
}

void _PlayerResourcesData::ShowTickets() const {
    RecordFeedback::SetTicketLabel(
        engine::Format("{0} / {1}", tournamentTicket, kDailyTournamentTickets));
}
