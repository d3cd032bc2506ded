#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "data/game_enums.h"
#include "data/json_resource.h"
#include "data/reward_data.h"
#include "data/stage_data.h"

// Campaign progress questions. A stage id is the map number, a point and the stage number
// ("1.10"); ids are compared as whole texts.
class MapUtils {
  public:
    // The number before the first "."; 0 (no map) when there is none.
    static MapType GetMapType(std::string_view stageId);
    // "STORM DESERT", "MUTANT LAB", "SILENT JUNGLE"; empty for other values.
    static std::string GetMapName(MapType map);
    // The stage's enemy placement from "JSON/Map Enemy Data/" + name, read as T once per name
    // for the life of the process; null (and a log line) when it cannot be read.
    template <class T>
    static std::shared_ptr<const T> GetMapData(std::string_view name);

    // Stage records of the map in the stage table.
    static int32_t GetNumberOfStage(MapType map);
    static bool IsLastStageInMap(std::string_view stageId);
    static bool IsLastMap(MapType map);
    static bool IsLastDifficulty(Difficulty difficulty);
    // The next stage of the map; after a map's last stage the first of the next map; after the
    // last map's last stage that same stage. An id that is not "m.s" is given back as it is.
    static std::string GetNextStage(std::string_view stageId);
    // "1.1" before any stage is completed, else the stage after the last one completed first.
    static std::string GetCurrentProgressStageId();
    static bool IsStagePassed(std::string_view stageId, Difficulty difficulty);
    // A test stage ("test_…"): a layout in the resources for trying content, outside the stage
    // table; it can be entered directly and its wins are not recorded as campaign progress.
    static bool IsTestStage(std::string_view stageId) { return stageId.starts_with("test_"); }
    // Normal until a difficulty is completed; then one above the highest completed, at most Crazy.
    static Difficulty GetHighestPlayableDifficulty(std::string_view stageId);
    // Stars (difficulties completed) over the map's stages, or of one stage.
    static int32_t GetNumberOfStar(MapType map);
    static int32_t GetNumberOfStar(std::string_view stageId);
    static std::optional<RewardList> GetFirstTimeRewards(std::string_view stageId,
                                                         Difficulty difficulty);
    static std::optional<RewardList> GetStaticRewards(std::string_view stageId,
                                                      Difficulty difficulty);
    // Marks the stage complete at its difficulty (a first completion appends the stage, making
    // it the last entry); saves. Already passed: nothing.
    static void UnlockCampaignProgress(const StageData& stage);

    // Forgets the cached map data (tests, and a change of resource root).
    static void ClearMapDataCache() { mapDataCache.clear(); }

  private:
    inline static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>,
                           std::less<>>
        mapDataCache;
};

template <class T>
std::shared_ptr<const T> MapUtils::GetMapData(std::string_view name) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(name));
    if (const auto it = mapDataCache.find(key); it != mapDataCache.end())
        return std::static_pointer_cast<const T>(it->second);
    auto data = LoadDataAsset<T>("JSON/Map Enemy Data/" + std::string(name));
    if (data) mapDataCache.emplace(std::move(key), data);
    return data;
}
