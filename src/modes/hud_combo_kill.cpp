/*
 * Shows each reported combo, plays its clip and fades the counter out over timeOutResetCombo
 * seconds. Every new combo replaces the running fade, so TimeOutComboKill is posted only once a
 * whole time-out has passed without another.
 */
#include "modes/hud_combo_kill.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"

void HudComboKill::Init() {
    framework::RegisterListener<framework::EventID::GetComboKill>(
        *this, [this](const int& combo) { ShowCombo(combo); });
}

std::pair<std::string, float> HudComboKill::ClipFor(int combo) const {
    // With five clips, combo 3 plays entry 2 at -15 dB and combo 6 plays comboKillMax at 0 dB. A
    // combo of 0 wraps to a huge index and also gets comboKillMax.
    const size_t index = static_cast<size_t>(combo - 1);
    std::string clip = index < sfxComboKills.size() ? sfxComboKills[index] : comboKillMax;
    return {std::move(clip), combo % 2 == 1 ? kOddComboVolumeDb : 0.0f};
}

void HudComboKill::ShowCombo(int combo) {
    if (combo < 1) return;
    if (engine::ui::Image* image = imageCombo.Get()) image->gameObject().SetActive(true);
    if (engine::ui::Text* text = textComboKill.Get()) text->SetText(std::to_string(combo));
    const auto [clip, gain] = ClipFor(combo);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(clip, gain);
    // Left running, the old fade would fight over the opacity and post its time-out too early.
    fade_.Stop();
    if (engine::ui::Text* text = textComboKill.Get()) {
        // Hiding and showing replays the text's entrance.
        text->gameObject().SetActive(false);
        text->gameObject().SetActive(true);
    }
    // Fade waits a frame before its first write, so full opacity is restored here.
    SetOpacity(1);
    fade_ = StartRoutine(Fade());
}

void HudComboKill::SetOpacity(float alpha) {
    if (engine::ui::Image* image = imageCombo.Get()) image->SetAlpha(alpha);
    if (engine::ui::Text* text = textComboKill.Get()) {
        text->SetAlpha(alpha);
        // The outline carries its own alpha, which has to follow the text's.
        engine::Color outline = text->OutlineColor();
        outline.a = alpha;
        text->SetOutline(outline, text->OutlineWidth());
    }
}

engine::Routine HudComboKill::Fade() {
    float t = 0;
    while (t <= timeOutResetCombo) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // With a time-out of 2, half a second in gives 0.75. The last step overshoots below zero,
        // hence the clamp, and the test avoids dividing by a zero time-out.
        const float left = timeOutResetCombo > 0 ? (timeOutResetCombo - t) / timeOutResetCombo : 0;
        SetOpacity(std::clamp(left, 0.0f, 1.0f));
    }
    framework::PostEvent<framework::EventID::TimeOutComboKill>();
    if (engine::ui::Image* image = imageCombo.Get()) image->gameObject().SetActive(false);
}
