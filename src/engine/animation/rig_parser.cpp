/*
 * Builds a RigData from JSON text or a file and collects the problems met on the way. The sections
 * are read in dependency order: bones, then slots, then constraints, events and skins, then
 * animations and mix times, because each one resolves names against what was stored before it and
 * keeps indices or pointers. An error in the bones or slots gives up the whole rig; later errors
 * drop the smallest guarded piece, and the rest is kept. The public functions all end in one
 * parser object that is used for a single run and returns the rig together with its problems.
 */
#include "engine/animation/rig_parser.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/animation/rig_json.h"

namespace engine {

using rigjson::FormatError;
using rigjson::Json;

namespace {

// A problem that makes the whole rig unusable.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Missing fields give no offset, no rotation and a scale of 1, so an attachment may leave its
// placement out.
Affine2 PlacementOf(const Json& j) {
    using rigjson::Number;
    return Affine2::Trs({Number(j, "x", 0), Number(j, "y", 0)}, Number(j, "rotation", 0),
                        {Number(j, "scaleX", 1), Number(j, "scaleY", 1)});
}

}  // namespace

// Good for one run: Run shares rig_ with its result and moves problems_ out. It writes RigData's
// private members directly, as a friend, while the rest of the program reads them through const
// accessors.
class RigParser {
  public:
    explicit RigParser(std::string name) : rig_(std::make_shared<RigData>()) {
        rig_->name_ = std::move(name);
    }

    // The rig is put in the result after the last section, so a FatalError from anywhere leaves it
    // null. The problems gathered up to then are still logged and returned, which means a non-null
    // rig can come with a non-empty problem list.
    RigParseResult Run(const Json& root) {
        RigParseResult result;
        try {
            if (!root.is_object()) throw FatalError("the rig must be a JSON object");
            // Bones and slots are fatal sections because everything after them stores bone and
            // slot indices.
            Guard(
                "bones", [&] { ParseBones(root); }, true);
            Guard(
                "slots", [&] { ParseSlots(root); }, true);
            // The type check on the section runs inside the lambda, so a section of the wrong type
            // is caught by Guard and reported instead of leaving Run.
            Guard("ik", [&] { ParseIk(rigjson::ArrayOrEmpty(root, "ik")); });
            Guard("events", [&] { ParseEvents(rigjson::ObjectOrEmpty(root, "events")); });
            Guard("skins", [&] { ParseSkins(rigjson::ObjectOrEmpty(root, "skins")); });
            CheckSetupAttachments();
            Guard("animations",
                  [&] { ParseAnimations(rigjson::ObjectOrEmpty(root, "animations")); });
            Guard("mix", [&] { ParseMix(rigjson::ObjectOrEmpty(root, "mix")); });
            result.rig = rig_;
        } catch (const FatalError& e) {
            // The message goes in as an argument, not as the format, because it can hold names
            // from the file with braces in them.
            Problem("{}", e.what());
        }
        for (const std::string& p : problems_) spdlog::error("rig \"{}\": {}", rig_->name_, p);
        result.problems = std::move(problems_);
        return result;
    }

  private:
    template <class... Args>
    void Problem(fmt::format_string<Args...> f, Args&&... args) {
        problems_.push_back(fmt::format(f, std::forward<Args>(args)...));
    }

    // Runs one section; a format error in it is a problem (fatal for the skeleton's structure).
    template <class Fn>
    void Guard(std::string_view where, Fn&& fn, bool fatal = false) {
        // Guards nest: the innermost one catches the error, so a loop around it goes on with its
        // next item. Whatever the callback stored before throwing stays stored, which is why the
        // callbacks finish an object first and append it last. FatalError is neither of the caught
        // types and passes through every level up to Run.
        try {
            fn();
        } catch (const FormatError& e) {
            if (fatal) throw FatalError(fmt::format("{}: {}", where, e.what()));
            Problem("{}: {}", where, e.what());
        } catch (const nlohmann::json::exception& e) {
            if (fatal) throw FatalError(fmt::format("{}: {}", where, e.what()));
            Problem("{}: {}", where, e.what());
        }
    }

