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

void ReadVec2(const engine::Json& json, const char* key, engine::Vec2& v) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    RequireObject(*it, key);
    ReadKey(*it, "x", v.x);
    ReadKey(*it, "y", v.y);
}

engine::Json Vec2Json(engine::Vec2 v) {
    return engine::Json{{"x", v.x}, {"y", v.y}};
}

}  // namespace

void to_json(engine::Json& json, const BomberPointData& d) {
    json = engine::Json{{"position", Vec2Json(d.position)},
                        {"isFromLeft", d.isFromLeft},
                        {"levelInNormal", d.levelInNormal}};
}
void from_json(const engine::Json& json, BomberPointData& d) {
    RequireObject(json, "a bomber point");
    d = {};
    ReadVec2(json, "position", d.position);
    ReadKey(json, "isFromLeft", d.isFromLeft);
    ReadKey(json, "levelInNormal", d.levelInNormal);
}

void to_json(engine::Json& json, const HelicopterPointData& d) {
    json = engine::Json{{"position", Vec2Json(d.position)},
                        {"levelInNormal", d.levelInNormal},
                        {"isFinalBoss", d.isFinalBoss}};
}
void from_json(const engine::Json& json, HelicopterPointData& d) {
    RequireObject(json, "a helicopter point");
    d = {};
    ReadVec2(json, "position", d.position);
    ReadKey(json, "levelInNormal", d.levelInNormal);
    ReadKey(json, "isFinalBoss", d.isFinalBoss);
}

void to_json(engine::Json& json, const BossPointData& d) {
    json = engine::Json{{"position", Vec2Json(d.position)}, {"bossId", d.bossId}};
}
void from_json(const engine::Json& json, BossPointData& d) {
    RequireObject(json, "a boss point");
    d = {};
    ReadVec2(json, "position", d.position);
    ReadKey(json, "bossId", d.bossId);
}

void to_json(engine::Json& json, const MapData& d) {
    json = engine::Json{{"enemyData", d.enemyData},
                        {"bomberData", d.bomberData},
                        {"helicopterData", d.helicopterData}};
    if (d.bossData) json["bossData"] = *d.bossData;
}
void from_json(const engine::Json& json, MapData& d) {
    RequireObject(json, "map data");
    d = {};
    ReadKey(json, "enemyData", d.enemyData);
    ReadKey(json, "bomberData", d.bomberData);
    ReadKey(json, "helicopterData", d.helicopterData);
    if (const auto it = json.find("bossData"); it != json.end() && !it->is_null())
        d.bossData = it->get<BossPointData>();
}
