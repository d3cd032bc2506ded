#pragma once

#include <memory>
#include <string_view>

#include "data/profile/user_profile.h"
#include "data/sdk/data_encryption.h"
#include "engine/storage/prefs_store.h"

// Owns the one profile of the installation and its encryption. Main thread only.
class ProfileManager {
  public:
    // First call: creates the encryption from password and salt (build settings, never logged)
    // and builds the profile on the given store, which must outlive it. Later calls: nothing.
    static void Init(engine::PrefsStore& store, std::string_view password, std::string_view salt);
    // Builds the profile if there is none yet (and Init has run).
    static void Load();
    // Applies a whole raw profile (null: nothing).
    static void Load(const RawUserProfile* raw);
    // Flushes the store to disk; false (with the store's LastError()) when that failed.
    static bool SaveAll();
    // Removes every key of the store, also those other parts keep in plain; the values in memory
    // stay as they are.
    static void DeleteAll();
    // Null before Init.
    static ::UserProfile* UserProfile() { return userProfile.get(); }
    // Drops the profile and the encryption (at exit, and between tests).
    static void Shutdown();

  private:
    inline static std::unique_ptr<Brindle::Sdk::SecurityHelper::DataEncryption> dataEncryption;
    inline static std::unique_ptr<::UserProfile> userProfile;
    inline static engine::PrefsStore* store = nullptr;
};
