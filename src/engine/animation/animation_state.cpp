/*
 * Plays animations on numbered tracks, with queued followers and crossfades. Each track holds its
 * current entry, from which `next_` leads to the entries waiting and `mixingFrom_` to the older
 * ones fading out. Update moves time forward, switches to queued entries and retires finished
 * ones; Apply then poses the skeleton and records what was shown, and the next Update relies on
 * that record. Starts, ends, completions and events are put in one shared queue, which Drain
 * delivers after the track changes are made, so callbacks may call back into the state.
 */
#include "engine/animation/animation_state.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "engine/animation/rig_data.h"
#include "engine/animation/skeleton.h"

namespace engine {

namespace {

// A frame longer than this many loops of an animation reports only the last ones.
constexpr long long kMaxLoopsPerApply = 64;

// Besides breaking reference cycles, this silences entries that are dropped from a queue before
// they start.
void DropCallbacks(TrackEntry& e) {
    e.onStart = nullptr;
    e.onEnd = nullptr;
    e.onComplete = nullptr;
    e.onEvent = nullptr;
}

// Track time at which an entry completes its animation (its current loop when looping).
float TrackComplete(const TrackEntry& e) {
    // With a duration of 2 and a track time of 5, a looping entry completes at 2 × (1 + 2) = 6. An
    // entry already past its end, or with no duration, gives its present track time.
    const float d = e.GetAnimation().Duration();
    if (d > 0) {
        if (e.Loop()) return d * (1 + std::floor(e.TrackTime() / d));
        if (e.TrackTime() < d) return d;
    }
    return e.TrackTime();
}

}  // namespace

// Looping time wraps, so track time 5 in a duration of 2 gives 1; otherwise time stops at the end.
// The duration check keeps fmod from dividing by zero.
float TrackEntry::AnimationTime() const {
    const float d = animation_->Duration();
    if (loop_) return d > 0 ? std::fmod(std::max(trackTime_, 0.0f), d) : 0;
    return std::clamp(trackTime_, 0.0f, d);
}

// Track time does not wrap, so a looping entry stays complete from the end of its first loop on.
bool TrackEntry::IsComplete() const {
    return trackTime_ >= animation_->Duration();
}

AnimationState::AnimationState(std::shared_ptr<const RigData> rig)
    : rig_(std::move(rig)), defaultMix_(rig_->DefaultMix()) {}

AnimationState::~AnimationState() {
    // Entry callbacks may hold the entries they belong to: drop them so nothing is kept alive.
    for (const TrackEntryPtr& t : tracks_) {
        for (TrackEntry* e = t.get(); e; e = e->mixingFrom_.get()) DropCallbacks(*e);
        for (TrackEntry* e = t ? t->next_.get() : nullptr; e; e = e->next_.get()) DropCallbacks(*e);
    }
}

// If either name is unknown nothing is stored, and a negative time is stored as 0. The pair has a
// direction: the reverse mix is set separately.
void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* a = Find(from);
    const Animation* b = Find(to);
    if (a && b) mixes_[RigData::MixKey(a->Index(), b->Index())] = std::max(seconds, 0.0f);
}

// A time set on this state wins over the rig's pair mix, and the default comes last. The empty
// animation has index -1, so it skips the first lookup.
float AnimationState::GetMix(const Animation& from, const Animation& to) const {
    if (from.Index() >= 0 && to.Index() >= 0) {
        const auto it = mixes_.find(RigData::MixKey(from.Index(), to.Index()));
        if (it != mixes_.end()) return it->second;
    }
    return rig_->PairMix(from, to).value_or(defaultMix_);
}

bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    spdlog::error("rig \"{}\": track {} is out of range 0…{}", rig_->Name(), track, kMaxTracks - 1);
    return false;
}

const Animation* AnimationState::Find(std::string_view name) {
    if (const Animation* a = rig_->FindAnimation(name)) return a;
    // Logged once per name: game code may ask every frame.
    if (reported_.emplace(name).second)
        spdlog::error("rig \"{}\" has no animation \"{}\"", rig_->Name(), name);
    return nullptr;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < TrackCount() ? tracks_[track] : nullptr;
}

// `last` is the entry this one will follow, and the pair decides the mix time. With nothing before
// it there is nothing to mix from, so the mix is 0.
TrackEntryPtr AnimationState::NewEntry(int track, const Animation& animation, bool loop,
                                       const TrackEntry* last) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = &animation;
    e->track_ = track;
    e->loop_ = loop;
    e->mixDuration_ = last ? GetMix(*last->animation_, animation) : 0;
    return e;
}

