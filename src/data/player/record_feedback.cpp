/*
 * Forwards sounds, popups and ticket labels to whichever hooks are set, testing each one first
 * because calling an empty std::function throws.
 */
#include "data/player/record_feedback.h"

#include "engine/core/engine.h"

void RecordFeedback::PlaySound(std::string_view sound) {
    if (playSound) playSound(sound);
}

void RecordFeedback::ShowRewardPopup(const RewardList& rewards, std::string_view text) {
    if (showRewardPopup) showRewardPopup(rewards, text);
}

void RecordFeedback::SetTicketLabel(std::string_view label) {
    if (setTicketLabel) setTicketLabel(label);
}

bool RecordFeedback::EngineRuns() {
    return engine::Engine::Exists();
}

// The hooks are static, so whatever they captured stays held until they are replaced or cleared.
void RecordFeedback::Clear() {
    playSound = nullptr;
    showRewardPopup = nullptr;
    setTicketLabel = nullptr;
}
