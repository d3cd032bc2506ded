/*
 * Collects bones, slots, shapes, skins and keyed animations through builder calls and turns them
 * into one ordered JSON value. Shape calls append to a list that an attach call stores under skin,
 * slot and name; animation calls store keys that are sorted by time when written. Call order
 * matters: bones come before anything that asks for their setup pose, slots before AttachWorld,
 * and the default skin needs an attachment before RigBuilder::ToJson. Lengths, angles and times
 * are rounded on the way out, so tiny float differences do not reach the result.
 */
#include "rig_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace riggen {

namespace {

// Four decimals: a tenth of a millimetre at a unit of a metre, and a tidy file.
double R(float v) {
    // Widening to double before scaling drops the float's stray digits: 0.025f scales to just over
    // 250, rounds to 250 and comes back as 0.025.
    const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

// Writes one flat list, x then y for each point: (1, 2), (3, 4) becomes [1, 2, 3, 4].
Json Points(const std::vector<Vec2>& pts) {
    Json a = Json::array();
    for (Vec2 p : pts) a.push_back(R(p.x)), a.push_back(R(p.y));
    return a;
}

void Styled(Json& shape, const Style& s) {
    shape["color"] = s.fill;
    // An outline needs both a colour and a positive width; if either is lacking, the key is left
    // out.
    if (!s.outline.empty() && s.outlineWidth > 0)
        shape["outline"] = {{"width", R(s.outlineWidth)}, {"color", s.outline}};
}

Json CurveJson(KeyCurve c) {
    switch (c.kind) {
        case KeyCurve::Linear:
            return "linear";
        case KeyCurve::Stepped:
            return "stepped";
        case KeyCurve::Ease:
            break;
    }
    // Ease leaves the switch through its break and is written as four numbers, where the other two
    // kinds are names.
    return Json::array({0.42, 0, 0.58, 1});
}

}  // namespace

std::string Hex(uint32_t rgb) {
    char buf[8];
    // The mask drops bits above the low 24, so the text is seven characters and fits the buffer
    // with its terminator.
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
    return buf;
}

std::string Hex(uint32_t rgb, uint8_t alpha) {
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%06X%02X", rgb & 0xFFFFFF, alpha);
    return buf;
}

Shapes& Shapes::Rect(Vec2 c, Vec2 size, float radius, const Style& s) {
    Json j = {{"type", "rect"}, {"x", R(c.x)}, {"y", R(c.y)}, {"w", R(size.x)}, {"h", R(size.y)}};
    if (radius > 0) j["radius"] = R(radius);
    Styled(j, s);
    list_.push_back(std::move(j));
    return *this;
}

Shapes& Shapes::Ellipse(Vec2 c, Vec2 radii, const Style& s) {
    Json j = {{"type", "ellipse"}, {"x", R(c.x)}, {"y", R(c.y)}};
    // The radii are compared before rounding, so two that differ past the fourth decimal still
    // write rx and ry.
    if (radii.x == radii.y)
        j["r"] = R(radii.x);
    else
        j["rx"] = R(radii.x), j["ry"] = R(radii.y);
    Styled(j, s);
    list_.push_back(std::move(j));
    return *this;
}

Shapes& Shapes::Polygon(std::vector<Vec2> points, const Style& s) {
    Json j = {{"type", "polygon"}, {"points", Points(points)}};
    Styled(j, s);
    list_.push_back(std::move(j));
    return *this;
}

Shapes& Shapes::Line(Vec2 a, Vec2 b, float width, const Style& s) {
    // The corners lie half a width to either side of the segment. From (0, 0) to (2, 0) with width
    // 0.2, n is (0, 0.1) and the corners run (0, -0.1), (2, -0.1), (2, 0.1), (0, 0.1), around the
    // outline without crossing.
    const Vec2 d = (b - a).Normalized();
    const Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
    return Polygon({a - n, b - n, b + n, a + n}, s);
}

std::vector<Vec2> Arc(Vec2 c, Vec2 radii, float a0, float a1, int n) {
    std::vector<Vec2> pts;
    // Both ends are included, so n segments give n + 1 points: 0 to 90 degrees with n = 2 gives 0,
    // 45 and 90. n must be at least 1, as it is the divisor; a1 below a0 runs the arc backwards.
    for (int i = 0; i <= n; ++i) {
        const float a =
            (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * engine::kDeg2Rad;
        pts.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
    }
    return pts;
}

// Shared path of the bone keys. A group other than "bones" goes to the slot tables, and value must
// be a JSON object because time and curve are added to it.
void AnimationBuilder::Add(const std::string& group, const std::string& target,
                           const std::string& kind, float time, Json value, KeyCurve c) {
    value["time"] = R(time);
    value["curve"] = CurveJson(c);
    auto& map = group == "bones" ? bones_ : slots_;
    auto& order = group == "bones" ? boneOrder_ : slotOrder_;
    // The test has to come before map[target], which creates the entry; after it the target would
    // look known and be missing from the order list.
    if (!map.count(target)) order.push_back(target);
    map[target][kind].push_back({time, std::move(value)});
    duration_ = std::max(duration_, time);
}

AnimationBuilder& AnimationBuilder::Rotate(const std::string& bone, float time, float degrees,
                                           KeyCurve c) {
    Add("bones", bone, "rotate", time, {{"angle", R(degrees)}}, c);
    return *this;
}

AnimationBuilder& AnimationBuilder::Translate(const std::string& bone, float time, Vec2 offset,
                                              KeyCurve c) {
    Add("bones", bone, "translate", time, {{"x", R(offset.x)}, {"y", R(offset.y)}}, c);
    return *this;
}

AnimationBuilder& AnimationBuilder::Scale(const std::string& bone, float time, Vec2 scale,
                                          KeyCurve c) {
    Add("bones", bone, "scale", time, {{"x", R(scale.x)}, {"y", R(scale.y)}}, c);
    return *this;
}

// Stores its key without Add because an attachment switch carries no curve. It must therefore keep
// the order list and the duration up to date itself.
AnimationBuilder& AnimationBuilder::Attachment(const std::string& slot, float time,
                                               const std::string& name) {
    Json v = {{"name", name}};
    v["time"] = R(time);
    if (!slots_.count(slot)) slotOrder_.push_back(slot);
    slots_[slot]["attachment"].push_back({time, std::move(v)});
    duration_ = std::max(duration_, time);
    return *this;
}

AnimationBuilder& AnimationBuilder::Ik(const std::string& constraint, float time, float mix,
                                       KeyCurve c) {
    Json v = {{"mix", R(mix)}};
    v["time"] = R(time);
    v["curve"] = CurveJson(c);
    ik_[constraint].push_back({time, std::move(v)});
    duration_ = std::max(duration_, time);
    return *this;
}

AnimationBuilder& AnimationBuilder::Event(float time, const std::string& name) {
    events_.push_back({time, {{"time", R(time)}, {"name", name}}});
    duration_ = std::max(duration_, time);
    return *this;
}

// Can lengthen the animation but not shorten it: with a last key at 1.0, Duration(0.5) leaves 1.0.
AnimationBuilder& AnimationBuilder::Duration(float seconds) {
    duration_ = std::max(duration_, seconds);
    return *this;
}

Json AnimationBuilder::ToJson() const {
    auto keys = [](std::vector<Key> list) {
        // The list is a copy, so sorting and moving from it leaves the builder intact and ToJson
        // can run again. Calls may come in any time order; keys with equal times are both kept, in
        // call order.
        std::stable_sort(list.begin(), list.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        Json a = Json::array();
        for (Key& k : list) a.push_back(std::move(k.value));
        return a;
    };
    Json j;
    j["duration"] = R(duration_);
    auto group = [&](const char* name, const auto& map, const auto& order) {
        if (map.empty()) return;
        Json g = Json::object();
        // Targets follow first use, not the alphabetical order of the map. The order lists and
        // maps are filled together, so at() finds its entry.
        for (const std::string& target : order) {
            Json t = Json::object();
            // This list fixes the order of the kinds and also selects them: a new kind that is not
            // added here would be dropped without an error.
            for (const char* kind : {"rotate", "translate", "scale", "attachment"}) {
                const auto it = map.at(target).find(kind);
                if (it != map.at(target).end()) t[kind] = keys(it->second);
            }
            g[target] = std::move(t);
        }
        j[name] = std::move(g);
    };
    group("bones", bones_, boneOrder_);
    group("slots", slots_, slotOrder_);
    if (!ik_.empty()) {
        Json g = Json::object();
        for (const auto& [name, list] : ik_) g[name] = keys(list);
        j["ik"] = std::move(g);
    }
    if (!drawOrder_.empty()) j["drawOrder"] = keys(drawOrder_);
    if (!events_.empty()) j["events"] = keys(events_);
    return j;
}

AnimationBuilder& AnimationBuilder::DrawOrder(
    float time, const std::vector<std::pair<std::string, int>>& offsets) {
    Json key = {{"time", R(time)}, {"offsets", Json::array()}};
    for (const auto& [slot, offset] : offsets)
        key["offsets"].push_back({{"slot", slot}, {"offset", offset}});
    drawOrder_.push_back({time, std::move(key)});
    duration_ = std::max(duration_, time);
    return *this;
}

void RigBuilder::Bone(const std::string& name, const std::string& parent, Vec2 position,
                      float rotation, float length) {
    bones_.push_back({name, parent, position, rotation, length});
}

void RigBuilder::ScaleBone(const std::string& name, float scale) {
    for (BoneDef& b : bones_)
        if (b.name == name) b.scale = scale;
}

// Linear search that returns the first bone of that name and throws if there is none.
const RigBuilder::BoneDef& RigBuilder::Find(const std::string& name) const {
    for (const BoneDef& b : bones_)
        if (b.name == name) return b;
    throw std::runtime_error("unknown bone " + name);
}

// Walks up the parents by name until one is empty, applying the local transform first and the
// parent's after it. A bone at (0.3, 0.05) under an unrotated one at (-0.1, 0.9) ends at (0.2,
// 0.95). The chain of parents must end, or the recursion would not.
Affine2 RigBuilder::SetupWorld(const std::string& bone) const {
    const BoneDef& b = Find(bone);
    const Affine2 local = Affine2::Trs(b.position, b.rotation, {b.scale, b.scale});
    return b.parent.empty() ? local : SetupWorld(b.parent) * local;
}

float RigBuilder::SetupRotation(const std::string& bone) const {
    const Affine2 w = SetupWorld(bone);
    // atan2 limits the result to -180 to 180 degrees, so two nested turns of 100 report -160.
    return std::atan2(w.b, w.a) * engine::kRad2Deg;
}

void RigBuilder::Slot(const std::string& name, const std::string& bone,
                      const std::string& attachment) {
    Json s = {{"name", name}, {"bone", bone}};
    // Without an attachment the key is left out; an animation can still switch one on later.
    if (!attachment.empty()) s["attachment"] = attachment;
    slots_.push_back(std::move(s));
    slotBone_[name] = bone;
}

void RigBuilder::Ik(const std::string& name, const std::string& bone, const std::string& target,
                    float mix) {
    ik_.push_back({{"name", name}, {"bone", bone}, {"target", target}, {"mix", R(mix)}});
}

void RigBuilder::Event(const std::string& name) {
    events_[name] = Json::object();
}

void RigBuilder::AttachLocal(const std::string& skin, const std::string& slot,
                             const std::string& name, const Shapes& shapes) {
    // As with targets, the skin is looked up before operator[] creates it, so it enters the order
    // list once.
    if (!skins_.count(skin)) skinOrder_.push_back(skin);
    skins_[skin][slot][name] = {{"shapes", shapes.Get()}};
}

// at() throws if the slot has not been declared. The bone's setup pose is read now, so moving or
// scaling it afterwards does not update the placement. For an unrotated bone at (-0.1, 0.9) the
// placement is (0.1, -0.9).
void RigBuilder::AttachWorld(const std::string& skin, const std::string& slot,
                             const std::string& name, const Shapes& shapes) {
    // The attachment's placement undoes the bone's setup transform, so the shapes keep the
    // skeleton-space coordinates they were drawn in.
    const Affine2 inv = SetupWorld(slotBone_.at(slot)).Inverse();
    const float rot = std::atan2(inv.b, inv.a) * engine::kRad2Deg;
    if (!skins_.count(skin)) skinOrder_.push_back(skin);
    Json a = Json::object();
    if (R(inv.tx) != 0) a["x"] = R(inv.tx);
    if (R(inv.ty) != 0) a["y"] = R(inv.ty);
    if (R(rot) != 0) a["rotation"] = R(rot);
    a["shapes"] = shapes.Get();
    skins_[skin][slot][name] = std::move(a);
}

void RigBuilder::Mix(float defaultSeconds) {
    defaultMix_ = defaultSeconds;
}

void RigBuilder::Mix(const std::string& from, const std::string& to, float seconds) {
    mixPairs_.push_back({{"from", from}, {"to", to}, {"duration", R(seconds)}});
}

// Asking again for a name returns the same builder, so keys can be added in stages. The reference
// points into a vector: adding another animation may move the elements, so finish with one before
// requesting the next.
AnimationBuilder& RigBuilder::Animation(const std::string& name) {
    for (auto& [n, a] : animations_)
        if (n == name) return a;
    animations_.emplace_back(name, AnimationBuilder{});
    return animations_.back().second;
}

Json RigBuilder::ToJson() const {
    Json j;
    Json bones = Json::array();
    for (const BoneDef& b : bones_) {
        Json o = {{"name", b.name}};
        if (!b.parent.empty()) o["parent"] = b.parent;
        if (R(b.position.x) != 0) o["x"] = R(b.position.x);
        if (R(b.position.y) != 0) o["y"] = R(b.position.y);
        if (R(b.rotation) != 0) o["rotation"] = R(b.rotation);
        if (b.scale != 1) o["scaleX"] = R(b.scale), o["scaleY"] = R(b.scale);
        if (b.length > 0) o["length"] = R(b.length);
        bones.push_back(std::move(o));
    }
    j["bones"] = std::move(bones);
    j["slots"] = slots_;
    j["ik"] = ik_;
    j["events"] = events_;
    Json skins = Json::object();
    // at() throws if nothing was attached to the default skin, which the other skins are compared
    // with.
    const Json& base = skins_.at("default");
    for (const std::string& name : skinOrder_) {
        if (name == "default") {
            skins[name] = base;
            continue;
        }
        Json diff = Json::object();
        for (const auto& [slot, attachments] : skins_.at(name).items())
            for (const auto& [key, a] : attachments.items()) {
                // The contains tests must come first, because a const operator[] may not be used
                // on a missing key. Attachments are compared as finished JSON, so values that
                // round alike count as the same.
                const bool same =
                    base.contains(slot) && base[slot].contains(key) && base[slot][key] == a;
                // diff[slot] is created on the first difference, so a slot without one does not
                // appear.
                if (!same) diff[slot][key] = a;
            }
        skins[name] = std::move(diff);
    }
    j["skins"] = std::move(skins);
    j["mix"] = {{"default", R(defaultMix_)}, {"pairs", mixPairs_}};
    Json animations = Json::object();
    for (const auto& [name, a] : animations_) animations[name] = a.ToJson();
    j["animations"] = std::move(animations);
    return j;
}

Reach SolveReach(Vec2 joint, Vec2 target, float l1, float l2) {
    const Vec2 d = target - joint;
    // Keeps the distance just inside what the limbs can span, so the triangle does not go flat and
    // a far target is merely pointed at. Both lengths must be at least 1e-4, or the lower bound
    // would pass the upper.
    const float dist = std::clamp(d.Length(), std::fabs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    const float base = std::atan2(d.y, d.x);
    const float a =
        std::acos(std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0f, 1.0f));
    // Law of cosines: a is the angle at the joint, b the one at the elbow, and a straight limb (b
    // = 180) gives a lower rotation of 0. With both lengths 1 and the target at (1.414, 0), a is
    // 45 and b is 90, so the result is -45 and 90.
    const float b =
        std::acos(std::clamp((l1 * l1 + l2 * l2 - dist * dist) / (2 * l1 * l2), -1.0f, 1.0f));
    return {(base - a) * engine::kRad2Deg, (engine::kPi - b) * engine::kRad2Deg};
}

}  // namespace riggen
