/*
 * Writes a record's JSON into the open profile, then flushes the preferences store, and supplies
 * the clamped arithmetic for balances and levels.
 */
#include "data/player/player_record.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "data/profile/profile_manager.h"

void SavePlayerRecord(ProfileKey key, const engine::Json& json) {
    ::UserProfile* profile = ProfileManager::UserProfile();
    if (!profile) {
        spdlog::warn("Player records: no profile is open; a record change is not saved");
        return;
    }
    (profile->*key).Set(engine::ToJsonText(json));
    // Set has already run, so a failed flush is logged without undoing it.
    if (!ProfileManager::SaveAll())
        spdlog::warn("Player records: the change of '{}' could not be written to disk",
                     (profile->*key).tag());
}

int32_t SaturatingAdd(int32_t value, int64_t amount) {
    // The sum is formed in 64 bits, so 2147483647 + 1 is exact before it is clamped back to
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + amount,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t SubtractToZero(int32_t value, int64_t amount) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{value} - amount, 0, std::numeric_limits<int32_t>::max()));
}