    void ParseBones(const Json& root) {
        const Json& bones = rigjson::ArrayOrEmpty(root, "bones");
        if (bones.empty()) throw FatalError("a rig needs at least one bone");
        for (const Json& j : bones) {
            BoneData b;
            b.name = rigjson::Name(j);
            // Names are the lookup keys for the rest of the file, so a second bone of the same
            // name could not be told apart.
            if (rig_->FindBone(b.name)) throw FatalError(fmt::format("bone \"{}\" twice", b.name));
            b.index = static_cast<int>(rig_->bones_.size());
            const std::string parent = rigjson::String(j, "parent");
            if (!parent.empty()) {
                // The search sees just the bones already stored, so a parent's index is below its
                // child's. That also rules out cycles and a bone that is its own parent. A first
                // bone that names a parent fails here, since nothing is stored yet.
                const BoneData* p = rig_->FindBone(parent);
                if (!p)
                    throw FatalError(
                        fmt::format("bone \"{}\": parent \"{}\" must come first", b.name, parent));
                b.parent = p->index;
            } else if (b.index > 0) {
                // The first bone keeps the parent -1; a second one without a parent would make a
                // second root.
                throw FatalError(
                    fmt::format("bone \"{}\" has no parent: only the first bone is "
                                "the root",
                                b.name));
            }
            b.x = rigjson::Number(j, "x", 0);
            b.y = rigjson::Number(j, "y", 0);
            b.rotation = rigjson::Number(j, "rotation", 0);
            b.scaleX = rigjson::Number(j, "scaleX", 1);
            b.scaleY = rigjson::Number(j, "scaleY", 1);
            b.length = rigjson::Number(j, "length", 0);
            rig_->bones_.push_back(std::move(b));
        }
    }

    void ParseSlots(const Json& root) {
        for (const Json& j : rigjson::ArrayOrEmpty(root, "slots")) {
            SlotData s;
            s.name = rigjson::Name(j);
            if (rig_->FindSlot(s.name)) throw FatalError(fmt::format("slot \"{}\" twice", s.name));
            // The index is the position in the list, which also makes the order in the file the
            // setup draw order.
            s.index = static_cast<int>(rig_->slots_.size());
            const std::string bone = rigjson::Name(j, "bone");
            const BoneData* b = rig_->FindBone(bone);
            if (!b) throw FatalError(fmt::format("slot \"{}\": no bone \"{}\"", s.name, bone));
            s.bone = b->index;
            s.color = rigjson::ColorField(j, "color", Color::White());
            const std::string attachment = rigjson::String(j, "attachment");
            // Skins are not read yet, so the name gets its id here without proof that an
            // attachment exists; CheckSetupAttachments looks into that later.
            s.attachment = attachment.empty() ? -1 : Intern(attachment);
            rig_->slots_.push_back(std::move(s));
        }
    }

    void ParseIk(const Json& list) {
        for (const Json& j : list) {
            // One guard per constraint, so a bad one is dropped and the others stay.
            Guard("ik", [&] {
                IkConstraintData c;
                c.name = rigjson::Name(j);
                const BoneData* bone = rig_->FindBone(rigjson::Name(j, "bone"));
                const BoneData* target = rig_->FindBone(rigjson::Name(j, "target"));
                if (!bone || !target)
                    throw FormatError(fmt::format("\"{}\": unknown bone", c.name));
                // Walks from the target up to the root and refuses the constraint if it meets the
                // turned bone, because turning that bone would move its own target. With bones 0
                // root, 1 arm and 2 hand in a chain, turning 1 towards 2 visits 2, then 1, and is
                // refused; turning 1 towards 0 visits 0, then ends at -1. The walk starts at the
                // target itself, so a bone aimed at itself is refused too.
                for (int p = target->index; p >= 0; p = rig_->bones_[p].parent)
                    if (p == bone->index)
                        throw FormatError(fmt::format(
                            "\"{}\": the target must not hang below the bone it turns", c.name));
                // Taken after the checks, so dropped constraints leave no gap: the index equals
                // the position in ik_, which the IK timelines use as their target.
                c.index = static_cast<int>(rig_->ik_.size());
                c.bone = bone->index;
                c.target = target->index;
                c.mix = rigjson::Number(j, "mix", 1);
                rig_->ik_.push_back(std::move(c));
            });
        }
    }

