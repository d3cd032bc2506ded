#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/json/json.h"
#include "engine/render/sprite.h"

// Pieces shared by the code templates of units, weapons and pick-ups: reading their tuning files
// (a value of the wrong type reads as the fallback: the template keeps its built-in default) and
// building their child objects.
namespace framework::templates {

// The object under key, or an empty one.
const engine::Json& Section(const engine::Json& json, const char* key);
float ReadFloat(const engine::Json& json, const char* key, float fallback);
bool ReadBool(const engine::Json& json, const char* key, bool fallback);
std::string ReadString(const engine::Json& json, const char* key, std::string fallback = {});
// A point written as [x, y].
engine::Vec2 ReadVec(const engine::Json& json, const char* key, engine::Vec2 fallback);
// The strings of an array (other items are skipped); empty when absent.
std::vector<std::string> ReadStrings(const engine::Json& json, const char* key);

// The art of a path, or none (headless tests run without an art library).
engine::SpritePtr Art(std::string_view path);
// A child object placed at `at` in its parent's space.
engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vec2 at = {});

}  // namespace framework::templates
