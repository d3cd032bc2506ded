/*
 * Reads keyed clips for simple objects from JSON into AnimationClip data. LoadClipFile parses the
 * text and hands it to ParseClip, which reads the wrap mode, then the curves, then the events,
 * while tracking the latest key time as the default duration. Format errors are thrown by the
 * helpers and caught in ParseClip, so callers get a null clip and a problem text instead of an
 * exception.
 */
#include "engine/animation/animation_clip.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/animation/rig_json.h"

namespace engine {

using rigjson::Json;

namespace {

struct PropertyName {
    std::string_view name;
    ClipProperty property;
};
constexpr PropertyName kProperties[] = {
    {"x", ClipProperty::X},
    {"y", ClipProperty::Y},
    {"rotation", ClipProperty::Rotation},
    {"scaleX", ClipProperty::ScaleX},
    {"scaleY", ClipProperty::ScaleY},
    {"color", ClipProperty::Color},
    {"active", ClipProperty::Active},
    {"sprite", ClipProperty::Sprite},
};

// An unknown name throws, which rejects the whole clip and not just this curve.
ClipProperty ParseProperty(const std::string& name) {
    for (const PropertyName& p : kProperties)
        if (p.name == name) return p.property;
    throw rigjson::FormatError(fmt::format("unknown clip property \"{}\"", name));
}

// `lastKey` is shared by the curves of a clip: each call can only raise it, so it ends as the
// latest key time among them.
ClipCurve ParseCurve(const Json& j, float& lastKey) {
    ClipCurve c;
    c.path = rigjson::String(j, "path");
    c.property = ParseProperty(rigjson::Name(j, "property"));
    // Colour keys store four values in a row and the other numeric properties one.
    // CurveTimeline::Evaluate steps through the values by this count.
    c.keys.components = c.property == ClipProperty::Color ? 4 : 1;
    const Json& keys = rigjson::ArrayOrEmpty(j, "keys");
    if (keys.empty()) throw rigjson::FormatError("a curve needs keys");
    float last = -1;
    for (const Json& k : keys) {
        if (!k.is_object()) throw rigjson::FormatError("a key must be an object");
        const float time = rigjson::Number(k, "time", 0);
        // Equal times are accepted, so two keys can make a sudden jump. Descending times would
        // break the binary search used for evaluation.
        if (time < last) throw rigjson::FormatError("keys must be in time order");
        last = time;
        // Sprite names can't be interpolated, so they go into their own pair of parallel lists and
        // the numeric keys stay empty.
        if (c.property == ClipProperty::Sprite) {
            c.spriteTimes.push_back(time);
            c.sprites.push_back(rigjson::Name(k));
            continue;
        }
        c.keys.times.push_back(time);
        if (c.property == ClipProperty::Color) {
            const Color col = rigjson::ColorField(k, "color", Color::White());
            c.keys.values.insert(c.keys.values.end(), {col.r, col.g, col.b, col.a});
        } else {
            c.keys.values.push_back(rigjson::Number(k, "value", 0));
        }
        // One curve is added per numeric key, in step with the times. Active keys are forced to be
        // stepped, so any curve given in the file is not read for them.
        c.keys.curves.push_back(c.property == ClipProperty::Active ? KeyCurve::Stepped()
                                                                   : rigjson::CurveField(k));
    }
    lastKey = std::max(lastKey, last);
    return c;
}

}  // namespace

// The clip is put into the result as the last step inside the try block, so a failure anywhere
// leaves it null and never half filled.
ClipParseResult ParseClip(const nlohmann::ordered_json& json, std::string name) {
    ClipParseResult result;
    try {
        if (!json.is_object()) throw rigjson::FormatError("a clip must be a JSON object");
        auto clip = std::make_shared<AnimationClip>();
        clip->name = rigjson::String(json, "name", name);
        const std::string wrap = rigjson::String(json, "wrap", "once");
        if (wrap == "once")
            clip->wrap = ClipWrap::Once;
        else if (wrap == "loop")
            clip->wrap = ClipWrap::Loop;
        else if (wrap == "clampForever")
            clip->wrap = ClipWrap::ClampForever;
        else
            throw rigjson::FormatError(fmt::format("unknown wrap \"{}\"", wrap));
        float lastKey = 0;
        for (const Json& c : rigjson::ArrayOrEmpty(json, "curves"))
            clip->curves.push_back(ParseCurve(c, lastKey));
        for (const Json& e : rigjson::ArrayOrEmpty(json, "events")) {
            ClipEvent ev;
            ev.time = rigjson::Number(e, "time", 0);
            ev.name = rigjson::Name(e);
            ev.intValue = static_cast<int>(rigjson::Number(e, "int", 0));
            ev.floatValue = rigjson::Number(e, "float", 0);
            ev.stringValue = rigjson::String(e, "string");
            lastKey = std::max(lastKey, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // Events may be listed in any order in the file; those with equal times keep their file
        // order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        // Without a "duration" field the clip lasts until its latest curve key or event: curves
        // ending at 0.5 and an event at 0.8 give 0.8. A negative duration becomes 0.
        clip->duration = std::max(rigjson::Number(json, "duration", lastKey), 0.0f);
        result.clip = std::move(clip);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
        spdlog::error("clip \"{}\": {}", name, e.what());
    }
    return result;
}

ClipParseResult LoadClipFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // Exceptions are turned off for this parse, so bad syntax gives a discarded value, which is
    // handled together with an unreadable file.
    Json json = in ? Json::parse(text.str(), nullptr, false) : Json(nullptr);
    if (!in || json.is_discarded()) {
        spdlog::error("cannot read clip file {}", file.string());
        return {nullptr, {"cannot read " + file.string()}};
    }
    // The file name without its extension is the fallback name, so walk.json becomes "walk" unless
    // the JSON names the clip.
    return ParseClip(json, file.stem().string());
}

}  // namespace engine