    void ParseEvents(const Json& events) {
        for (const auto& item : events.items()) {
            // Plain references, not structured bindings: clang before 16 cannot capture those.
            const std::string& name = item.key();
            const Json& j = item.value();
            Guard("events", [&] {
                if (!j.is_object())
                    throw FormatError(fmt::format("\"{}\" must be an object", name));
                // These values are the defaults for keys that fire the event. The integer is read
                // as a float and cut towards zero, so 2.7 becomes 2.
                rig_->events_.push_back({name, static_cast<int>(rigjson::Number(j, "int", 0)),
                                         rigjson::Number(j, "float", 0),
                                         rigjson::String(j, "string")});
            });
        }
    }

    void ParseSkins(const Json& skins) {
        for (const auto& [skinName, slots] : skins.items()) {
            // The skin is filled on the side and stored after its slots have been read. Bad slots
            // or attachments are reported and left out, but the skin itself is still stored with
            // what remains.
            auto skin = std::make_unique<Skin>(skinName);
            if (!slots.is_object()) {
                Problem("skin \"{}\" must be an object", skinName);
                continue;
            }
            for (const auto& [slotName, attachments] : slots.items()) {
                const SlotData* slot = rig_->FindSlot(slotName);
                if (!slot || !attachments.is_object()) {
                    Problem("skin \"{}\": no slot \"{}\"", skinName, slotName);
                    continue;
                }
                for (const auto& item : attachments.items()) {
                    const std::string& attachmentName = item.key();
                    const Json& j = item.value();
                    Guard(fmt::format("skin \"{}\" {}/{}", skinName, slotName, attachmentName),
                          [&] {
                              // Parsing comes first, so an attachment that throws leaves neither a
                              // skin entry nor a new name id.
                              auto a = ParseAttachment(attachmentName, j);
                              // The skin holds a plain pointer, while attachments_ owns the
                              // object. The pointer must be taken before the move below empties
                              // `a`; it stays good afterwards because moving a unique_ptr does not
                              // move what it points to.
                              skin->Set(slot->index, Intern(attachmentName), a.get());
                              rig_->attachments_.push_back(std::move(a));
                          });
                }
            }
            rig_->skins_.push_back(std::move(skin));
        }
    }

    // Builds the attachment completely or throws, so the caller never stores half of one. Without
    // a "type" it is read as shapes.
    std::unique_ptr<Attachment> ParseAttachment(const std::string& name, const Json& j) {
        if (!j.is_object()) throw FormatError("an attachment must be an object");
        auto a = std::make_unique<Attachment>();
        a->name = name;
        a->offset = PlacementOf(j);
        const std::string type = rigjson::String(j, "type", "shapes");
        if (type == "sprite") {
            a->kind = AttachmentKind::Sprite;
            a->region = rigjson::Name(j, "region");
            a->size = {rigjson::Number(j, "width", 1), rigjson::Number(j, "height", 1)};
            a->pivot = {rigjson::Number(j, "pivotX", 0.5f), rigjson::Number(j, "pivotY", 0.5f)};
            a->color = rigjson::ColorField(j, "color", Color::White());
        } else if (type == "shapes") {
            for (const Json& s : rigjson::ArrayOrEmpty(j, "shapes"))
                a->shapes.push_back(ParseShape(s));
            // Done once at load, after all shapes are known, so skeletons that share the rig also
            // share the triangles.
            TessellateShapes(a->shapes, a->triangles);
        } else {
            throw FormatError(fmt::format("unknown attachment type \"{}\"", type));
        }
        return a;
    }

