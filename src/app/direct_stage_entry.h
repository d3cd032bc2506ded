#pragma once

#include <functional>
#include <string>

#include "data/stage_data.h"
#include "engine/core/engine.h"

namespace app {

// --stage: the first scene opens the profile and loads the game's data as the title screen
// would, then enters the stage at the difficulty as the menu would (campaign mode, no boosters
// chosen on a sheet). A stage id that the stage table does not list stops the run, and so does a
// stage that cannot be built (StageBuildProblems), before anything of it is played.
class DirectStageEntry {
  public:
    static constexpr const char* kSceneName = "Stage Entry";
    // The exit status of a run whose stage cannot be built (its layout, rig or stats missing or
    // broken); other refusals exit with 2.
    static constexpr int kExitStageCannotBeBuilt = 3;

    // "normal", "hard", "crazy" (any letter case), else nothing.
    static std::optional<Difficulty> ParseDifficulty(const std::string& text);
    // The stage whose gear a bot's survival run is given (--bot-gear): the end of the first map.
    static constexpr const char* kSurvivalGearStage = "1.8";

    // Registers the entry scene (load it to start); the game's scenes must be registered.
    // With `botGear`, the profile's gear is first raised to what a player has by the stage.
    static void Register(engine::Engine& engine, std::string dataDir, StageData stage,
                         bool botGear = false);
    // The same for --survival: a survival run outside the tournament (no entry, no seed of
    // its own), refused when no arena is there to play.
    static void RegisterSurvival(engine::Engine& engine, std::string dataDir, bool botGear = false);
    // True once the entry refused the stage or its data; the run should end with an error.
    static bool Failed() { return failed_; }
    // The exit status for a failed entry.
    static int FailureExitCode() { return unbuildable_ ? kExitStageCannotBeBuilt : 2; }

  private:
    static void RegisterEntry(engine::Engine& engine, std::function<void()> enter);
    // Opens the profile and boots the data; false (refused) when the data cannot be loaded.
    static bool Boot(const std::string& dataDir);
    static void Enter(const std::string& dataDir, const StageData& stage, bool botGear);
    static void EnterSurvival(const std::string& dataDir, bool botGear);
    static void Refuse(bool unbuildable);
    static inline bool failed_ = false;
    static inline bool unbuildable_ = false;
};

}  // namespace app
