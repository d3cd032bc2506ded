#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace online_common {

// Strict reading of JSON from the wire: one complete document (no comments, nothing after it),
// an object at the top, bounded nesting; fields read with the exact type they must have. Every
// accessor answers "absent" for a missing key or a value of another type, never a default.
class StrictJson {
  public:
    static std::optional<StrictJson> ParseObject(std::string_view text);

    std::optional<std::int64_t> Integer(std::string_view key) const;
    std::optional<std::string> String(std::string_view key) const;
    std::optional<bool> Boolean(std::string_view key) const;
    std::optional<StrictJson> Object(std::string_view key) const;
    // An array whose every element is an object; absent when any element is not.
    std::optional<std::vector<StrictJson>> ObjectArray(std::string_view key) const;
    bool Has(std::string_view key) const;
    bool IsNull(std::string_view key) const;

  private:
    explicit StrictJson(nlohmann::json value) : value_(std::move(value)) {}
    const nlohmann::json* Find(std::string_view key) const;

    nlohmann::json value_;
};

}  // namespace online_common
