/*
 * Moves a whole profile between the live, stored values and a plain struct by expanding the same
 * field table in both directions.
 */
#include "data/profile/user_profile.h"

void UserProfile::ResetTo(const RawUserProfile* raw) {
    if (raw == nullptr) return;
// Set compares with the value in memory first, so unchanged fields cost no encryption.
#define BRINDLE_RESET_FIELD(kind, field, key, def) field.Set(raw->field);
    BRINDLE_USER_PROFILE_FIELDS(BRINDLE_RESET_FIELD)
#undef BRINDLE_RESET_FIELD
}

RawUserProfile UserProfile::GetRawUserProfile() const {
    RawUserProfile raw;
#define BRINDLE_COPY_FIELD(kind, field, key, def) raw.field = field.data();
    BRINDLE_USER_PROFILE_FIELDS(BRINDLE_COPY_FIELD)
#undef BRINDLE_COPY_FIELD
    return raw;
}

std::string UserProfile::GetRawUserProfileJsonString() const {
    return nlohmann::ordered_json(GetRawUserProfile()).dump();
}