    static Shape ParseShape(const Json& j) {
        using rigjson::Number;
        if (!j.is_object()) throw FormatError("a shape must be an object");
        Shape s;
        const std::string type = rigjson::Name(j, "type");
        s.color = rigjson::ColorField(j, "color", Color::White());
        // Without an outline this is an empty object, so the width falls back to 0 and the colour
        // to black.
        const Json& outline = rigjson::ObjectOrEmpty(j, "outline");
        s.outline.width = Number(outline, "width", 0);
        s.outline.color = rigjson::ColorField(outline, "color", Color::Black());
        if (type == "polygon") {
            s.kind = RigShapeKind::Polygon;
            const Json& pts = rigjson::ArrayOrEmpty(j, "points");
            // Points are a flat list of coordinates: 6 numbers make the smallest polygon, 8 make
            // four points, and 7 are refused because the last x would have no y.
            if (pts.size() < 6 || pts.size() % 2 != 0)
                throw FormatError("a polygon needs at least 3 points as [x0, y0, x1, y1, ...]");
            for (size_t i = 0; i < pts.size(); i += 2) {
                if (!pts[i].is_number() || !pts[i + 1].is_number())
                    throw FormatError("polygon points must be numbers");
                s.points.push_back(
                    {rigjson::NumberValue(pts[i]), rigjson::NumberValue(pts[i + 1])});
            }
        } else if (type == "ellipse") {
            s.kind = RigShapeKind::Ellipse;
            s.center = {Number(j, "x", 0), Number(j, "y", 0)};
            // "r" is the fallback for both radii, and the size stored is the full extent. With r =
            // 3 and rx = 5 the size becomes (10, 6).
            const float r = Number(j, "r", 0);
            s.size = {2 * Number(j, "rx", r), 2 * Number(j, "ry", r)};
        } else if (type == "rect") {
            s.kind = RigShapeKind::Rect;
            // The position is the middle of the rectangle, not a corner.
            s.center = {Number(j, "x", 0), Number(j, "y", 0)};
            s.size = {Number(j, "w", 0), Number(j, "h", 0)};
            s.radius = Number(j, "radius", 0);
        } else {
            throw FormatError(fmt::format("unknown shape type \"{}\"", type));
        }
        return s;
    }

    // Slots were read before any skin existed, so their setup attachments can first be checked
    // here. It only reports: the slot keeps its attachment id, and one skin having the attachment
    // for that slot is enough.
    void CheckSetupAttachments() {
        for (const SlotData& s : rig_->slots_) {
            if (s.attachment < 0) continue;
            const bool somewhere =
                std::any_of(rig_->skins_.begin(), rig_->skins_.end(),
                            [&](const auto& skin) { return skin->Find(s.index, s.attachment); });
            if (!somewhere)
                Problem("slot \"{}\": no skin has its attachment \"{}\"", s.name,
                        rig_->attachmentNames_[s.attachment]);
        }
    }

    void ParseAnimations(const Json& animations) {
        for (const auto& item : animations.items()) {
            const std::string& name = item.key();
            const Json& j = item.value();
            if (!j.is_object()) {
                Problem("animation \"{}\" must be an object", name);
                continue;
            }
            // Where() puts this name into the messages, and ReadKeys and ParseEventKeys raise
            // lastKey_. Both belong to one animation, so they are set anew before its parts are
            // read; otherwise a long animation would stretch the next one.
            current_ = name;
            lastKey_ = 0;
            AnimationTimelines t;
            std::vector<Event> events;
            // Each part has its own guard, so an animation with a bad part is still stored with
            // the others.
            Guard(Where("bones"),
                  [&] { ParseBoneTimelines(rigjson::ObjectOrEmpty(j, "bones"), t); });
            Guard(Where("slots"),
                  [&] { ParseSlotTimelines(rigjson::ObjectOrEmpty(j, "slots"), t); });
            Guard(Where("ik"), [&] { ParseIkTimelines(rigjson::ObjectOrEmpty(j, "ik"), t); });
            Guard(Where("drawOrder"),
                  [&] { ParseDrawOrder(rigjson::ArrayOrEmpty(j, "drawOrder"), t.drawOrder); });
            Guard(Where("events"),
                  [&] { ParseEventKeys(rigjson::ArrayOrEmpty(j, "events"), events); });
            // Set before the guarded read, so a malformed "duration" leaves the time of the last
            // key in place. With a last key at 1.5, no field gives 1.5, a field of 2 gives 2, and
            // a negative one ends up as 0 below. An explicit duration also wins when it is shorter
            // than the last key.
            float duration = lastKey_;
            Guard(Where("duration"), [&] { duration = rigjson::Number(j, "duration", lastKey_); });
            // Skipped animations take no index, so it matches the position in animations_;
            // ParseMix builds its keys from it.
            const int index = static_cast<int>(rig_->animations_.size());
            rig_->animations_.emplace_back(name, index, std::max(duration, 0.0f), std::move(t),
                                           std::move(events));
        }
    }

