#pragma once

#include <nlohmann/json.hpp>

#include "data/profile/user_profile_fields.h"
#include "data/sdk/profile_data.h"

// 9 November 1991, 00:00: the default of the profile's dates, compared against to mean "never".
inline constexpr Brindle::Sdk::PrefsHelper::DateTime defaultDate{
    std::chrono::local_days{std::chrono::year{1991} / 11 / 9}};

// A plain copy of every profile value, to move a whole profile in and out.
struct RawUserProfile {
#define BRINDLE_RAW_FIELD(kind, field, key, def) \
    Brindle::Sdk::PrefsHelper::kind##ProfileData::T field = def;
    BRINDLE_USER_PROFILE_FIELDS(BRINDLE_RAW_FIELD)
#undef BRINDLE_RAW_FIELD
};

// Keys are the field names, in table order; dates are ISO 8601 texts.
void to_json(nlohmann::ordered_json& json, const RawUserProfile& raw);
