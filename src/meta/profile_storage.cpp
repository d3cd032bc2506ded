#include "meta/profile_storage.h"

#include <spdlog/spdlog.h>

#include <memory>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/profile/profile_manager.h"
#include "engine/storage/data_dir.h"
#include "framework/sound_manager.h"

namespace {
// Null before Open and after Close. ProfileManager is given this object by reference, so it must
// not be replaced while the manager is running.
std::unique_ptr<engine::PrefsStore> store;
}  // namespace

bool ProfileStorage::Open(std::string_view dataDirOption) {
    if (store) return true;
    const auto dir = engine::ResolveDataDir(dataDirOption);
    store = std::make_unique<engine::PrefsStore>();
    if (!dir) {
        spdlog::error("No data directory could be found or made; progress will not be saved");
    } else if (const auto& opened = store->Open(*dir); !store->IsOpen()) {
        spdlog::error("The save file in {} cannot be opened ({}); progress will not be saved",
                      dir->string(), opened.error);
    }
    // Runs even when the store did not open, so the game still has a profile to work with; only
    // saving is lost.
    ProfileManager::Init(*store, build_settings::kProfilePassword, build_settings::kProfileSalt);
    return store->IsOpen();
}

engine::PrefsStore* ProfileStorage::Store() {
    return store.get();
}

// The manager is shut down before the store it was given is destroyed; the reverse order would
// leave it with a dangling reference.
void ProfileStorage::Close() {
    ProfileManager::Shutdown();
    store.reset();
}

void ProfileStorage::ResetProgress() {
    if (!store) return;
    // The clear and the fresh records land in one commit.
    ProfileBatch batch;
    ProfileManager::DeleteAll();
    // Values in memory outlive DeleteAll; a fresh profile reads the empty store, so no later
    // save can write pre-reset progress back.
    ProfileManager::Shutdown();
    ProfileManager::Init(*store, build_settings::kProfilePassword, build_settings::kProfileSalt);
    BootDataLoader::LoadPlayerData();
}

void ProfileStorage::ApplyVolumes() {
    const UserProfile* profile = ProfileManager::UserProfile();
    framework::SoundManager* sound = framework::SoundManager::Instance();
    if (!profile || !sound) return;
    sound->AdjustSoundVolume(profile->soundVolume);
    sound->AdjustMusicVolume(profile->musicVolume);
}
