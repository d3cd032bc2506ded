/*
 * Opens the player profile over an encryption object and a preferences store, and passes saves and
 * deletes to that store. Init comes first, as Load does nothing without both.
 */
#include "data/profile/profile_manager.h"

void ProfileManager::Init(engine::PrefsStore& prefsStore, std::string_view password,
                          std::string_view salt) {
    // While a profile is open, a repeated Init keeps the existing encryption object and store.
    if (!userProfile) {
        dataEncryption =
            std::make_unique<Brindle::Sdk::SecurityHelper::DataEncryption>(password, salt);
        store = &prefsStore;
    }
    Load();
}

void ProfileManager::Load() {
    if (userProfile || !dataEncryption || store == nullptr) return;
    userProfile = std::make_unique<::UserProfile>(
        Brindle::Sdk::PrefsHelper::ProfileContext{*dataEncryption, *store});
}

void ProfileManager::Load(const RawUserProfile* raw) {
    if (userProfile) userProfile->ResetTo(raw);
}

bool ProfileManager::SaveAll() {
    return store != nullptr && store->Save();
}

void ProfileManager::DeleteAll() {
    if (store != nullptr) store->DeleteAll();
}

void ProfileManager::Shutdown() {
    // The profile goes first because it was built on the encryption object.
    userProfile.reset();
    dataEncryption.reset();
    store = nullptr;
}
