#pragma once

#include <string>

#include "data/profile/raw_user_profile.h"
#include "data/profile/user_profile_fields.h"
#include "data/sdk/profile_data.h"

// Every persistent setting of the player, one typed value per key (user_profile_fields.h).
// Building it creates each key in table order: a stored value is loaded, a missing one is written
// with its default (to the store's memory; flushing is the caller's call).
class UserProfile {
    // Declared before the values, which are built from it.
    Brindle::Sdk::PrefsHelper::ProfileContext context_;

  public:
    explicit UserProfile(Brindle::Sdk::PrefsHelper::ProfileContext context) : context_(context) {}
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

#define BRINDLE_PROFILE_FIELD(kind, field, key, def) \
    Brindle::Sdk::PrefsHelper::kind##ProfileData field{key, def, context_, true};
    BRINDLE_USER_PROFILE_FIELDS(BRINDLE_PROFILE_FIELD)
#undef BRINDLE_PROFILE_FIELD

    // The encryption and store of the values, for keys outside the table (records kept aside).
    const Brindle::Sdk::PrefsHelper::ProfileContext& Context() const {
        return context_;
    }

    // Sets every value from the same-named field (only changed ones are written); null: nothing.
    void ResetTo(const RawUserProfile* raw);
    RawUserProfile GetRawUserProfile() const;
    std::string GetRawUserProfileJsonString() const;
};
