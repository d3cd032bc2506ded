#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/json.h"

// Where the game data reads its JSON resources. The application points this at the resource
// root once at start-up; tests point it at their fixtures. A loader returns nothing when the
// resource is missing or not valid JSON (and says why in the log).
using JsonResourceLoader = std::function<std::optional<engine::Json>(std::string_view path)>;

void SetJsonResourceLoader(JsonResourceLoader loader);
// Nothing, with a warning, when no loader is set or the resource is absent.
std::optional<engine::Json> LoadJsonResource(std::string_view path);

// A table the game cannot start without is missing or does not read as its record type. The
// message names the resource.
class GameDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a required resource as T; throws GameDataError naming the resource otherwise.
template <class T>
T RequireJsonResource(std::string_view path) {
    const auto json = LoadJsonResource(path);
    if (!json)
        throw GameDataError("required resource \"" + std::string(path) +
                            "\" is missing or unreadable");
    std::string error;
    auto value = engine::FromJson<T>(*json, &error);
    if (!value)
        throw GameDataError("required resource \"" + std::string(path) +
                            "\" does not read as its table: " + error);
    return *std::move(value);
}

// A record template (a new player's record, a developer replacement) that must read as Record:
// the record and the resource's JSON text to store. Throws GameDataError, the message starting
// with `described`, otherwise.
template <class Record>
std::pair<Record, std::string> RequireRecordResource(std::string_view path,
                                                     const std::string& described) {
    const auto json = RequireJsonResource<engine::Json>(path);
    std::string error;
    auto record = engine::FromJson<Record>(json, &error);
    if (!record) throw GameDataError(described + " does not read as its record: " + error);
    return {*std::move(record), engine::ToJsonText(json)};
}

// Logs that an optional data asset could not be read.
void WarnUnreadableAsset(std::string_view path, std::string_view error);

// A per-level stats asset (or another optional data record): null, with a warning, when the
// resource is absent or does not read as T. Read fresh on every call; caching is the resource
// layer's business.
template <class T>
std::shared_ptr<const T> LoadDataAsset(std::string_view path) {
    const auto json = LoadJsonResource(path);
    if (!json) return nullptr;
    std::string error;
    auto value = engine::FromJson<T>(*json, &error);
    if (!value) {
        WarnUnreadableAsset(path, error);
        return nullptr;
    }
    return std::make_shared<const T>(*std::move(value));
}