// Puts the entry on the track and only queues the notifications; callers must call Drain once
// their own changes are finished. With a mix time the old entry lives on as `mixingFrom_`,
// otherwise it and the older ones it was mixing from end at once, ahead of the new start.
void AnimationState::SetCurrent(int track, const TrackEntryPtr& entry) {
    TrackEntryPtr from = tracks_[track];
    tracks_[track] = entry;
    if (from) {
        from->next_.reset();
        if (entry->mixDuration_ > 0) {
            entry->mixingFrom_ = from;
            entry->mixTime_ = 0;
        } else {
            QueueEndChain(from);
        }
    }
    queue_.push_back({Kind::Start, entry});
}

// A new entry cancels what was queued behind the current one. If idle is showing and run, then
// jump, are set before the next Apply, run is ended unseen and jump mixes from idle.
TrackEntryPtr AnimationState::SetEntry(int track, const Animation& animation, bool loop,
                                       const float* mixOverride) {
    if (!ValidTrack(track)) return nullptr;
    if (TrackCount() <= track) tracks_.resize(track + 1);
    TrackEntryPtr current = tracks_[track];
    if (current) {
        DropQueued(*current);
        if (current->nextTrackLast_ < 0) {
            // Never applied: nothing of it was seen, so replace it rather than mix from it.
            tracks_[track] = current->mixingFrom_;
            current->mixingFrom_.reset();
            QueueEnd(current);
            current = tracks_[track];
        }
    }
    // The entry is made after the unseen one is removed, so the mix time is looked up for the
    // animation that is really on show.
    TrackEntryPtr entry = NewEntry(track, animation, loop, current.get());
    if (mixOverride) entry->mixDuration_ = *mixOverride;
    SetCurrent(track, entry);
    Drain();
    return entry;
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* a = Find(name);
    return a ? SetAnimation(track, *a, loop) : nullptr;
}

TrackEntryPtr AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    return SetEntry(track, animation, loop, nullptr);
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                           float delay) {
    const Animation* a = Find(name);
    return a ? AddAnimation(track, *a, loop, delay) : nullptr;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const Animation& animation, bool loop,
                                           float delay) {
    if (!ValidTrack(track)) return nullptr;
    if (TrackCount() <= track) tracks_.resize(track + 1);
    TrackEntry* last = tracks_[track].get();
    // The new entry goes behind the last one in the queue, and its delay is counted in that
    // entry's track time.
    if (last)
        while (last->next_) last = last->next_.get();
    TrackEntryPtr entry = NewEntry(track, animation, loop, last);
    if (!last) {
        entry->delay_ = std::max(delay, 0.0f);
        SetCurrent(track, entry);
        Drain();
        return entry;
    }
    last->next_ = entry;
    // A delay of 0 or less counts from the completion of the previous entry, less the mix. If that
    // completes at 2 and the mix is 0.2, the delay is 1.8, so the fade finishes just as the
    // animation does.
    if (delay <= 0) delay = std::max(delay + TrackComplete(*last) - entry->mixDuration_, 0.0f);
    entry->delay_ = delay;
    return entry;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    mixDuration = std::max(mixDuration, 0.0f);
    TrackEntryPtr e = SetEntry(track, Animation::Empty(), false, &mixDuration);
    // The track time limit equals the mix time, so Update can free the track once the fade-out has
    // run.
    if (e) e->trackEnd_ = mixDuration;
    return e;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    mixDuration = std::max(mixDuration, 0.0f);
    TrackEntryPtr e = AddAnimation(track, Animation::Empty(), false, delay);
    if (!e) return nullptr;
    // The queued delay was computed with the default mix: redo it with this one.
    if (delay <= 0 && e->mixDuration_ != mixDuration && tracks_[track] != e)
        e->delay_ = std::max(e->delay_ + e->mixDuration_ - mixDuration, 0.0f);
    e->mixDuration_ = mixDuration;
    e->trackEnd_ = mixDuration;
    return e;
}

// Ends the current entry and those mixing out at once, with no fade. Queued entries are dropped
// without an end callback, since they never started.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= TrackCount() || !tracks_[track]) return;
    TrackEntryPtr current = std::move(tracks_[track]);
    tracks_[track].reset();
    DropQueued(*current);
    QueueEndChain(current);
    Drain();
}

void AnimationState::ClearTracks() {
    // Deliver the ends once every track is clear, so their callbacks see an empty state.
    const bool wasDraining = draining_;
    // While this flag is set, the Drain call inside ClearTrack returns at once and the ends pile
    // up in the queue.
    draining_ = true;
    for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
    draining_ = wasDraining;
    Drain();
}

