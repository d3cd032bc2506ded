#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/json/json.h"

namespace engine {

// What a resource path is asked for as; each kind has its file extensions, tried in order:
// Text .json, .tmj, .txt; Image .png; Audio .wav, .ogg.
enum class ResourceKind { Text, Image, Audio };

// A required resource is missing or unreadable; the message names the resource and the file.
class ResourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Authored content under one root folder, addressed by resource paths such as
// "JSON/Static Data/static_gun_data": '/'-separated, case-sensitive, spaces allowed, the
// extension left out (or one of the kind's own). Paths that are absolute or contain "..",
// backslashes, empty segments or NUL bytes are refused, as is any file that resolves, through
// symbolic links, outside the root; a refusal logs a warning naming the path.
// Main thread only.
class Resources {
  public:
    Resources() = default;
    explicit Resources(const std::filesystem::path& root) { SetRoot(root); }

    // Also empties the data asset cache.
    void SetRoot(const std::filesystem::path& root);
    // The root as an absolute path with symbolic links resolved.
    const std::filesystem::path& Root() const { return root_; }

    // The file a resource path names, or nothing when there is none (silently) or the path is
    // refused (with a warning).
    std::optional<std::filesystem::path> Resolve(std::string_view path, ResourceKind kind) const;
    bool Exists(std::string_view path, ResourceKind kind) const;

    // Optional resources: absent, with a warning saying why, when missing or unreadable.
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<Json> LoadJson(std::string_view path) const;

    // A required table: throws ResourceError when it is missing, refused or not valid JSON.
    Json RequireJson(std::string_view path) const;

    // A data record read from a JSON resource, parsed once per type and path and shared
    // afterwards. Null, with a warning, when the resource is missing or does not read as T;
    // failures are not remembered, so a later call tries again.
    template <class T>
    std::shared_ptr<const T> LoadDataAsset(std::string_view path);

    void ClearCache() { cache_.clear(); }

  private:
    struct Lookup {
        std::optional<std::filesystem::path> file;
        std::string problem;  // why there is no file
        bool refused = false;
    };
    Lookup Find(std::string_view path, ResourceKind kind) const;
    // On failure these give nothing and the reason in `problem`.
    std::optional<std::string> TryText(std::string_view path, std::string& problem,
                                       std::filesystem::path& file) const;
    std::optional<Json> TryJson(std::string_view path, std::string& problem) const;
    static void Warn(std::string_view path, std::string_view problem);

    std::filesystem::path root_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

// The process-wide resources, set up by the application at start-up.
Resources& resources();

template <class T>
std::shared_ptr<const T> Resources::LoadDataAsset(std::string_view path) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
    if (const auto it = cache_.find(key); it != cache_.end())
        return std::static_pointer_cast<const T>(it->second);
    const auto json = LoadJson(path);
    if (!json) return nullptr;
    std::string error;
    auto value = FromJson<T>(*json, &error);
    if (!value) {
        Warn(path, "does not read as its data type: " + error);
        return nullptr;
    }
    auto asset = std::make_shared<const T>(std::move(*value));
    cache_.emplace(std::move(key), asset);
    return asset;
}

}  // namespace engine
