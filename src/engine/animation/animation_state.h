#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/callback_list.h"
#include "engine/core/object.h"

namespace engine {

class RigData;
class Skeleton;
class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// One animation played on a track. Returned by the state's set/add calls; it stays valid (if
// stale) for as long as it is held.
class TrackEntry {
  public:
    const Animation& GetAnimation() const { return *animation_; }
    const std::string& AnimationName() const { return animation_->Name(); }
    bool IsEmptyAnimation() const { return animation_ == &Animation::Empty(); }
    int TrackIndex() const { return track_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Seconds this entry has played (scaled by both time scales), from 0.
    float TrackTime() const { return trackTime_; }
    void SetTrackTime(float t) { trackTime_ = t; }
    // Time inside the animation: wrapped when looping, held at the duration when not.
    float AnimationTime() const;
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Seconds before this entry starts: while current, postpones its time; while queued, the
    // track time of the entry before it at which this one takes over.
    float Delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    // Weight of this entry over the tracks below (1: replaces what it keys).
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    // Cross-fade from the entry it replaced; may be changed right after it was set or added.
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds) { mixDuration_ = seconds; }
    float MixTime() const { return mixTime_; }
    // Track time at which the entry leaves its track by itself (empty animations only, by
    // default: after their mix).
    float TrackEnd() const { return trackEnd_; }
    void SetTrackEnd(float t) { trackEnd_ = t; }
    // A non-looping entry has reached its end, or a looping one has completed a loop.
    bool IsComplete() const;

    TrackEntryPtr Next() const { return next_; }
    TrackEntryPtr MixingFrom() const { return mixingFrom_; }

    // This entry's own callbacks, run before the state's listeners; dropped after `end`.
    std::function<void(TrackEntry&)> onStart, onEnd, onComplete;
    std::function<void(TrackEntry&, const Event&)> onEvent;

  private:
    friend class AnimationState;

    const Animation* animation_ = &Animation::Empty();
    int track_ = 0;
    bool loop_ = false;
    float trackTime_ = 0, timeScale_ = 1, delay_ = 0, alpha_ = 1;
    float mixDuration_ = 0, mixTime_ = 0;
    float trackEnd_ = std::numeric_limits<float>::max();
    // Times at the last apply (-1: never applied), and at the apply before it.
    float trackLast_ = -1, nextTrackLast_ = -1;
    float animationLast_ = -1, nextAnimationLast_ = -1;
    bool ended_ = false;
    TrackEntryPtr next_;
    TrackEntryPtr mixingFrom_;
};

// Callbacks of an animation state. Each is optional.
struct AnimationStateListener {
    std::function<void(TrackEntry&)> start;                // the entry became current on its track
    std::function<void(TrackEntry&)> end;                  // the entry is no longer applied at all
    std::function<void(TrackEntry&)> complete;             // end of the animation, or of each loop
    std::function<void(TrackEntry&, const Event&)> event;  // a keyed event was passed
};

// Plays animations on tracks and blends them into a skeleton. Tracks apply in index order, each
// over the result of the ones below; on one track a new entry cross-fades from the one it
// replaces. Callbacks are queued while the state updates or applies and delivered afterwards in
// order, so any call on the state is safe inside them; in one apply, an entry's events come
// before its completion, and the events of a new loop after it.
//
// Update(delta) then Apply(skeleton), once per frame.
class AnimationState {
  public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<const RigData> rig);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    const RigData& Rig() const { return *rig_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Mix durations: this state's own pairs, then the rig's pairs, then the default.
    float DefaultMix() const { return defaultMix_; }
    void SetDefaultMix(float seconds) { defaultMix_ = seconds; }
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const Animation& from, const Animation& to) const;

    void Update(float delta);
    // Resets the skeleton to its base pose, applies every track and delivers the callbacks.
    // Returns whether any track was applied.
    bool Apply(Skeleton& skeleton);

    // Unknown names or tracks are logged and return null; nothing changes.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    TrackEntryPtr SetAnimation(int track, const Animation& animation, bool loop);
    // Queues after the track's last entry. delay > 0: seconds after that entry started;
    // delay ≤ 0: when it completes (its current loop when looping), minus the mix, plus delay.
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntryPtr AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // Fades the track out over `mixDuration`, then leaves it empty.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
    // Stops the track at once (its entries get `end`; queued ones are dropped).
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntryPtr GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Listeners run after the entry's own callbacks, in the order added. With an owner, they are
    // skipped once the owner is destroyed.
    void AddListener(AnimationStateListener listener);
    void AddListener(const Object& owner, AnimationStateListener listener);
    void RemoveListeners(const Object& owner);

  private:
    enum class Kind : uint8_t { Start, End, Complete, Event };
    struct Queued {
        Kind kind;
        TrackEntryPtr entry;
        const Event* event = nullptr;
    };

    bool ValidTrack(int track) const;
    const Animation* Find(std::string_view name);
    TrackEntryPtr NewEntry(int track, const Animation& animation, bool loop,
                           const TrackEntry* last);
    TrackEntryPtr SetEntry(int track, const Animation& animation, bool loop,
                           const float* mixOverride);
    void SetCurrent(int track, const TrackEntryPtr& entry);
    void UpdateMixingFrom(TrackEntry& to, float delta);
    float ApplyMixingFrom(TrackEntry& to, Skeleton& skeleton);
    void QueueEvents(const TrackEntryPtr& entry, float animationTime);
    void QueueEnd(const TrackEntryPtr& entry);
    void QueueEndChain(TrackEntryPtr entry);
    void DropQueued(TrackEntry& entry);
    void Drain();
    void Dispatch(const Queued& q);

    std::shared_ptr<const RigData> rig_;
    std::vector<TrackEntryPtr> tracks_;
    float timeScale_ = 1;
    float defaultMix_ = 0;
    std::unordered_map<uint64_t, float> mixes_;
    std::vector<Queued> queue_;
    bool draining_ = false;
    CallbackList<AnimationStateListener> listeners_;
    std::vector<MixFade> fades_;                // scratch for ApplyMixingFrom
    std::vector<const Event*> firedScratch_;    // scratch for QueueEvents
    std::unordered_set<std::string> reported_;  // unknown names already logged
};

}  // namespace engine