    std::string Where(std::string_view part) const {
        return fmt::format("animation \"{}\" {}", current_, part);
    }

    // Reads a list of keys into times and values; `read` fills the values of one key.
    template <class Read>
    bool ReadKeys(const Json& keys, std::vector<float>& times, Read&& read) {
        // Fills the caller's lists directly. A key that throws halfway leaves more times than
        // values, so callers read into a local timeline and drop it on an error.
        if (!keys.is_array() || keys.empty()) throw FormatError("keys must be a non-empty array");
        float last = -1;
        for (const Json& k : keys) {
            if (!k.is_object()) throw FormatError("a key must be an object");
            const float time = rigjson::Number(k, "time", 0);
            // Equal times pass, so two keys may share one moment.
            if (time < last) throw FormatError("keys must be in time order");
            last = time;
            times.push_back(time);
            read(k);
        }
        // Reached when the whole list was good, so a rejected timeline does not lengthen the
        // animation.
        lastKey_ = std::max(lastKey_, last);
        return true;
    }

    void AddCurveTimeline(TimelineProperty p, int target, const Json& keys,
                          std::initializer_list<const char*> fields,
                          std::initializer_list<float> defaults, AnimationTimelines& t) {
        // Becomes part of the animation at the end, once every key has been read.
        CurveTimeline tl;
        tl.property = p;
        tl.target = target;
        tl.components = CurveTimeline::ComponentsOf(p);
        ReadKeys(keys, tl.times, [&](const Json& k) {
            auto d = defaults.begin();
            // Fields and defaults are walked in step, so both lists need the same length, and that
            // length must be the property's component count. Values are stored flat, key after
            // key: a scale key with just "x": 2 appends 2 and 1, and three such keys make six
            // values but three curves.
            for (const char* f : fields) tl.values.push_back(rigjson::Number(k, f, *d++));
            tl.curves.push_back(rigjson::CurveField(k));
        });
        t.curves.push_back(std::move(tl));
    }

    void ParseBoneTimelines(const Json& bones, AnimationTimelines& t) {
        for (const auto& [boneName, j] : bones.items()) {
            const BoneData* bone = rig_->FindBone(boneName);
            if (!bone || !j.is_object()) {
                Problem("{}: no bone \"{}\"", Where("bones"), boneName);
                continue;
            }
            for (const auto& item : j.items()) {
                const std::string& kind = item.key();
                const Json& keys = item.value();
                // Guarded per timeline: a bad rotation costs the bone its rotation keys, not its
                // translation or scale.
                Guard(Where(boneName + "/" + kind), [&] {
                    if (kind == "rotate")
                        AddCurveTimeline(TimelineProperty::Rotate, bone->index, keys, {"angle"},
                                         {0}, t);
                    else if (kind == "translate")
                        AddCurveTimeline(TimelineProperty::Translate, bone->index, keys, {"x", "y"},
                                         {0, 0}, t);
                    else if (kind == "scale")
                        AddCurveTimeline(TimelineProperty::Scale, bone->index, keys, {"x", "y"},
                                         {1, 1}, t);
                    else
                        throw FormatError(fmt::format("unknown timeline \"{}\"", kind));
                });
            }
        }
    }

