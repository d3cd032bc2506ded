#pragma once

#include <chrono>
#include <cstdint>

namespace engine {
class PrefsStore;
}

// Stamina comes back with time: one point every kSecondsPerPoint while the player holds fewer
// than kCap, so a player who spent it all can always play again. The time the next point counts
// from is kept in plain in the store (ISO 8601, UTC); a missing, unreadable or future time
// starts the count afresh.
struct StaminaRefill {
    static constexpr int32_t kCap = 30;
    static constexpr int64_t kSecondsPerPoint = 600;
    static constexpr const char* kKey = "stamina_refill_time";

    // Grants the points due by `now` (saved through the player's records) and stores where the
    // count stands.
    static void Apply(engine::PrefsStore& store, std::chrono::system_clock::time_point now);
};