void AnimationState::Update(float delta) {
    delta *= timeScale_;
    for (int i = 0; i < TrackCount(); ++i) {
        TrackEntryPtr current = tracks_[i];
        if (!current) continue;
        // The times shown by the last Apply become the lower bound of the next event window, so
        // each stretch of time is reported once.
        current->animationLast_ = current->nextAnimationLast_;
        current->trackLast_ = current->nextTrackLast_;
        float currentDelta = delta * current->timeScale_;
        if (current->delay_ > 0) {
            current->delay_ -= currentDelta;
            if (current->delay_ > 0) continue;
            // The part of the frame beyond the delay is still played: a delay of 0.1 and a step of
            // 0.3 leave 0.2.
            currentDelta = -current->delay_;
            current->delay_ = 0;
        }
        TrackEntryPtr next = current->next_;
        if (next) {
            // The queued entry takes over once the current one's applied time reaches its delay;
            // the time past that point carries over into it.
            const float over = current->trackLast_ - next->delay_;
            if (current->trackLast_ >= 0 && over >= 0) {
                next->delay_ = 0;
                // `over` is in the current entry's time, so it is divided by that entry's time
                // scale before this frame's delta is added. With over 0.1, scale 2 and delta 0.05,
                // a next entry at scale 1 starts at 0.1. A scale of 0 would divide by zero, so it
                // adds nothing.
                next->trackTime_ += current->timeScale_ == 0
                                        ? 0
                                        : (over / current->timeScale_ + delta) * next->timeScale_;
                current->trackTime_ += currentDelta;
                SetCurrent(i, next);
                // This branch skips UpdateMixingFrom, so the mix times along the whole chain are
                // moved forward here.
                for (TrackEntry* e = next.get(); e->mixingFrom_; e = e->mixingFrom_.get())
                    e->mixTime_ += delta;
                continue;
            }
        } else if (current->trackLast_ >= current->trackEnd_ && !current->mixingFrom_) {
            tracks_[i].reset();
            QueueEnd(current);
            continue;
        }
        UpdateMixingFrom(*current, delta);
        current->trackTime_ += currentDelta;
    }
    Drain();
}

// Works from the oldest entry to the newest. Mix time runs on the state's delta, without the
// entry's own time scale.
void AnimationState::UpdateMixingFrom(TrackEntry& to, float delta) {
    TrackEntryPtr from = to.mixingFrom_;
    if (!from) return;
    UpdateMixingFrom(*from, delta);
    from->animationLast_ = from->nextAnimationLast_;
    from->trackLast_ = from->nextTrackLast_;
    // Done once the mix has been shown complete at least once.
    if (to.mixTime_ > 0 && to.mixTime_ >= to.mixDuration_) {
        // The finished entry is taken out of the chain, and whatever it was still mixing from is
        // handed on to `to`.
        to.mixingFrom_ = from->mixingFrom_;
        from->mixingFrom_.reset();
        QueueEnd(from);
        return;
    }
    from->trackTime_ += delta * from->timeScale_;
    to.mixTime_ += delta;
}

// Posing starts from the base pose on each call, so nothing builds up between frames. Tracks are
// applied in rising order, each blending over the ones below. The result is false when no track
// had an entry past its delay.
bool AnimationState::Apply(Skeleton& skeleton) {
    skeleton.ResetToBasePose();
    bool applied = false;
    for (int i = 0; i < TrackCount(); ++i) {
        const TrackEntryPtr current = tracks_[i];
        if (!current || current->delay_ > 0) continue;
        applied = true;
        float weight = current->alpha_;
        if (current->mixingFrom_)
            weight *= ApplyMixingFrom(*current, skeleton);
        else if (current->trackTime_ >= current->trackEnd_ && !current->next_)
            weight = 0;
        const float time = current->AnimationTime();
        current->animation_->Apply(skeleton, time, weight, {});
        QueueEvents(current, time);
        current->nextAnimationLast_ = time;
        current->nextTrackLast_ = current->trackTime_;
    }
    Drain();
    return applied;
}

// Applies the older entries first and returns the mix progress, which the caller uses as a weight
// for `to`. A mix time of 0.3 out of 0.4 gives 0.75, and properties that `to` does not key fade by
// 0.25.
float AnimationState::ApplyMixingFrom(TrackEntry& to, Skeleton& skeleton) {
    TrackEntry& from = *to.mixingFrom_;
    const float mix = to.mixDuration_ <= 0 ? 1 : std::min(1.0f, to.mixTime_ / to.mixDuration_);
    // Pushed before the recursion and popped after it, so each older entry sees the fades of all
    // the entries newer than itself.
    fades_.push_back({to.animation_, 1 - mix});
    float weight = from.alpha_;
    if (from.mixingFrom_) weight *= ApplyMixingFrom(from, skeleton);
    // An entry mixing out shows its pose but reports no events or completions: it was replaced.
    const float time = from.AnimationTime();
    from.animation_->Apply(skeleton, time, weight, fades_);
    from.nextAnimationLast_ = time;
    from.nextTrackLast_ = from.trackTime_;
    fades_.pop_back();
    return mix;
}

