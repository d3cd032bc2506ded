#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation.h"

namespace engine {

// What a clip curve drives on its target object (format in docs/content.md).
enum class ClipProperty : uint8_t {
    X,  // local position
    Y,
    Rotation,  // local rotation, degrees
    ScaleX,    // local scale
    ScaleY,
    Color,   // through the object's AnimatedVisual
    Active,  // stepped: the object is active while the value is at least 1/2
    Sprite,  // stepped: a sprite name through the object's AnimatedVisual
};

struct ClipCurve {
    std::string path;  // child path from the animated object; empty: the object itself
    ClipProperty property = ClipProperty::X;
    CurveTimeline keys;  // numeric properties
    std::vector<float> spriteTimes;
    std::vector<std::string> sprites;
};

struct ClipEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

enum class ClipWrap : uint8_t {
    Once,          // plays to its end, then stops holding the last values
    Loop,          // restarts at its end
    ClampForever,  // plays to its end and keeps playing its last values
};

// Keyed properties of a simple object and its children, with events at key times.
struct AnimationClip {
    std::string name;
    float duration = 0;
    ClipWrap wrap = ClipWrap::Once;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time
};

struct ClipParseResult {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<std::string> problems;
};

// The clip is named by its "name" field, else by `name`. Malformed clips yield null and a
// logged problem.
ClipParseResult ParseClip(const nlohmann::ordered_json& json, std::string name);
ClipParseResult LoadClipFile(const std::filesystem::path& file);

}  // namespace engine
