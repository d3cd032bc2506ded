/*
 * Fills a popup card with the rating prompt and handles its two buttons, one leading to the
 * project page and one closing the popup. Show opens the popup only if the page address qualifies,
 * and both handlers close it through the Popup singleton.
 */
#include "meta/rate.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>
#include <spdlog/spdlog.h>

#include <string>

#include "data/profile/profile_manager.h"
#include "engine/core/game_object.h"
#include "framework/analytics_hook.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

// When openUrl is set it replaces SDL and its result is returned. Otherwise the view is copied
// into a string, since SDL needs null-terminated text; SDL_OpenURL returns 0 on success.
bool OpenInBrowser(std::string_view url) {
    if (Rate::openUrl) return Rate::openUrl(url);
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

}  // namespace

ui::Selectable* Rate::Build(Scene& scene, Transform& card, GameObject& layer) {
    auto& rate = layer.AddComponent<Rate>();
    Ref<Rate> self(rate);
    ub::Label(scene, card, "Title", "ENJOYING THE GAME?", 38, {0.5f, 0}, {640, 56}, {0, 50});
    auto& text = ub::Label(scene, card, "Text",
                           "Tell other players what you think of it on the game's page.", 26,
                           {0.5f, 0.45f}, {620, 120});
    text.SetWrap(true);
    auto& go =
        ub::TextButton(scene, card, "Rate", "RATE", {0.5f, 1}, {220, 70}, {-130, -60}, [self] {
            if (self) self->GoToRate();
        });
    ub::TextButton(
        scene, card, "Later", "LATER", {0.5f, 1}, {220, 70}, {130, -60},
        [self] {
            if (self) self->Hide();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    return &go;
}

// Only an https address counts; with any other, Show does nothing and GoToRate opens no browser.
bool Rate::HasProjectPage() {
    return projectUrl.starts_with("https://");
}

void Rate::Show() {
    if (!HasProjectPage()) return;
    if (Popup* popup = Popup::Instance()) popup->ShowRateUs();
}

void Rate::Hide() {
    if (Popup* popup = Popup::Instance()) popup->Hide();
    framework::AnalyticsHook::LogEvent("N_HideRate");
}

void Rate::GoToRate() {
    // The flag is saved before the browser is tried, so it stays set even if opening the page
    // fails.
    if (UserProfile* profile = ProfileManager::UserProfile()) {
        profile->isNoLongerRate.Set(true);
        ProfileManager::SaveAll();
    }
    if (Popup* popup = Popup::Instance()) popup->Hide();
    if (HasProjectPage() && !OpenInBrowser(projectUrl))
        spdlog::warn("Rate: the browser could not be opened: {}", SDL_GetError());
    framework::AnalyticsHook::LogEvent("N_GoStoreRate");
}
