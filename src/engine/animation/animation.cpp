/*
 * Turns keyed timelines into a skeleton pose and finds the events that fall inside a time window.
 * The constructor sorts events and property ids once, and the later lookups depend on that order
 * because they use binary search. Apply first works out a weight per property from the fades of
 * newer entries, then evaluates the keys and blends the result into the bones, slots and IK
 * constraints. It starts from whatever the skeleton holds at that moment, so the order in which
 * animations are applied changes the result.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton.h"

namespace engine {

namespace {

// Brings an angle into the range -180 up to but not including 180. For 350: 530 modulo 360 is 170,
// minus 180 gives -10. fmod keeps the sign of its input, hence the extra 360 for negative
// remainders.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// Full weight returns the target itself, so no rounding error from the interpolation is left in
// the pose.
float Blend(float current, float target, float weight) {
    return weight >= 1 ? target : current + (target - current) * weight;
}

// Index of the last key at or before `time`, or -1 when time is before the first key.
int KeyAt(const std::vector<float>& times, float time) {
    // upper_bound finds the first key later than `time`, so with keys 0, 1, 2 a time of exactly 1
    // gives index 1. The keys must be in ascending order.
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

}  // namespace

int CurveTimeline::ComponentsOf(TimelineProperty p) {
    switch (p) {
        case TimelineProperty::Translate:
        case TimelineProperty::Scale:
            return 2;
        case TimelineProperty::Color:
            return 4;
        default:
            return 1;
    }
}

// With no keys `out` is left untouched. Outside the keyed range the nearest key's values are
// copied and no curve is used.
void CurveTimeline::Evaluate(float time, float* out) const {
    const size_t n = times.size();
    const int c = components;
    if (n == 0) return;
    if (n == 1 || time <= times.front()) {
        std::copy_n(values.begin(), c, out);
        return;
    }
    if (time >= times.back()) {
        std::copy_n(values.end() - c, c, out);
        return;
    }
    // The early returns leave `time` strictly between the first and last key, so both i and i + 1
    // are valid indexes.
    const int i = KeyAt(times, time);
    const float span = times[i + 1] - times[i];
    const float p = curves[i].Apply(span > 0 ? (time - times[i]) / span : 1.0f);
    const float* a = values.data() + static_cast<size_t>(i) * c;
    const float* b = a + c;
    for (int k = 0; k < c; ++k) out[k] = a[k] + (b[k] - a[k]) * p;
}

Animation::Animation(std::string name, int index, float duration, AnimationTimelines timelines,
                     std::vector<Event> events)
    : name_(std::move(name)),
      index_(index),
      duration_(duration),
      timelines_(std::move(timelines)),
      events_(std::move(events)) {
    // A stable sort keeps events with equal times in the order they were given, and CollectEvents
    // needs the times ascending.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    for (const CurveTimeline& t : timelines_.curves)
        properties_.push_back(PropertyId(t.property, t.target));
    for (const AttachmentTimeline& t : timelines_.attachments)
        properties_.push_back(PropertyId(TimelineProperty::Attachment, t.slot));
    if (!timelines_.drawOrder.times.empty())
        properties_.push_back(PropertyId(TimelineProperty::DrawOrder, 0));
    // KeysProperty searches this list by halves, so it must be sorted after the last id is added.
    std::sort(properties_.begin(), properties_.end());
}

const Animation& Animation::Empty() {
    static const Animation empty("<empty>", -1, 0, {}, {});
    return empty;
}

bool Animation::KeysProperty(uint32_t propertyId) const {
    return std::binary_search(properties_.begin(), properties_.end(), propertyId);
}

// Fades multiply: at weight 1, two newer entries that lack the property, with fades 0.5 and 0.4,
// leave 0.2. An entry that does key it changes nothing here.
float Animation::WeightFor(uint32_t property, float weight, std::span<const MixFade> newer) const {
    for (const MixFade& f : newer)
        if (!f.newer->KeysProperty(property)) weight *= f.fade;
    return weight;
}

void Animation::Apply(Skeleton& skeleton, float time, float weight,
                      std::span<const MixFade> newer) const {
    if (weight <= 0) return;
    float v[4];
    for (const CurveTimeline& t : timelines_.curves) {
        const float w = WeightFor(PropertyId(t.property, t.target), weight, newer);
        if (w <= 0) continue;
        t.Evaluate(time, v);
        switch (t.property) {
            case TimelineProperty::Rotate: {
                Bone& b = skeleton.bones_[t.target];
                const float target = b.data_->rotation + v[0];
                // A partial blend turns the short way round. From 170 towards -170 the difference
                // -340 wraps to 20, so half weight gives 180 instead of swinging back through 0.
                b.rotation_ = w >= 1 ? target : b.rotation_ + WrapDegrees(target - b.rotation_) * w;
                break;
            }
            case TimelineProperty::Translate: {
                Bone& b = skeleton.bones_[t.target];
                b.x_ = Blend(b.x_, b.data_->x + v[0], w);
                b.y_ = Blend(b.y_, b.data_->y + v[1], w);
                break;
            }
            case TimelineProperty::Scale: {
                Bone& b = skeleton.bones_[t.target];
                b.scaleX_ = Blend(b.scaleX_, b.data_->scaleX * v[0], w);
                b.scaleY_ = Blend(b.scaleY_, b.data_->scaleY * v[1], w);
                break;
            }
            case TimelineProperty::Color: {
                Slot& s = skeleton.slots_[t.target];
                s.color_ = w >= 1 ? Color{v[0], v[1], v[2], v[3]}
                                  : Color::Lerp(s.color_, Color{v[0], v[1], v[2], v[3]}, w);
                break;
            }
            case TimelineProperty::IkMix: {
                IkConstraint& ik = skeleton.ik_[t.target];
                ik.mix = Blend(ik.mix, v[0], w);
                break;
            }
            default:
                break;
        }
    }
    for (const AttachmentTimeline& t : timelines_.attachments) {
        if (WeightFor(PropertyId(TimelineProperty::Attachment, t.slot), weight, newer) < 0.5f)
            continue;
        const int k = KeyAt(t.times, time);
        if (k < 0) continue;
        Slot& s = skeleton.slots_[t.slot];
        // The attachment is resolved only when the keyed name changes, which spares a lookup on
        // each frame that the key holds.
        if (s.attachmentName_ == t.names[k]) continue;
        s.attachmentName_ = t.names[k];
        s.attachment_ = skeleton.ResolveAttachment(t.slot, t.names[k]);
    }
    const DrawOrderTimeline& d = timelines_.drawOrder;
    if (!d.times.empty() &&
        WeightFor(PropertyId(TimelineProperty::DrawOrder, 0), weight, newer) >= 0.5f) {
        const int k = KeyAt(d.times, time);
        if (k >= 0) skeleton.SetDrawOrder(d.orders[k]);
    }
    skeleton.MarkDirty();
}

void Animation::CollectEvents(float lower, float upper, std::vector<const Event*>& out) const {
    // Searching for the first event later than `lower` leaves out one exactly at `lower`, so
    // back-to-back windows don't report the same event twice.
    auto it = std::upper_bound(events_.begin(), events_.end(), lower,
                               [](float t, const Event& e) { return t < e.time; });
    for (; it != events_.end() && it->time <= upper; ++it) out.push_back(&*it);
}

}  // namespace engine
