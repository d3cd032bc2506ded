/*
 * Saves the profile if there is one, then stops a running engine even when saving failed.
 */
#include "data/profile/quit_game.h"

#include <spdlog/spdlog.h>

#include "data/profile/profile_manager.h"
#include "engine/core/engine.h"

void QuitGame() {
    if (ProfileManager::UserProfile() && !ProfileManager::SaveAll())
        spdlog::warn("Quit: the profile could not be saved");
    if (engine::Engine::Exists()) engine::Engine::Current().Quit();
}
