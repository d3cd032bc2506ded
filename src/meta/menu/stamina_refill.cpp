#include "meta/menu/stamina_refill.h"

#include <algorithm>

#include "data/game_data.h"
#include "engine/storage/prefs_store.h"
#include "engine/text/iso8601.h"

void StaminaRefill::Apply(engine::PrefsStore& store, std::chrono::system_clock::time_point now) {
    auto& purse = GameData::playerResources;
    if (!purse) return;
    using std::chrono::seconds;
    auto from = engine::ParseIso8601(store.GetString(kKey)).value_or(now);
    if (from > now) from = now;
    auto mark = from;
    if (purse->stamina >= kCap) {
        mark = now;  // full: the count starts when some is spent
    } else {
        const int64_t due =
            std::chrono::duration_cast<seconds>(now - from).count() / kSecondsPerPoint;
        const int32_t add = static_cast<int32_t>(std::min<int64_t>(due, kCap - purse->stamina));
        purse->ReceiveStamina(add);
        mark = purse->stamina >= kCap ? now : from + seconds(due * kSecondsPerPoint);
    }
    const std::string text = engine::FormatIso8601(mark);
    if (store.GetString(kKey) == text) return;
    store.SetString(kKey, text);
    store.Save();
}
