/*
 * Reads optional values from parsed JSON and makes sprites and child objects for templates. The
 * readers share one pattern: find the key, check the type, then convert, so a missing key and a
 * wrong type end the same way and no conversion runs on an unchecked value.
 */
#include "framework/template_parts.h"

#include "engine/core/scene.h"
#include "engine/render/art_library.h"

namespace framework::templates {

const engine::Json& Section(const engine::Json& json, const char* key) {
    // Static because the function returns a reference, which a local object would leave dangling.
    // Otherwise the result points into json, so it must not outlive it.
    static const engine::Json empty = engine::Json::object();
    const auto it = json.find(key);
    return it != json.end() && it->is_object() ? *it : empty;
}

float ReadFloat(const engine::Json& json, const char* key, float fallback) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<float>() : fallback;
}

bool ReadBool(const engine::Json& json, const char* key, bool fallback) {
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string ReadString(const engine::Json& json, const char* key, std::string fallback) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : fallback;
}

engine::Vec2 ReadVec(const engine::Json& json, const char* key, engine::Vec2 fallback) {
    const auto it = json.find(key);
    // The size is tested before the items are read. A bad point is refused whole: [3, "a"] gives
    // the fallback, not 3 with a default y.
    if (it == json.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::vector<std::string> ReadStrings(const engine::Json& json, const char* key) {
    std::vector<std::string> out;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return out;
    // Order is kept: ["a", 3, "b"] gives "a", "b".
    for (const engine::Json& item : *it)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

engine::SpritePtr Art(std::string_view path) {
    engine::ArtLibrary* art = engine::ArtLibrary::Find();
    return art ? art->Load(path) : nullptr;
}

engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vec2 at) {
    engine::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(at);
    return child;
}

}  // namespace framework::templates
