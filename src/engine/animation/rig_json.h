#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/animation/curve.h"
#include "engine/core/math.h"

// Field readers shared by the rig and clip parsers. A present field of the wrong type throws
// FormatError, which the parsers turn into a logged problem; a missing field keeps the default.
namespace engine::rigjson {

using Json = nlohmann::ordered_json;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A finite number within engine::kContentNumberLimit.
float Number(const Json& object, std::string_view key, float fallback);
// The same check for a number in an array.
float NumberValue(const Json& value);
std::string String(const Json& object, std::string_view key, std::string fallback = {});
// A required string field.
std::string Name(const Json& object, std::string_view key = "name");
const Json& ArrayOrEmpty(const Json& object, std::string_view key);
const Json& ObjectOrEmpty(const Json& object, std::string_view key);
// "#RRGGBB" or "#RRGGBBAA".
Color ParseColor(const Json& value);
Color ColorField(const Json& object, std::string_view key, Color fallback);
// "linear" (default), "stepped", or [cx1, cy1, cx2, cy2].
KeyCurve CurveField(const Json& key);

}  // namespace engine::rigjson
