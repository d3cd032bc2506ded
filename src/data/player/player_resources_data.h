#pragma once

#include <cstdint>

#include "data/player/player_record.h"
#include "framework/event_id.h"

// The player's currencies: "player_resources_data". Balances never go below 0 nor past the
// int32 range.
class _PlayerResourcesData
    : public PlayerRecord<_PlayerResourcesData, &UserProfile::playerResourcesData> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_resources_data";
    // Tickets a new day tops up to; the ticket label shows the count against it.
    static constexpr int32_t kDailyTournamentTickets = 5;

    int32_t coin = 0;
    int32_t gem = 0;
    int32_t stamina = 0;
    int32_t medal = 0;
    int32_t tournamentTicket = 0;

    // n <= 0: nothing. Else add n, save, post the Receive… event with n.
    void ReceiveCoin(int32_t n);
    void ReceiveGem(int32_t n);
    void ReceiveStamina(int32_t n);
    void ReceiveMedal(int32_t n);
    // n <= 0: nothing. Else subtract n (stopping at 0), save, post the Consume… event with n.
    // Callers check the price first.
    void ConsumeCoin(int32_t n);
    void ConsumeGem(int32_t n);
    void ConsumeStamina(int32_t n);
    void ConsumeMedal(int32_t n);
    // As above, without an event; the arena armory's ticket label follows.
    void ReceiveTournamentTicket(int32_t n);
    void ConsumeTournamentTicket(int32_t n);
    // Tops the tickets up to 5; saves in every case.
    void ResetTicketNewday();

  private:
    template <framework::EventID Event>
    void Receive(int32_t& balance, int32_t n);
    template <framework::EventID Event>
    void Consume(int32_t& balance, int32_t n);
    void ShowTickets() const;
};
ENGINE_JSON_RECORD(_PlayerResourcesData, coin, gem, stamina, medal, tournamentTicket)
