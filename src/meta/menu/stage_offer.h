#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

// Which campaign stages this build can play, asked at run time (stages arrive with their
// layouts). Set by the application, as the battlefield's parts lie above the menus.
struct StageOffer {
    // Cheap: whether the stage has a layout at all; the map shows the others as coming soon.
    using Offered = std::function<bool(std::string_view stageId)>;
    // Thorough, before entering: why the stage cannot be built, one line each, or nothing.
    using Check = std::function<std::vector<std::string>(std::string_view, engine::Scene&)>;

    inline static Offered offered;
    inline static Check check;

    static bool IsOffered(std::string_view stageId) { return !offered || offered(stageId); }
    static std::vector<std::string> Problems(std::string_view stageId, engine::Scene& scene) {
        return check ? check(stageId, scene) : std::vector<std::string>{};
    }
};
