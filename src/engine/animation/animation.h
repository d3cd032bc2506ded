#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/curve.h"

namespace engine {

class Skeleton;

// A named event a rig declares, with default payload values.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One keyed occurrence of an event in an animation, with its payload.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& Name() const { return data->name; }
};

// What a timeline changes. Together with the target index it names one property of a skeleton.
enum class TimelineProperty : uint8_t {
    Rotate,
    Translate,
    Scale,
    Color,
    IkMix,
    Attachment,
    DrawOrder
};

constexpr uint32_t PropertyId(TimelineProperty p, int target) {
    return (static_cast<uint32_t>(p) << 24) | (static_cast<uint32_t>(target) & 0xFFFFFF);
}

// Keys of a numeric property: rotation (1 value, degrees added to the setup rotation), translation
// (x, y added to the setup position), scale (x, y multiplying the setup scale), slot colour (r, g,
// b, a) or IK mix (1 value). Each key but the last has the curve that leads to the next one.
struct CurveTimeline {
    TimelineProperty property = TimelineProperty::Rotate;
    int target = 0;  // bone, slot or IK constraint index
    int components = 1;
    std::vector<float> times;
    std::vector<float> values;     // times.size() × components
    std::vector<KeyCurve> curves;  // one per key

    static int ComponentsOf(TimelineProperty p);
    // Writes `components` values at `time`; before the first key the first key holds.
    void Evaluate(float time, float* out) const;
};

// Slot attachment keys: each key names an attachment (or -1: none) from its time on.
struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> names;
};

// Draw order keys: each key holds the full slot order (empty: the setup order).
struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<std::vector<int>> orders;
};

struct AnimationTimelines {
    std::vector<CurveTimeline> curves;
    std::vector<AttachmentTimeline> attachments;
    DrawOrderTimeline drawOrder;  // no keys: draw order untouched
};

// While an entry mixes out under a newer one, a property the newer animation does not key fades
// out with `fade` (1 − the newer entry's mix progress); one it keys is left to the newer entry.
struct MixFade {
    const class Animation* newer = nullptr;
    float fade = 1;
};

// A named set of timelines and events over a duration.
class Animation {
  public:
    Animation() = default;
    Animation(std::string name, int index, float duration, AnimationTimelines timelines,
              std::vector<Event> events);

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // -1 for the empty animation
    float Duration() const { return duration_; }
    const AnimationTimelines& Timelines() const { return timelines_; }
    const std::vector<Event>& Events() const { return events_; }  // sorted by time
    bool KeysProperty(uint32_t propertyId) const;

    // Blends the pose at `time` into the skeleton: each property moves from its current value
    // towards the keyed one by `weight`, reduced by the fades of newer entries that do not key it.
    // Attachment and draw order keys are discrete: they apply when the weight is at least 1/2.
    void Apply(Skeleton& skeleton, float time, float weight, std::span<const MixFade> newer) const;

    // Appends the events with lower < time ≤ upper.
    void CollectEvents(float lower, float upper, std::vector<const Event*>& out) const;

    // An animation with no timelines: mixing to it fades the track out.
    static const Animation& Empty();

  private:
    float WeightFor(uint32_t property, float weight, std::span<const MixFade> newer) const;

    std::string name_;
    int index_ = -1;
    float duration_ = 0;
    AnimationTimelines timelines_;
    std::vector<Event> events_;
    std::vector<uint32_t> properties_;  // sorted
};

}  // namespace engine
