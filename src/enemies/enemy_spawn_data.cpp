/*
 * Converts a spawn record to and from JSON under the same keys. Writing puts out every field;
 * reading starts from a default record and replaces only what the JSON holds, so short records are
 * valid.
 */
#include "enemies/enemy_spawn_data.h"

void to_json(engine::Json& json, const EnemySpawnData& d) {
    json = engine::Json{
        {"index", d.index},           {"id", d.id},
        {"level", d.level},           {"position", {{"x", d.position.x}, {"y", d.position.y}}},
        {"zoneId", d.zoneId},         {"packId", d.packId},
        {"isMainUnit", d.isMainUnit}, {"isCanMove", d.isCanMove},
        {"isCanJump", d.isCanJump},   {"isRunPassArea", d.isRunPassArea},
        {"bounty", d.bounty},         {"items", d.items}};
}

namespace {

// A missing key leaves the field as it was; a key that is present must convert to T, or get
// throws.
template <class T>
void ReadKey(const engine::Json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end()) field = it->template get<T>();
}

}  // namespace

void from_json(const engine::Json& json, EnemySpawnData& d) {
    if (!json.is_object())
        throw engine::Json::type_error::create(302, "a spawn record is an object", &json);
    // Clears what a reused record held before: {"id": 4} gives level 1 and isCanMove true whatever
    // was in d.
    d = EnemySpawnData{};
    ReadKey(json, "index", d.index);
    ReadKey(json, "id", d.id);
    ReadKey(json, "level", d.level);
    if (const auto it = json.find("position"); it != json.end()) {
        if (!it->is_object())
            throw engine::Json::type_error::create(302, "position is an object", &*it);
        // Each coordinate is optional too: {"x": 3} keeps the default y.
        ReadKey(*it, "x", d.position.x);
        ReadKey(*it, "y", d.position.y);
    }
    ReadKey(json, "zoneId", d.zoneId);
    ReadKey(json, "packId", d.packId);
    ReadKey(json, "isMainUnit", d.isMainUnit);
    ReadKey(json, "isCanMove", d.isCanMove);
    ReadKey(json, "isCanJump", d.isCanJump);
    ReadKey(json, "isRunPassArea", d.isRunPassArea);
    ReadKey(json, "bounty", d.bounty);
    ReadKey(json, "items", d.items);
}