    void ParseSlotTimelines(const Json& slots, AnimationTimelines& t) {
        for (const auto& [slotName, j] : slots.items()) {
            const SlotData* slot = rig_->FindSlot(slotName);
            if (!slot || !j.is_object()) {
                Problem("{}: no slot \"{}\"", Where("slots"), slotName);
                continue;
            }
            for (const auto& item : j.items()) {
                const std::string& kind = item.key();
                const Json& keys = item.value();
                Guard(Where(slotName + "/" + kind), [&] {
                    if (kind == "attachment") {
                        AttachmentTimeline tl;
                        tl.slot = slot->index;
                        ReadKeys(keys, tl.times, [&](const Json& k) {
                            // A missing or empty name is a valid key, stored as -1 for no
                            // attachment.
                            const std::string n = rigjson::String(k, "name");
                            // Looked up, not interned: a timeline cannot introduce a new name. An
                            // unknown one throws and drops the whole timeline.
                            const int id = n.empty() ? -1 : rig_->FindAttachmentName(n);
                            if (!n.empty() && id < 0)
                                throw FormatError(fmt::format("no skin has attachment \"{}\"", n));
                            tl.names.push_back(id);
                        });
                        t.attachments.push_back(std::move(tl));
                    } else if (kind == "color") {
                        // Built by hand because AddCurveTimeline reads one number per field, while
                        // a colour is one string that yields four values.
                        CurveTimeline tl;
                        tl.property = TimelineProperty::Color;
                        tl.target = slot->index;
                        tl.components = 4;
                        ReadKeys(keys, tl.times, [&](const Json& k) {
                            const Color c = rigjson::ColorField(k, "color", Color::White());
                            // Four values per key, in the order r, g, b, a, to match the component
                            // count above.
                            tl.values.insert(tl.values.end(), {c.r, c.g, c.b, c.a});
                            tl.curves.push_back(rigjson::CurveField(k));
                        });
                        t.curves.push_back(std::move(tl));
                    } else {
                        throw FormatError(fmt::format("unknown timeline \"{}\"", kind));
                    }
                });
            }
        }
    }

    void ParseIkTimelines(const Json& ik, AnimationTimelines& t) {
        for (const auto& item : ik.items()) {
            const std::string& name = item.key();
            const Json& keys = item.value();
            const IkConstraintData* c = rig_->FindIkConstraint(name);
            if (!c) {
                Problem("{}: no constraint \"{}\"", Where("ik"), name);
                continue;
            }
            Guard(Where("ik/" + name), [&] {
                // The target is the constraint's index here, not a bone's.
                AddCurveTimeline(TimelineProperty::IkMix, c->index, keys, {"mix"}, {1}, t);
            });
        }
    }

    // Keys list moved slots as offsets from their setup position; the others keep their order.
    void ParseDrawOrder(const Json& keys, DrawOrderTimeline& out) {
        // Most animations may leave the draw order out, and ReadKeys treats an empty list as an
        // error, so that case ends here.
        if (keys.empty()) return;
        // Built apart and kept only whole: a bad key must not leave times without orders.
        DrawOrderTimeline d;
        const int n = static_cast<int>(rig_->slots_.size());
        ReadKeys(keys, d.times, [&](const Json& k) {
            std::vector<std::pair<int, int>> offsets;
            for (const Json& o : rigjson::ArrayOrEmpty(k, "offsets")) {
                const SlotData* s = rig_->FindSlot(rigjson::Name(o, "slot"));
                if (!s) throw FormatError("unknown slot in draw order");
                offsets.emplace_back(s->index, static_cast<int>(rigjson::Number(o, "offset", 0)));
            }
            // The walk below goes through the slots in ascending order. Sorting also puts two
            // entries for the same slot side by side, where the second is noticed because
            // `original` has already passed it.
            std::sort(offsets.begin(), offsets.end());
            std::vector<int> order;
            // A key without offsets stores an empty order, so that orders and times keep the same
            // length.
            if (!offsets.empty()) {
                order.assign(n, -1);
                std::vector<int> unchanged;
                int original = 0;
                // Moved slots are placed first, and the slots skipped on the way are collected in
                // `unchanged`. With four slots and slot 0 moved by 2, slot 0 goes to place 2 and
                // 1, 2, 3 are unchanged; the fill below then gives 1, 2, 0, 3.
                for (const auto& [slot, offset] : offsets) {
                    if (slot < original) throw FormatError("a slot is moved twice");
                    while (original != slot) unchanged.push_back(original++);
                    // `original` equals the slot's setup position at this point. The target must
                    // lie within the list and must not have been taken by another moved slot.
                    const int to = original + offset;
                    if (to < 0 || to >= n || order[to] != -1)
                        throw FormatError("draw order offset out of range");
                    order[to] = original++;
                }
                while (original < n) unchanged.push_back(original++);
                // Runs backwards because the unchanged slots are taken from the end of their list,
                // which keeps their relative order. There are exactly as many of them as free
                // places.
                for (int i = n - 1; i >= 0; --i)
                    if (order[i] == -1) {
                        order[i] = unchanged.back();
                        unchanged.pop_back();
                    }
            }
            d.orders.push_back(std::move(order));
        });
        out = std::move(d);
    }

