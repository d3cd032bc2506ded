#include "fuzz/fuzz_targets.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/game_data.h"
#include "data/json_resource.h"
#include "data/profile/profile_manager.h"
#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_bindings.h"
#include "engine/json/json.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/prefs_store.h"
#include "framework/game_layers.h"
#include "fuzz/online_fuzz_targets.h"
#include "stage/camera_follow.h"
#include "stage/tiled_map_builder.h"
#include "support/static_table_paths.h"

namespace fuzz {

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

void Quiet() {
    static const bool once = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)once;
}

// The data fixtures (tests/fixtures/data), parsed once; a path may be replaced by the input.
class Fixtures {
  public:
    std::optional<engine::Json> Load(std::string_view path) {
        if (path == replaced_) return replacement_;
        auto it = cache_.find(std::string(path));
        if (it == cache_.end()) {
            std::ifstream in(std::string(BRINDLE_FIXTURES_DIR) + "/data/" + std::string(path) +
                             ".json");
            std::optional<engine::Json> json;
            if (in) {
                std::stringstream text;
                text << in.rdbuf();
                json = engine::ParseJson(text.str());
            }
            it = cache_.emplace(std::string(path), std::move(json)).first;
        }
        return it->second;
    }
    void Replace(std::string path, std::optional<engine::Json> json) {
        replaced_ = std::move(path);
        replacement_ = std::move(json);
    }

  private:
    std::map<std::string, std::optional<engine::Json>> cache_;
    std::string replaced_;
    std::optional<engine::Json> replacement_;
};

Fixtures& DataFixtures() {
    static Fixtures fixtures;
    static const bool hooked = [] {
        SetJsonResourceLoader([](std::string_view path) { return fixtures.Load(path); });
        return true;
    }();
    (void)hooked;
    return fixtures;
}

bool Finite(engine::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void CheckPlaced(const engine::Transform& t) {
    if (!Finite(t.Position())) Broken("a map object was placed at a non-finite position");
    for (const engine::Transform* child : t.Children()) CheckPlaced(*child);
}

// A map file: built into a scene and given a frame (colliders reach the physics world). Whatever
// the builder accepts must be placed at finite positions.
void RunTiled(std::string_view input) {
    Quiet();
    static engine::Engine engine(engine::EngineConfig{true, 1234, 8});
    const auto json = engine::ParseJson(input);
    if (!json) return;
    engine::Scene& scene = engine.ActiveScene();
    scene.Clear();
    // What a stage scene holds around its map: the physics layers and the following camera.
    framework::GameLayers::SetUp(engine::PhysicsWorld::Of(scene));
    scene.CreateObject("Main Camera").AddComponent<CameraFollow>();
    engine::GameObject& root = scene.CreateObject("Map");
    root.SetActive(false);
    BuildTiledMap(*json, root);
    root.SetActive(true);
    engine.RunFrames(1);
    CheckPlaced(root.transform());
    scene.Clear();
}

constexpr const auto& kTables = test_support::kStaticTablePaths;

// A static table: the first byte picks the table, the rest is its text; the other tables are the
// fixtures. A table is loaded or refused with GameDataError, nothing else.
void RunTables(std::string_view input) {
    Quiet();
    if (input.empty()) return;
    Fixtures& fixtures = DataFixtures();
    const size_t pick = static_cast<unsigned char>(input[0]) % std::size(kTables);
    fixtures.Replace(kTables[pick], engine::ParseJson(input.substr(1)));
    GameData::Clear();
    try {
        BootDataLoader::LoadStaticData();
    } catch (const GameDataError&) {
    }
    fixtures.Replace({}, std::nullopt);
    GameData::Clear();
}

using RecordKey = Brindle::Sdk::PrefsHelper::StringProfileData UserProfile::*;
constexpr RecordKey kRecords[] = {
    &UserProfile::playerProfile,
    &UserProfile::playerResourcesData,
    &UserProfile::playerRamboData,
    &UserProfile::playerRamboSkillData,
    &UserProfile::playerGunData,
    &UserProfile::playerGrenadeData,
    &UserProfile::playerMeleeWeaponData,
    &UserProfile::playerCampaignProgessData,
    &UserProfile::playerCampaignStageProgessData,
    &UserProfile::playerCampaignRewardProgessData,
    &UserProfile::playerBoosterData,
    &UserProfile::playerSelectingBooster,
    &UserProfile::playerDailyQuestData,
    &UserProfile::playerAchievementData,
    &UserProfile::playerTutorialData,
};

// A stored player record: the first byte picks the record, the rest is the text found in the
// store. Loading never fails on it: the record is read or rebuilt from its template, and then
// every record exists.
void RunRecords(std::string_view input) {
    Quiet();
    if (input.empty()) return;
    static engine::PrefsStore store;  // never opened: memory only
    static const bool booted = [] {
        DataFixtures();
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        BootDataLoader::LoadStaticData();
        return true;
    }();
    (void)booted;
    UserProfile& profile = *ProfileManager::UserProfile();
    const size_t pick = static_cast<unsigned char>(input[0]) % std::size(kRecords);
    (profile.*kRecords[pick]).Set(std::string(input.substr(1)));
    BootDataLoader::LoadPlayerData();
    if (!GameData::playerProfile || !GameData::playerResources || !GameData::playerGuns ||
        !GameData::playerCampaignStageProgress || !GameData::playerAchievements ||
        !GameData::playerTutorials)
        Broken("a player record is missing after loading");
}

// A rig file: parsed, and every animation it gives posed at its start, middle and end.
void RunRig(std::string_view input) {
    Quiet();
    const engine::RigParseResult result = engine::ParseRigText(input, "fuzz");
    if (!result.rig) return;
    engine::Skeleton skeleton(result.rig);
    for (const engine::Animation& animation : result.rig->Animations())
        for (const float at : {0.0f, animation.Duration() / 2, animation.Duration()}) {
            skeleton.SetToSetupPose();
            animation.Apply(skeleton, at, 1, {});
            skeleton.UpdateWorldTransform();
        }
}

// The controls settings file.
void RunControls(std::string_view input) {
    Quiet();
    const auto json = nlohmann::ordered_json::parse(input, nullptr, false);
    if (json.is_discarded()) return;
    (void)engine::ParseBindings(json, "fuzz");
}

constexpr Target kTargets[] = {
    {"tiled", "a stage layout (Tiled JSON map)", RunTiled},
    {"tables", "a static table (byte 0 picks the table)", RunTables},
    {"records", "a stored player record (byte 0 picks the record)", RunRecords},
    {"rig", "a rig file", RunRig},
    {"controls", "the controls settings file", RunControls},
    {"time_answer", "the time service's answer", RunTimeAnswer},
    {"pipe", "a pipe-text leaderboard", RunPipeBoard},
    {"week_id", "a tournament week id", RunWeekId},
    {"request_path", "a request target of the services", RunRequestPath},
    {"request_body", "a JSON request body of the services", RunRequestBody},
    {"rooms_ticket", "a rooms ticket (checked with a fixed key)", RunRoomsTicket},
    {"realtime_frame", "a message of the realtime channel", RunRealtimeFrame},
};

}  // namespace

std::span<const Target> Targets() {
    return kTargets;
}

const Target* FindTarget(std::string_view name) {
    for (const Target& t : kTargets)
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace fuzz
