#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

// A small authoring layer over the rig JSON format (docs/content.md): bones with their setup
// pose, shape attachments drawn either along a bone or in setup-pose world coordinates, skins and
// keyed animations. Output is deterministic: the same code writes the same file.
namespace riggen {

using Json = nlohmann::ordered_json;
using engine::Affine2;
using engine::Vec2;

// Colours are written "#RRGGBB" (or "#RRGGBBAA").
std::string Hex(uint32_t rgb);
std::string Hex(uint32_t rgb, uint8_t alpha);

struct Style {
    std::string fill;
    std::string outline;  // empty: none
    float outlineWidth = 0;
};

// Shape lists in one coordinate frame.
class Shapes {
  public:
    Shapes& Rect(Vec2 center, Vec2 size, float radius, const Style& s);
    Shapes& Ellipse(Vec2 center, Vec2 radii, const Style& s);
    Shapes& Polygon(std::vector<Vec2> points, const Style& s);
    // A stroke from a to b as a thin quad.
    Shapes& Line(Vec2 a, Vec2 b, float width, const Style& s);
    const Json& Get() const { return list_; }
    bool Empty() const { return list_.empty(); }

  private:
    Json list_ = Json::array();
};

// Points of an arc of an ellipse from angle a0 to a1 (degrees), `n` segments.
std::vector<Vec2> Arc(Vec2 center, Vec2 radii, float a0, float a1, int n);

struct KeyCurve {
    enum Kind { Ease, Linear, Stepped } kind = Ease;
};
inline constexpr KeyCurve kEase{KeyCurve::Ease};
inline constexpr KeyCurve kLinear{KeyCurve::Linear};
inline constexpr KeyCurve kStepped{KeyCurve::Stepped};

class RigBuilder;

// Keys of one animation; values are offsets from the setup pose as the format defines them.
class AnimationBuilder {
  public:
    AnimationBuilder& Rotate(const std::string& bone, float time, float degrees,
                             KeyCurve c = kEase);
    AnimationBuilder& Translate(const std::string& bone, float time, Vec2 offset,
                                KeyCurve c = kEase);
    AnimationBuilder& Scale(const std::string& bone, float time, Vec2 scale, KeyCurve c = kEase);
    AnimationBuilder& Attachment(const std::string& slot, float time, const std::string& name);
    AnimationBuilder& Ik(const std::string& constraint, float time, float mix,
                         KeyCurve c = kStepped);
    AnimationBuilder& Event(float time, const std::string& name);
    // From `time` on, moves slots by offsets from their setup places in the draw order (none:
    // all back to their places).
    AnimationBuilder& DrawOrder(float time,
                                const std::vector<std::pair<std::string, int>>& offsets);
    AnimationBuilder& Duration(float seconds);

    Json ToJson() const;

  private:
    friend class RigBuilder;
    struct Key {
        float time;
        Json value;
    };
    void Add(const std::string& group, const std::string& target, const std::string& kind,
             float time, Json value, KeyCurve c);

    std::map<std::string, std::map<std::string, std::vector<Key>>> bones_, slots_;
    std::map<std::string, std::vector<Key>> ik_;
    std::vector<Key> events_, drawOrder_;
    std::vector<std::string> boneOrder_, slotOrder_;
    float duration_ = 0;
};

class RigBuilder {
  public:
    void Bone(const std::string& name, const std::string& parent, Vec2 position, float rotation,
              float length = 0);
    // Scales a bone (and everything hanging from it) uniformly in the setup pose.
    void ScaleBone(const std::string& name, float scale);
    // Setup-pose transform of a bone in skeleton space.
    Affine2 SetupWorld(const std::string& bone) const;
    float SetupRotation(const std::string& bone) const;
    void Slot(const std::string& name, const std::string& bone, const std::string& attachment);
    void Ik(const std::string& name, const std::string& bone, const std::string& target, float mix);
    void Event(const std::string& name);

    // A shape attachment drawn along its bone (bone space).
    void AttachLocal(const std::string& skin, const std::string& slot, const std::string& name,
                     const Shapes& shapes);
    // A shape attachment drawn in skeleton space as the setup pose stands.
    void AttachWorld(const std::string& skin, const std::string& slot, const std::string& name,
                     const Shapes& shapes);
    void Mix(float defaultSeconds);
    void Mix(const std::string& from, const std::string& to, float seconds);
    AnimationBuilder& Animation(const std::string& name);

    // Skins other than "default" keep only the attachments that differ from it.
    Json ToJson() const;

  private:
    struct BoneDef {
        std::string name, parent;
        Vec2 position;
        float rotation, length;
        float scale = 1;
    };
    const BoneDef& Find(const std::string& name) const;

    std::vector<BoneDef> bones_;
    Json slots_ = Json::array();
    Json ik_ = Json::array();
    Json events_ = Json::object();
    std::map<std::string, std::string> slotBone_;
    std::vector<std::string> skinOrder_;
    std::map<std::string, Json> skins_;  // skin → slot → name → attachment
    float defaultMix_ = 0;
    Json mixPairs_ = Json::array();
    std::vector<std::pair<std::string, AnimationBuilder>> animations_;
};

// Two-bone reach: local rotations (degrees) of an upper and a lower limb of the given lengths,
// rooted at `joint`, so that the lower one ends at `target` with the elbow below the line.
struct Reach {
    float upper, lower;
};
Reach SolveReach(Vec2 joint, Vec2 target, float upperLength, float lowerLength);

}  // namespace riggen