    void ParseEventKeys(const Json& keys, std::vector<Event>& events) {
        for (const Json& k : keys) {
            // Guarded per key, unlike the timelines: a bad event key is dropped alone.
            Guard(Where("events"), [&] {
                const std::string name = rigjson::Name(k);
                const EventData* data = rig_->FindEvent(name);
                if (!data) throw FormatError(fmt::format("undeclared event \"{}\"", name));
                Event e;
                // Refers to an entry of events_, which must not grow from here on, as a growing
                // vector moves its elements. Reading the events section before the animations
                // ensures that.
                e.data = data;
                e.time = rigjson::Number(k, "time", 0);
                // A field missing from the key takes the value from the event's declaration.
                e.intValue =
                    static_cast<int>(rigjson::Number(k, "int", static_cast<float>(data->intValue)));
                e.floatValue = rigjson::Number(k, "float", data->floatValue);
                e.stringValue = rigjson::String(k, "string", data->stringValue);
                // An event after the last timeline key extends the animation when no duration is
                // given.
                lastKey_ = std::max(lastKey_, e.time);
                events.push_back(std::move(e));
            });
        }
    }

    void ParseMix(const Json& mix) {
        // Negative times become 0. A default of the wrong type throws to the section's guard, and
        // then the pairs are not read either.
        rig_->defaultMix_ = std::max(rigjson::Number(mix, "default", 0), 0.0f);
        for (const Json& p : rigjson::ArrayOrEmpty(mix, "pairs")) {
            Guard("mix", [&] {
                const Animation* from = rig_->FindAnimation(rigjson::Name(p, "from"));
                const Animation* to = rig_->FindAnimation(rigjson::Name(p, "to"));
                if (!from || !to) throw FormatError("a mix names an unknown animation");
                // The key has a direction: a time from one animation to another says nothing about
                // the way back. If a pair is listed twice, the later one wins.
                rig_->mixes_[RigData::MixKey(from->Index(), to->Index())] =
                    std::max(rigjson::Number(p, "duration", 0), 0.0f);
            });
        }
    }

    // An id is the name's position in attachmentNames_. Names are only appended, so ids already
    // stored in slots, skins and timelines stay correct, and slots and skins share one id per
    // name.
    int Intern(const std::string& name) {
        const int found = rig_->FindAttachmentName(name);
        if (found >= 0) return found;
        rig_->attachmentNames_.push_back(name);
        return static_cast<int>(rig_->attachmentNames_.size()) - 1;
    }

    std::shared_ptr<RigData> rig_;
    std::vector<std::string> problems_;
    std::string current_;
    // Largest key time read so far in the current animation; its duration unless the file gives
    // one.
    float lastKey_ = 0;
};

RigParseResult ParseRig(const nlohmann::ordered_json& json, std::string name) {
    return RigParser(std::move(name)).Run(json);
}

RigParseResult ParseRigText(std::string_view text, std::string name) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of a throw.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        spdlog::error("rig \"{}\": not valid JSON", name);
        return {nullptr, {"not valid JSON"}};
    }
    return ParseRig(json, std::move(name));
}

// The rig is named after the file without its extension, so "boat.json" gives "boat". A file that
// cannot be opened returns a null rig and one problem, the same form as a parse failure.
RigParseResult LoadRigFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        spdlog::error("cannot read rig file {}", file.string());
        return {nullptr, {"cannot read " + file.string()}};
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseRigText(text.str(), file.stem().string());
}

}  // namespace engine