// Queues what happened between the last applied time and now. For a loop of 2 going from 1.5 to
// 4.5 the windows are 1.5 to 2, a full loop, and 0 to 0.5, with a completion after each of the
// first two.
void AnimationState::QueueEvents(const TrackEntryPtr& self, float animationTime) {
    const TrackEntry& entry = *self;
    const Animation& a = *entry.animation_;
    const float d = a.Duration();
    auto queue = [&](float lower, float upper) {
        firedScratch_.clear();
        a.CollectEvents(lower, upper, firedScratch_);
        for (const Event* e : firedScratch_) queue_.push_back({Kind::Event, self, e});
    };
    if (!entry.loop_ || d <= 0) {
        queue(entry.animationLast_, animationTime);
        // A looping animation without length completes on each call in which track time advanced;
        // a single play completes once, when it first reaches its end.
        const bool complete = entry.loop_ ? entry.trackTime_ > entry.trackLast_
                                          : animationTime >= d && entry.animationLast_ < d;
        if (complete) queue_.push_back({Kind::Complete, self});
        return;
    }
    const float last = entry.trackLast_, now = std::max(entry.trackTime_, 0.0f);
    const long long end = static_cast<long long>(std::floor(now / d));
    long long loop = last < 0 ? 0 : static_cast<long long>(std::floor(last / d));
    // The lower bound is exclusive, so -1 lets events keyed at time 0 fire at the start of a loop.
    float lower = last < 0 ? -1 : last - static_cast<float>(loop) * d;
    if (end - loop > kMaxLoopsPerApply) {
        loop = end - kMaxLoopsPerApply;
        lower = -1;
    }
    for (; loop < end; ++loop) {
        queue(lower, d);
        queue_.push_back({Kind::Complete, self});
        lower = -1;
    }
    queue(lower, now - static_cast<float>(end) * d);
}

// The flag makes sure that an entry reaches its end callback once, however many paths try to end
// it.
void AnimationState::QueueEnd(const TrackEntryPtr& entry) {
    if (entry->ended_) return;
    entry->ended_ = true;
    queue_.push_back({Kind::End, entry});
}

void AnimationState::QueueEndChain(TrackEntryPtr entry) {
    while (entry) {
        QueueEnd(entry);
        // The link is cut while moving on, so an ended entry does not keep older ones alive.
        entry = std::exchange(entry->mixingFrom_, nullptr);
    }
}

// Links are cut one by one in a loop, so a long queue is not released through nested destructors.
void AnimationState::DropQueued(TrackEntry& entry) {
    TrackEntryPtr next = std::exchange(entry.next_, nullptr);
    while (next) {
        DropCallbacks(*next);
        next = std::exchange(next->next_, nullptr);
    }
}

void AnimationState::AddListener(AnimationStateListener listener) {
    listeners_.Add(std::move(listener));
}

void AnimationState::AddListener(const Object& owner, AnimationStateListener listener) {
    listeners_.Add(owner, std::move(listener));
}

void AnimationState::RemoveListeners(const Object& owner) {
    listeners_.Remove(owner);
}

// A call made from inside a callback returns at once, and the outer loop delivers whatever it
// queued, in order.
void AnimationState::Drain() {
    if (draining_) return;
    draining_ = true;
    // Callbacks may queue more (a new entry's start, an end): they are delivered in this loop.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Copied, because a callback can grow the queue and move its storage; the copy also keeps
        // the entry alive during delivery.
        const Queued q = queue_[i];
        Dispatch(q);
    }
    queue_.clear();
    draining_ = false;
}

void AnimationState::Dispatch(const Queued& q) {
    TrackEntry& e = *q.entry;
    // The entry's own callback is copied before it runs: it may replace itself.
    auto deliver = [&](const auto& entryCallback, auto listenerCallback) {
        auto call = [&](const auto& fn) {
            if (!fn) return;
            // Event callbacks take the event as a second argument and the others only the entry;
            // the signature picks the call at compile time.
            if constexpr (std::is_invocable_v<decltype(fn), TrackEntry&>)
                fn(e);
            else
                fn(e, *q.event);
        };
        const auto own = entryCallback;
        call(own);
        listeners_.ForEach([&](const AnimationStateListener& l) { call(l.*listenerCallback); });
    };
    switch (q.kind) {
        case Kind::Start:
            deliver(e.onStart, &AnimationStateListener::start);
            break;
        case Kind::Complete:
            deliver(e.onComplete, &AnimationStateListener::complete);
            break;
        case Kind::Event:
            deliver(e.onEvent, &AnimationStateListener::event);
            break;
        case Kind::End:
            deliver(e.onEnd, &AnimationStateListener::end);
            // The end is the last notification, so releasing the callbacks here frees whatever
            // they hold.
            DropCallbacks(e);
            break;
    }
}

}  // namespace engine
