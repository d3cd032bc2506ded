#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/rig_data.h"

namespace engine {

// The outcome of reading a rig file (format in docs/content.md). `rig` is null when the file is
// unusable (not JSON, bones or slots malformed); smaller authoring errors (a key naming an
// unknown bone, a bad colour) skip the offending item and are listed in `problems`. Every
// problem is also logged.
struct RigParseResult {
    std::shared_ptr<const RigData> rig;
    std::vector<std::string> problems;
};

RigParseResult ParseRig(const nlohmann::ordered_json& json, std::string name);
RigParseResult ParseRigText(std::string_view text, std::string name);
// The rig's name is the file name without its extension.
RigParseResult LoadRigFile(const std::filesystem::path& file);

}  // namespace engine
