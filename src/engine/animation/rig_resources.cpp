/*
 * Looks a rig up in a static map and loads it on the first request. Failures are stored as null
 * too, so a path that failed is neither retried nor warned about again.
 */
#include "engine/animation/rig_resources.h"

#include <spdlog/spdlog.h>

#include <map>

#include "engine/animation/rig_parser.h"
#include "engine/resources/resources.h"

namespace engine {

std::shared_ptr<const RigData> LoadRigResource(const std::string& resourcePath) {
    static std::map<std::string, std::shared_ptr<const RigData>> cache;
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<const RigData> rig;
    if (const auto json = resources().LoadJson(resourcePath))
        rig = ParseRig(*json, resourcePath).rig;
    if (!rig) spdlog::warn("rig \"{}\" is missing or unusable", resourcePath);
    return cache[resourcePath] = rig;
}

}  // namespace engine
