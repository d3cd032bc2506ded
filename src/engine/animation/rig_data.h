#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/shape.h"
#include "engine/core/math.h"

namespace engine {

// Setup transform of a bone relative to its parent (rotation in degrees, counter-clockwise).
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always before the bone itself
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;  // for tools; not drawn
};

struct SlotData {
    std::string name;
    int index = 0;  // setup draw order position
    int bone = 0;
    Color color = Color::White();
    int attachment = -1;  // setup attachment name (index into RigData::AttachmentNames), -1: none
};

// Turns `bone` so that its +x axis points at the world position of `target`, weighted by mix.
struct IkConstraintData {
    std::string name;
    int index = 0;
    int bone = 0;
    int target = 0;
    float mix = 1;
};

enum class AttachmentKind : uint8_t { Shapes, Sprite };

// What a slot draws. Its own placement relative to the slot's bone is `offset`.
struct Attachment {
    std::string name;
    AttachmentKind kind = AttachmentKind::Shapes;
    Affine2 offset;
    // Shapes: the authored list and its triangles (three vertices each, attachment space).
    std::vector<Shape> shapes;
    std::vector<ShapeVertex> triangles;
    // Sprite: a region of the sprite sheets by name, drawn size in world units centred on the
    // attachment origin shifted by the pivot (0.5, 0.5 = centre), and a colour.
    std::string region;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
};

// A named set of attachments: (slot, attachment name) → attachment.
class Skin {
  public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    const Attachment* Find(int slot, int attachmentName) const {
        const auto it = entries_.find(Key(slot, attachmentName));
        return it == entries_.end() ? nullptr : it->second;
    }
    void Set(int slot, int attachmentName, const Attachment* attachment) {
        entries_[Key(slot, attachmentName)] = attachment;
    }
    size_t Size() const { return entries_.size(); }

  private:
    static uint64_t Key(int slot, int name) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(slot)) << 32) |
               static_cast<uint32_t>(name);
    }
    std::string name_;
    std::unordered_map<uint64_t, const Attachment*> entries_;
};

// Everything a rig file describes, shared (read-only) by every skeleton built from it.
class RigData {
  public:
    static constexpr std::string_view kDefaultSkin = "default";

    const std::string& Name() const { return name_; }
    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    const std::vector<IkConstraintData>& IkConstraints() const { return ik_; }
    const std::vector<EventData>& Events() const { return events_; }
    const std::vector<std::unique_ptr<Skin>>& Skins() const { return skins_; }
    const std::vector<Animation>& Animations() const { return animations_; }
    const std::vector<std::string>& AttachmentNames() const { return attachmentNames_; }

    const BoneData* FindBone(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    const IkConstraintData* FindIkConstraint(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* DefaultSkin() const { return FindSkin(kDefaultSkin); }
    const Animation* FindAnimation(std::string_view name) const;
    // -1 when no skin ever names it.
    int FindAttachmentName(std::string_view name) const;

    // Cross-fade time when a track changes from one animation to another: the pair's own
    // duration when the rig gives one, else the default.
    float DefaultMix() const { return defaultMix_; }
    std::optional<float> PairMix(const Animation& from, const Animation& to) const;

    static uint64_t MixKey(int from, int to) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) |
               static_cast<uint32_t>(to);
    }

  private:
    friend class RigParser;
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<IkConstraintData> ik_;
    std::vector<EventData> events_;
    std::vector<std::unique_ptr<Attachment>> attachments_;
    std::vector<std::unique_ptr<Skin>> skins_;
    std::vector<Animation> animations_;
    std::vector<std::string> attachmentNames_;
    float defaultMix_ = 0;
    std::unordered_map<uint64_t, float> mixes_;  // (from index, to index) → seconds
};

}  // namespace engine
