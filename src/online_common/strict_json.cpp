/*
 * Wraps a parsed JSON object in typed lookups that give nothing on a mismatch. ParseObject bounds
 * the nesting, then parses, then insists on an object. Object and ObjectArray make the same test
 * before wrapping nested values, so Find can look up keys without checking the type again. Nested
 * results are copies and do not depend on their parent's lifetime.
 */
#include "online_common/strict_json.h"

namespace online_common {

namespace {

constexpr int kMaxDepth = 16;

// Nesting is checked on the text before parsing: a deep document is refused without building it.
bool NestingWithin(std::string_view text, int limit) {
    int depth = 0;
    // Brackets inside strings do not count, and an escaped quote does not end a string:
    // {"a":"\"["} never gets deeper than 1.
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With a limit of 16, the seventeenth bracket open at once is refused.
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') {
            // Unbalanced text can take the depth below zero. It passes here, and the parser then
            // refuses it.
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<StrictJson> StrictJson::ParseObject(std::string_view text) {
    if (!NestingWithin(text, kMaxDepth)) return std::nullopt;
    // With exceptions off, a syntax error comes back as a discarded value.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false,
                                                 /*ignore_comments=*/false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return StrictJson(std::move(value));
}

const nlohmann::json* StrictJson::Find(std::string_view key) const {
    const auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

bool StrictJson::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<std::int64_t> StrictJson::Integer(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so one above INT64_MAX has to be
        // stopped here or it would turn negative. A 1.0 is a float and gives nothing.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            return std::nullopt;
        return v->get<std::int64_t>();
    }
    return std::nullopt;
}

std::optional<std::string> StrictJson::String(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<bool> StrictJson::Boolean(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<StrictJson> StrictJson::Object(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_object()) return std::nullopt;
    return StrictJson(*v);
}

std::optional<std::vector<StrictJson>> StrictJson::ObjectArray(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<StrictJson> items;
    for (const nlohmann::json& item : *v) {
        // A single element of another type rejects the array, while an empty array gives an empty
        // list and not "absent".
        if (!item.is_object()) return std::nullopt;
        items.push_back(StrictJson(item));
    }
    return items;
}

bool StrictJson::IsNull(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    // A missing key gives false, which keeps an explicit null apart from an absent field.
    return v && v->is_null();
}

}  // namespace online_common
