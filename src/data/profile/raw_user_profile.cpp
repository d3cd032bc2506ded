/*
 * Builds the JSON form of a raw profile by expanding the field table, each value passing through
 * the ToJson overload that fits its type.
 */
#include "data/profile/raw_user_profile.h"

#include <charconv>

namespace {

// Integers, booleans and strings end up here; for float and DateTime the plain overloads below are
// the better match.
template <typename T>
nlohmann::ordered_json ToJson(const T& value) {
    return value;
}
nlohmann::ordered_json ToJson(float value) {
    // Through the float's own shortest text, so that 0.3f is written 0.3, not 0.30000001192...
    const std::string text = Brindle::Sdk::PrefsHelper::FloatCodec::Format(value);
    double widened = value;
    std::from_chars(text.data(), text.data() + text.size(), widened);
    return widened;
}
nlohmann::ordered_json ToJson(Brindle::Sdk::PrefsHelper::DateTime value) {
    return Brindle::Sdk::PrefsHelper::FormatDateTime(value);
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const RawUserProfile& raw) {
    json = nlohmann::ordered_json::object();
#define BRINDLE_FIELD_TO_JSON(kind, field, key, def) json[#field] = ToJson(raw.field);
    BRINDLE_USER_PROFILE_FIELDS(BRINDLE_FIELD_TO_JSON)
#undef BRINDLE_FIELD_TO_JSON
}
