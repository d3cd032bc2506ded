/*
 * Keeps one profile in static state and decides when its changes reach disk. Init has to run
 * first, since Load builds nothing without the encryption and store. SaveAll flushes at once or,
 * inside a batch, sets flushDue for the outermost ProfileBatch to act on.
 */
#include "data/profile/profile_manager.h"

#include <spdlog/spdlog.h>

#include <exception>

void ProfileManager::Init(engine::PrefsStore& prefsStore, std::string_view password,
                          std::string_view salt) {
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
    if (batchDepth > 0) {
        flushDue = true;
        return true;
    }
    return store != nullptr && store->Save();
}

void ProfileManager::DeleteAll() {
    if (store != nullptr) store->DeleteAll();
}

void ProfileManager::Shutdown() {
    // The profile's values hold references to the encryption, so the profile goes first.
    userProfile.reset();
    dataEncryption.reset();
    store = nullptr;
}

ProfileBatch::ProfileBatch() : exceptions_(std::uncaught_exceptions()) {
    ++ProfileManager::batchDepth;
}

ProfileBatch::~ProfileBatch() {
    if (!open_) return;
    // Comparing counts lets a batch opened during unwinding still commit when it closes normally.
    if (std::uncaught_exceptions() > exceptions_) {
        open_ = false;
        --ProfileManager::batchDepth;
        return;
    }
    if (!Commit()) spdlog::warn("Profile: a batch of changes could not be written to disk");
}

bool ProfileBatch::Commit() {
    if (!open_) return true;
    open_ = false;
    // The depth drops before SaveAll runs, which would otherwise defer again: with two nested
    // batches, 2 to 1 returns and 1 to 0 flushes.
    if (--ProfileManager::batchDepth > 0 || !ProfileManager::flushDue) return true;
    ProfileManager::flushDue = false;
    return ProfileManager::SaveAll();
}
