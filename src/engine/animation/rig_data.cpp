/*
 * Answers name lookups by scanning a rig's lists from the front, so the first of two equal names
 * wins, and pair lookups from a hash map. A miss gives null, -1 or nullopt. Pointers to bones,
 * slots, constraints, events and animations point into the vectors, so they hold only while those
 * vectors do not grow.
 */
#include "engine/animation/rig_data.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace

const BoneData* RigData::FindBone(std::string_view name) const {
    return FindByName(bones_, name);
}

const SlotData* RigData::FindSlot(std::string_view name) const {
    return FindByName(slots_, name);
}

const IkConstraintData* RigData::FindIkConstraint(std::string_view name) const {
    return FindByName(ik_, name);
}

const EventData* RigData::FindEvent(std::string_view name) const {
    return FindByName(events_, name);
}

const Skin* RigData::FindSkin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

const Animation* RigData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations_)
        if (a.Name() == name) return &a;
    return nullptr;
}

int RigData::FindAttachmentName(std::string_view name) const {
    const auto it = std::find(attachmentNames_.begin(), attachmentNames_.end(), name);
    return it == attachmentNames_.end() ? -1 : static_cast<int>(it - attachmentNames_.begin());
}

// The pair is ordered: a duration from A to B says nothing about B to A. A stored 0 comes back as
// 0, distinct from nullopt.
std::optional<float> RigData::PairMix(const Animation& from, const Animation& to) const {
    if (from.Index() < 0 || to.Index() < 0) return std::nullopt;
    const auto it = mixes_.find(MixKey(from.Index(), to.Index()));
    if (it == mixes_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
