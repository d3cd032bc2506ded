/*
 * Reads single fields out of JSON values and checks their type on the way, so that parsers can
 * build their data without testing every value themselves. A value of the wrong type or form ends
 * in a FormatError, while a missing optional field yields the caller's fallback or an empty
 * container. The colour and curve readers apply the same rule to values that have a notation of
 * their own. Nothing is kept between calls.
 */
#include "engine/animation/rig_json.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/json/checked_fields.h"

namespace engine::rigjson {

namespace {

// The values are static, so the references that ArrayOrEmpty and ObjectOrEmpty hand out stay valid
// after those calls return.
const Json& Empty(bool array) {
    static const Json emptyArray = Json::array();
    static const Json emptyObject = Json::object();
    return array ? emptyArray : emptyObject;
}

// -1 marks a character that is no hex digit; ParseColor tests both digits for it before combining
// them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float Number(const Json& object, std::string_view key, float fallback) {
    // A value that is no object counts as one without the field.
    if (!object.is_object()) return fallback;
    return CheckedFields<Json>(object, [](const std::string& what) { throw FormatError(what); })
        .Float(key, fallback);
}

float NumberValue(const Json& value) {
    if (!value.is_number()) throw FormatError("must be a number, not " + value.dump());
    const auto v = CheckedNumber(value);
    if (!v) throw FormatError(value.dump() + " is out of range");
    return static_cast<float>(*v);
}

std::string String(const Json& object, std::string_view key, std::string fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) throw FormatError(fmt::format("\"{}\" must be a string", key));
    return it->get<std::string>();
}

std::string Name(const Json& object, std::string_view key) {
    if (!object.is_object()) throw FormatError("expected an object");
    const auto it = object.find(key);
    // One message covers a missing key, a wrong type and an empty string.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw FormatError(fmt::format("missing \"{}\"", key));
    return it->get<std::string>();
}

const Json& ArrayOrEmpty(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end()) return Empty(true);
    if (!it->is_array()) throw FormatError(fmt::format("\"{}\" must be an array", key));
    return *it;
}

const Json& ObjectOrEmpty(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end()) return Empty(false);
    if (!it->is_object()) throw FormatError(fmt::format("\"{}\" must be an object", key));
    return *it;
}

Color ParseColor(const Json& value) {
    if (!value.is_string()) throw FormatError("a colour must be a \"#RRGGBB[AA]\" string");
    const std::string& s = value.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        throw FormatError(fmt::format("bad colour \"{}\"", s));
    // Alpha starts at 1 because a seven-character string fills only three channels. "#FF8000"
    // gives the pairs 255, 128 and 0, so the result is about (1, 0.502, 0, 1).
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) throw FormatError(fmt::format("bad colour \"{}\"", s));
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

Color ColorField(const Json& object, std::string_view key, Color fallback) {
    const auto it = object.find(key);
    return it == object.end() ? fallback : ParseColor(*it);
}

KeyCurve CurveField(const Json& key) {
    const auto it = key.find("curve");
    if (it == key.end()) return KeyCurve::Linear();
    if (it->is_string()) {
        // Any other string passes both tests and reaches the throw at the end, as does an array
        // whose length is not 4.
        if (*it == "linear") return KeyCurve::Linear();
        if (*it == "stepped") return KeyCurve::Stepped();
    } else if (it->is_array() && it->size() == 4) {
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number()) throw FormatError("bezier control values must be numbers");
            c[i] = NumberValue((*it)[i]);
        }
        return KeyCurve::Bezier(c[0], c[1], c[2], c[3]);
    }
    throw FormatError("\"curve\" must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

}  // namespace engine::rigjson
