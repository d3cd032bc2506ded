#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

// Why a campaign stage cannot be played, one line each, or nothing when it can: its layout must
// exist and build without a problem, with a zone, a final zone and the hero's spawn point; the
// hero's data, rig and stats at the player's level must exist, and so must the data, rig and
// first-level stats of every enemy kind the stage uses. A trial copy of the layout is built into
// `scene` and removed again. Needs the stage and enemy templates registered and the player's
// records loaded (without them the first hero is checked at level 1).
std::vector<std::string> StageBuildProblems(std::string_view stageId, engine::Scene& scene);
