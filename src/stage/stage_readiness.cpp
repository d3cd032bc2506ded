/*
 * Lists what would keep a stage from being built or played, as readable messages; an empty list
 * means that nothing was found. StageBuildProblems builds an inactive trial copy of the layout,
 * checks its zones and spawn point, and gathers the enemy kinds it names. It then destroys the
 * copy, adds the kinds from the stage's map data, and checks the data, rig and stats files of the
 * hero and of each kind.
 */
#include "stage/stage_readiness.h"

#include <fmt/format.h>

#include <set>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "data/profile/profile_manager.h"
#include "enemies/enemy_templates.h"
#include "engine/animation/rig_resources.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"
#include "stage/map.h"
#include "stage/map_data.h"
#include "stage/stage_templates.h"
#include "stage/tiled_map_builder.h"
#include "stage/trigger_point_boss.h"
#include "stage/zone.h"
#include "units/so_base_unit_stats.h"

namespace {

namespace sv = framework::StaticValue;

// A unit's data file, with the rig it names; `what` names the unit in the problems.
std::optional<engine::Json> CheckUnitData(const std::string& path, const std::string& what,
                                          std::vector<std::string>& problems) {
    auto data = engine::resources().LoadJson(path);
    if (!data) {
        problems.push_back(fmt::format("{}: no data \"{}\"", what, path));
        return std::nullopt;
    }
    const std::string rig = framework::templates::ReadString(*data, "rig", "Rig/soldier");
    // A bad rig is reported but the data is still returned, so the caller can go on to check the
    // stats and report both problems in one run.
    if (!engine::LoadRigResource(rig))
        problems.push_back(fmt::format("{}: the rig \"{}\" is missing or unusable", what, rig));
    return data;
}

void CheckHero(std::vector<std::string>& problems) {
    const UserProfile* profile = ProfileManager::UserProfile();
    // Without a profile or owned heroes the check falls back to the first hero and level 1.
    const int id = profile ? profile->ramboId.data() : sv::FIRST_RAMBO_ID;
    const int level = GameData::playerRambos ? GameData::playerRambos->GetRamboLevel(id) : 1;
    CheckUnitData(fmt::format("{}rambo_{}", sv::PATH_RAMBO, id), "the hero", problems);
    // Index 0 is used twice: id 2 at level 3 gives "Scriptable Object/Rambo/2/rambo_2_lv3".
    const std::string stats = fmt::format("Scriptable Object/Rambo/{0}/rambo_{0}_lv{1}", id, level);
    if (!engine::resources().LoadDataAsset<SO_BaseUnitStats>(stats))
        problems.push_back(fmt::format("the hero: no stats \"{}\"", stats));
}

void CheckEnemy(int id, std::vector<std::string>& problems) {
    const std::string what = fmt::format("enemy kind {}", id);
    const auto data = CheckUnitData(EnemyTemplatePath(id), what, problems);
    if (!data) return;
    std::string stats = framework::templates::ReadString(*data, "statsAssetPath");
    if (stats.empty()) return;  // a kind without levelled stats
    // The path may hold a level placeholder, and level 1 stands for all levels here: a path ending
    // in "_lv{0}" is looked up as "_lv1".
    if (const auto at = stats.find("{0}"); at != std::string::npos) stats.replace(at, 3, "1");
    if (!engine::resources().LoadJson(stats))
        problems.push_back(fmt::format("{}: no stats \"{}\"", what, stats));
}

void CheckLayout(const Map& map, const std::string& file, std::vector<std::string>& problems) {
    const auto zones = map.mainZones;
    if (zones.empty()) problems.push_back(file + ": no zone");
    bool final = false;
    for (const auto& zone : zones)
        if (const Zone* z = zone.Get(); z && z->isFinalZone) final = true;
    // Asked just when there are zones, so an empty layout gives one zone problem instead of two.
    if (!zones.empty() && !final) problems.push_back(file + ": no final zone");
    if (!map.playerSpawnPoint) problems.push_back(file + ": no playerSpawnPoint");
}

}  // namespace

std::vector<std::string> StageBuildProblems(std::string_view stageId, engine::Scene& scene) {
    std::vector<std::string> problems;
    const std::string path = MapTemplatePath(stageId);
    const std::string file = path + ".tmj";
    const auto tmj = engine::resources().LoadJson(path);
    if (!tmj) {
        problems.push_back(fmt::format("stage {} has no layout \"{}\"", stageId, file));
        // With no layout there is nothing to build, so the hero and enemy checks are skipped too.
        return problems;
    }
    engine::GameObject& root = scene.CreateObject("Stage check");
    root.SetActive(false);  // nothing of the trial copy runs
    for (const std::string& problem : BuildTiledMap(*tmj, root))
        problems.push_back(file + ": " + problem);
    // A set, so a kind named in several places is checked and reported once, in ascending order of
    // id.
    std::set<int> kinds;
    if (const Map* map = root.GetComponent<Map>()) {
        CheckLayout(*map, file, problems);
        for (const auto& list : {map->enemyTemplates, map->enemyAutoSpawnTemplates})
            for (const EnemyTemplateRef& kind : list) kinds.insert(kind.id);
        // The root is inactive, so the search has to include inactive objects to find the boss
        // triggers.
        for (const TriggerPointBoss* boss : root.GetComponentsInChildren<TriggerPointBoss>(true))
            kinds.insert(boss->bossTemplate);
    }
    // Map and boss pointers lead into the trial copy, so everything needed from them has been
    // copied to kinds or problems by now.
    scene.DestroyImmediate(root);
    if (const auto data = MapUtils::GetMapData<MapData>(stageId))
        for (const EnemySpawnData& record : data->enemyData) kinds.insert(record.id);
    CheckHero(problems);
    for (int id : kinds) CheckEnemy(id, problems);
    return problems;
}
