/*
 * Maps a stage's placement record to and from JSON. Reading insists on an object at the top but
 * takes each key as optional, so sparse data gives empty lists and no boss.
 */
#include "stage/map_data.h"

namespace {

void RequireObject(const engine::Json& json, const char* what) {
    if (!json.is_object())
        throw engine::Json::type_error::create(302, std::string(what) + " is an object", &json);
}

template <class T>
void ReadKey(const engine::Json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end()) field = it->template get<T>();
}

}  // namespace

void to_json(engine::Json& json, const MapData& d) {
    json = engine::Json{{"enemyData", d.enemyData},
                        {"bomberData", d.bomberData},
                        {"helicopterData", d.helicopterData}};
    if (d.bossData) json["bossData"] = *d.bossData;
}
void from_json(const engine::Json& json, MapData& d) {
    RequireObject(json, "map data");
    // Clears what a reused record held; ReadKey leaves a field alone when its key is missing.
    d = {};
    ReadKey(json, "enemyData", d.enemyData);
    ReadKey(json, "bomberData", d.bomberData);
    ReadKey(json, "helicopterData", d.helicopterData);
    // A null boss counts as no boss.
    if (const auto it = json.find("bossData"); it != json.end() && !it->is_null())
        d.bossData = it->get<BossPointData>();
}
