#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The gear a player who won the campaign stages before a stage has bought by then, for the
// bot's runs (--bot-gear), as data ("JSON/Autoplay/campaign_gear"): an entry holds from its
// stage on until the next entry's.
struct AutoplayGear {
    struct Gun {
        int id = 0;
        int level = 1;
    };
    int ramboLevel = 1;
    std::vector<Gun> guns;
    int gunNormalId = 0;

    static constexpr const char* kPath = "JSON/Autoplay/campaign_gear";

    // The gear for `stageId` ("1.5"); none before the first entry, or when the file is missing
    // or malformed (logged).
    static std::optional<AutoplayGear> ForStage(std::string_view stageId);
    // Raises the loaded profile to the gear for `stageId` (--bot-gear): levels are raised, never
    // lowered, missing guns are added, and the normal gun is equipped. Saves the records.
    static void Equip(std::string_view stageId);
};

}  // namespace app
