/*
 * Enters a stage or a survival run without the menus, through one registered scene whose component
 * runs the entry when it starts. The entry boots the profile and data, checks that the run can be
 * played, raises the gear if asked, sets the game's mode and only then loads the game-play scene.
 * A refusal is kept in static flags and quits the engine, so the caller can read the result after
 * the scene is gone.
 */
#include "app/direct_stage_entry.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>

#include "app/autoplay_gear.h"

#include "data/boot/boot_data_loader.h"
#include "data/game_data.h"
#include "data/json_resource.h"
#include "data/player/map_utils.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/text/case.h"
#include "framework/static_value.h"
#include "meta/profile_storage.h"
#include "stage/stage_readiness.h"
#include "stage/survival/arena_templates.h"

namespace app {

std::optional<Difficulty> DirectStageEntry::ParseDifficulty(const std::string& text) {
    // Both sides are put in lower case, so the names in the enum table may be written in any case
    // too.
    const std::string lower = engine::ToLowerInvariant(text);
    for (const auto& item : engine::EnumNames<Difficulty>::items)
        if (engine::ToLowerInvariant(item.name) == lower) return item.value;
    return std::nullopt;
}

namespace {

// Runs the entry once the scene is in place: a scene change asked for while a scene is being
// built would replace the build under its own feet.
class StageEntryStep : public engine::Component {
  public:
    explicit StageEntryStep(std::function<void()> step) : step_(std::move(step)) {}
    void Start() override { step_(); }

  private:
    std::function<void()> step_;
};

}  // namespace

void DirectStageEntry::RegisterEntry(engine::Engine& engine, std::function<void()> enter) {
    // The flags are static, so a new registration clears the result of an earlier entry in the
    // same process.
    failed_ = unbuildable_ = false;
    // The builder keeps its own copy of the step and copies it into each component, so the scene
    // can be built more than once.
    engine.Scenes().Register(kSceneName, [enter = std::move(enter)](engine::Scene& s) {
        s.CreateObject(kSceneName).AddComponent<StageEntryStep>(enter);
    });
}

void DirectStageEntry::Register(engine::Engine& engine, std::string dataDir, StageData stage,
                                bool botGear) {
    // Captured by value, because the step runs long after this call and its arguments are gone.
    RegisterEntry(
        engine, [dataDir = std::move(dataDir), stage, botGear] { Enter(dataDir, stage, botGear); });
}

void DirectStageEntry::RegisterSurvival(engine::Engine& engine, std::string dataDir, bool botGear) {
    RegisterEntry(engine,
                  [dataDir = std::move(dataDir), botGear] { EnterSurvival(dataDir, botGear); });
}

bool DirectStageEntry::Boot(const std::string& dataDir) {
    ProfileStorage::Open(dataDir);
    ProfileStorage::ApplyVolumes();
    SetJsonResourceLoader([](std::string_view path) { return engine::resources().LoadJson(path); });
    // Only broken game data becomes a refusal, with exit status 2; an exception of another type
    // passes through to the caller.
    try {
        BootDataLoader::Load();
    } catch (const GameDataError& e) {
        spdlog::error("Start-up stopped: {}", e.what());
        Refuse(false);
        return false;
    }
    return true;
}

void DirectStageEntry::EnterSurvival(const std::string& dataDir, bool botGear) {
    if (!Boot(dataDir)) return;
    if (SurvivalArenas::TemplatePaths().empty()) {
        spdlog::error("--survival: no arena under \"{}\"", SurvivalArenas::kFolder);
        return Refuse(true);
    }
    // Comes after the arena check, so a refused run does not change the gear.
    if (botGear) AutoplayGear::Equip(kSurvivalGearStage);
    GameData::mode = GameMode::Survival;
    // Not a tournament entry: the run draws from the command line's seed.
    GameData::playerTournamentData.entryId.clear();
    GameData::playerTournamentData.entrySeed = 0;
    engine::Engine::Current().Scenes().LoadScene(framework::StaticValue::SCENE_GAME_PLAY);
}

void DirectStageEntry::Enter(const std::string& dataDir, const StageData& stage, bool botGear) {
    if (!Boot(dataDir)) return;
    const auto& stages = *GameData::staticCampaignStageData;
    // A test stage need not be in the stage table, but it still has to pass the build check below.
    if (!MapUtils::IsTestStage(stage.id) &&
        std::none_of(stages.begin(), stages.end(),
                     [&](const auto& s) { return s.stageNameId == stage.id; })) {
        spdlog::error("--stage {}: no such stage in the stage table", stage.id);
        return Refuse(false);
    }
    // Lists all the problems found, not just the first, and ends with the exit status for a stage
    // that cannot be built.
    if (const auto problems = StageBuildProblems(stage.id, engine::Engine::Current().ActiveScene());
        !problems.empty()) {
        spdlog::error("--stage {}: the stage cannot be built", stage.id);
        for (const std::string& problem : problems) spdlog::error("  {}", problem);
        return Refuse(true);
    }
    // Both checks are behind us here, so a refused stage leaves the profile's gear as it was.
    if (botGear) AutoplayGear::Equip(stage.id);
    GameData::mode = GameMode::Campaign;
    // Mode and stage are set before the load is asked for, so the new scene does not start with
    // old values.
    GameData::currentStage = stage;
    engine::Engine::Current().Scenes().LoadScene(framework::StaticValue::SCENE_GAME_PLAY);
}

void DirectStageEntry::Refuse(bool unbuildable) {
    failed_ = true;
    unbuildable_ = unbuildable;
    // Quit does not leave the calling function, so callers must return right after a refusal or
    // they would go on to load the scene.
    engine::Engine::Current().Quit();
}

}  // namespace app
