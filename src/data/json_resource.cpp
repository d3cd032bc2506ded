/*
 * Keeps one process-wide loader that LoadJsonResource calls for each read; until
 * SetJsonResourceLoader fills it, reads warn and give nothing.
 */
#include "data/json_resource.h"

#include <spdlog/spdlog.h>

namespace {

// Built on first use, so it is ready even for calls during static initialisation.
JsonResourceLoader& Loader() {
    static JsonResourceLoader loader;
    return loader;
}

}  // namespace

void SetJsonResourceLoader(JsonResourceLoader loader) {
    Loader() = std::move(loader);
}

std::optional<engine::Json> LoadJsonResource(std::string_view path) {
    if (!Loader()) {
        spdlog::warn("Game data: no resource loader is set; \"{}\" cannot be read", path);
        return std::nullopt;
    }
    return Loader()(path);
}

void WarnUnreadableAsset(std::string_view path, std::string_view error) {
    spdlog::warn("Game data: \"{}\" does not read as its data type: {}", path, error);
}
