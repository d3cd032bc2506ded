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
    // Flushes the store to disk; false (with the store's LastError()) when that failed. Inside a
    // ProfileBatch the flush is only noted and true is returned: the batch commits once.
    static bool SaveAll();
    // Removes every key of the store, also those other parts keep in plain; the values in memory
    // stay as they are.
    static void DeleteAll();
    // Null before Init.
    static ::UserProfile* UserProfile() { return userProfile.get(); }
    // Drops the profile and the encryption (at exit, and between tests).
    static void Shutdown();

  private:
    friend class ProfileBatch;

    inline static std::unique_ptr<Brindle::Sdk::SecurityHelper::DataEncryption> dataEncryption;
    inline static std::unique_ptr<::UserProfile> userProfile;
    inline static engine::PrefsStore* store = nullptr;
    inline static int batchDepth = 0;
    inline static bool flushDue = false;  // a SaveAll() was deferred by an open batch
};

// Makes an operation that changes several records or values one commit of the store: while a
// batch is open, every flush is deferred, and the outermost batch flushes once when it closes
// (or at Commit()). A kill before that commit leaves none of the operation's changes on disk, one
// after it leaves all. A batch left by an exception does not flush: its changes stay pending in
// memory. Batches nest; main thread only.
class ProfileBatch {
  public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // Closes the batch now: the outermost one flushes if anything asked for a flush. False when
    // that flush failed (the changes stay pending for the next flush).
    bool Commit();

  private:
    bool open_ = true;
    int exceptions_;  // in flight when the batch opened
};
