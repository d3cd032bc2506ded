#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/json/json_serializer.h"

namespace engine {

// The game's JSON value: nlohmann's ordered_json (objects keep the order of their keys) with
// the engine's strict serializer (see JsonSerializer). Use this type everywhere; a value of
// another nlohmann JSON type converts to it by copy.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, double, std::allocator,
                                  JsonSerializer, std::vector<std::uint8_t>>;

// Parses JSON text; on failure gives nothing and, in `error`, a message with the line and
// column of the fault. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact text, or indented by two spaces. Invalid UTF-8 in strings is replaced, not thrown.
std::string ToJsonText(const Json& json, bool pretty = false);

// Reads a T from JSON; any type error gives nothing and a message in `error`. Never throws.
template <class T>
std::optional<T> FromJson(const Json& json, std::string* error = nullptr) {
    try {
        return json.get<T>();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
    const auto json = ParseJson(text, error);
    if (!json) return std::nullopt;
    return FromJson<T>(*json, error);
}

}  // namespace engine

// Makes a plain record readable and writable as a JSON object whose keys are the field names,
// in the order given. Reading keeps the default of every missing key and ignores unknown keys;
// anything but an object is a type error. Use in the record's namespace:
//
//     struct StaticGunData { int id = 0; std::string name; std::vector<int> price; };
//     ENGINE_JSON_RECORD(StaticGunData, id, name, price)
//
// (nlohmann's own NLOHMANN_DEFINE_TYPE_* macros are bound to nlohmann::json and cannot
// write engine::Json.)
#define ENGINE_JSON_RECORD(Type, ...)                                                           \
    inline void to_json(::engine::Json& nlohmann_json_j, const Type& nlohmann_json_t) {         \
        nlohmann_json_j = ::engine::Json::object();                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    inline void from_json(const ::engine::Json& nlohmann_json_j, Type& nlohmann_json_t) {       \
        const Type nlohmann_json_default_obj{};                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }

namespace engine {
// Points in data files are {"x": .., "y": ..}; missing coordinates stay 0.
ENGINE_JSON_RECORD(Vec2, x, y)
}  // namespace engine
