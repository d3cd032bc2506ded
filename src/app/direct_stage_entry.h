#pragma once

#include <string>

#include "data/stage_data.h"
#include "engine/core/engine.h"

namespace app {

// --stage: the first scene opens the profile and loads the game's data as the title screen
// would, then enters the stage at the difficulty as the menu would (campaign mode, no boosters
// chosen on a sheet). A stage id that the stage table does not list stops the run.
class DirectStageEntry {
  public:
    static constexpr const char* kSceneName = "Stage Entry";

    // "normal", "hard", "crazy" (any letter case), else nothing.
    static std::optional<Difficulty> ParseDifficulty(const std::string& text);
    // Registers the entry scene (load it to start); the game's scenes must be registered.
    static void Register(engine::Engine& engine, std::string dataDir, StageData stage);
    // True once the entry refused the stage or its data; the run should end with an error.
    static bool Failed() { return failed_; }

  private:
    static void Enter(const std::string& dataDir, const StageData& stage);
    static inline bool failed_ = false;
};

}  // namespace app
