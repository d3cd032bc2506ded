#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "data/reward_data.h"
#include "framework/event_dispatcher.h"

// What the player records show, play and announce beyond their own data. The presentation layer
// (sound manager, shared popup, arena armory screen) sets the hooks while it exists; an unset
// hook does nothing, so the records also work headless, at boot and in tests.
struct RecordFeedback {
    // Plays a named sound effect.
    static inline std::function<void(std::string_view sound)> playSound;
    // Shows rewards with a text in the shared reward popup.
    static inline std::function<void(const RewardList& rewards, std::string_view text)>
        showRewardPopup;
    // The arena armory's ticket label, such as "3 / 5".
    static inline std::function<void(std::string_view label)> setTicketLabel;

    static void PlaySound(std::string_view sound);
    static void ShowRewardPopup(const RewardList& rewards, std::string_view text);
    static void SetTicketLabel(std::string_view label);
    // Posts a resource event with the amount on the active scene's event bus; nothing when no
    // engine runs.
    template <framework::EventID Id>
    static void PostResourceEvent(int32_t amount) {
        if (EngineRuns()) framework::PostEvent<Id>(amount);
    }
    static bool EngineRuns();
    // Drops every hook.
    static void Clear();
};
