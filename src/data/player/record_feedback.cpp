#include "data/player/record_feedback.h"

#include "engine/core/engine.h"
#include "framework/event_dispatcher.h"

void RecordFeedback::PlaySound(std::string_view sound) {
    if (playSound) playSound(sound);
}

void RecordFeedback::ShowRewardPopup(const RewardList& rewards, std::string_view text) {
    if (showRewardPopup) showRewardPopup(rewards, text);
}

void RecordFeedback::SetTicketLabel(std::string_view label) {
    if (setTicketLabel) setTicketLabel(label);
}

void RecordFeedback::PostResourceEvent(framework::EventID id, int32_t amount) {
    if (!engine::Engine::Exists()) return;
    if (auto* bus = framework::EventDispatcher::TryInstance()) bus->PostEvent(id, nullptr, amount);
}

void RecordFeedback::Clear() {
    playSound = nullptr;
    showRewardPopup = nullptr;
    setTicketLabel = nullptr;
}
