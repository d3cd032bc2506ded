/*
 * Plays named clips with weights and blends them onto an object and its children. Play, CrossFade
 * and PlayQueued only change clip states and the queue; the work happens in Update, which moves
 * the fades, advances each playing clip while collecting the events it passed, writes the blended
 * values, starts a queued clip if nothing plays any more, and runs the listeners last. A non-empty
 * queue also changes how clips end: looping and clamped clips finish only when something is
 * waiting.
 */
#include "engine/animation/clip_animator.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "engine/animation/animated_visual.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// A frame longer than this many loops of a clip reports only the last ones.
constexpr long long kMaxLoopsPerFrame = 64;

}  // namespace

ClipAnimator::ClipAnimator(std::vector<std::shared_ptr<const AnimationClip>> clips,
                           std::string playOnStart)
    : playOnStart_(std::move(playOnStart)) {
    for (auto& c : clips) AddClip(std::move(c));
}

// A clip with a known name replaces the old one in place and keeps its time, weight and playing
// flag. Targets are stored per curve, so they must be resolved again for the new curves.
void ClipAnimator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (ClipState* s = Find(clip->name)) {
        s->clip = std::move(clip);
        s->resolved = false;
        return;
    }
    states_.push_back({});
    states_.back().clip = std::move(clip);
}

ClipAnimator::ClipState* ClipAnimator::Find(std::string_view name) {
    for (ClipState& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

const ClipAnimator::ClipState* ClipAnimator::Find(std::string_view name) const {
    for (const ClipState& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

ClipAnimator::ClipState* ClipAnimator::FindOrLog(std::string_view name) {
    ClipState* s = Find(name);
    if (!s) spdlog::error("\"{}\" has no clip \"{}\"", gameObject().Name(), name);
    return s;
}

void ClipAnimator::Restart(ClipState& s) {
    s.time = 0;
    s.fresh = true;
    s.holdEnd = false;
}

// Gives one clip full weight and cancels its fade. Only a stopped clip is rewound, so calling this
// on a playing one does not make it jump.
void ClipAnimator::StartClip(ClipState& s) {
    for (ClipState& o : states_)
        if (&o != &s) o.playing = false, o.weight = 0;
    if (!s.playing) Restart(s);
    s.playing = true;
    s.weight = s.targetWeight = 1;
    s.fadeSpeed = 0;
}

void ClipAnimator::Start() {
    if (!playOnStart_.empty()) Play(playOnStart_);
}

bool ClipAnimator::Play(std::string_view name) {
    ClipState* s = FindOrLog(name);
    if (!s) return false;
    queue_.clear();
    StartClip(*s);
    return true;
}

// The queue holds names, not pointers, because adding clips can move the states in memory.
bool ClipAnimator::PlayQueued(std::string_view name) {
    if (!FindOrLog(name)) return false;
    if (!IsPlaying()) return Play(name);
    queue_.emplace_back(name);
    return true;
}

// Fade speed is weight per second: a length of 0.25 gives 4, so a full fade takes a quarter of a
// second and one starting at weight 0.5 half of that. A length of zero or less switches at once,
// which also avoids the division by zero.
bool ClipAnimator::CrossFade(std::string_view name, float fadeLength) {
    ClipState* s = FindOrLog(name);
    if (!s) return false;
    queue_.clear();
    if (fadeLength <= 0) {
        StartClip(*s);
        return true;
    }
    const float speed = 1 / fadeLength;
    for (ClipState& o : states_)
        if (&o != s && o.playing) o.targetWeight = 0, o.fadeSpeed = speed;
    // A clip that is still playing, even one fading out, keeps its time and weight, so the fade
    // turns round without a jump.
    if (!s->playing) {
        Restart(*s);
        s->weight = 0;
    }
    s->playing = true;
    s->targetWeight = 1;
    s->fadeSpeed = speed;
    return true;
}

void ClipAnimator::Stop() {
    for (ClipState& s : states_) s.playing = false;
    queue_.clear();
}

// The queue is kept: if this was the last clip playing, the next Update starts the one waiting.
void ClipAnimator::Stop(std::string_view name) {
    if (ClipState* s = Find(name)) s->playing = false;
}

bool ClipAnimator::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const ClipState& s) { return s.playing; });
}

bool ClipAnimator::IsPlaying(std::string_view name) const {
    const ClipState* s = Find(name);
    return s && s->playing;
}

float ClipAnimator::LocalTime(const ClipState& s) {
    const float d = s.clip->duration;
    // Wrapping would turn the end of a loop into time 0 and show the first values instead of the
    // last.
    if (s.holdEnd) return d;
    if (s.clip->wrap == ClipWrap::Loop) return d > 0 ? std::fmod(std::max(s.time, 0.0f), d) : 0;
    return std::clamp(s.time, 0.0f, d);
}

float ClipAnimator::ClipTime(std::string_view name) const {
    const ClipState* s = Find(name);
    return s && s->playing ? LocalTime(*s) : -1;
}

void ClipAnimator::SetSpeed(std::string_view name, float speed) {
    if (ClipState* s = FindOrLog(name)) s->speed = std::max(speed, 0.0f);
}

bool ClipAnimator::Advance(ClipState& s, float dt, std::vector<const ClipEvent*>& fired) {
    const AnimationClip& c = *s.clip;
    const float d = c.duration;
    const float prev = s.fresh ? -1 : s.time;
    s.fresh = false;
    s.time += dt * s.speed;
    // A clip fading out reports no more events.
    auto collect = [&](float lower, float upper) {
        if (s.targetWeight <= 0) return;
        for (const ClipEvent& e : c.events)
            if (e.time > lower && e.time <= upper) fired.push_back(&e);
    };
    if (c.wrap == ClipWrap::Loop && d > 0) {
        long long loop = prev < 0 ? 0 : static_cast<long long>(std::floor(prev / d));
        const long long now = static_cast<long long>(std::floor(s.time / d));
        float lower = prev < 0 ? -1 : prev - static_cast<float>(loop) * d;
        if (now - loop > kMaxLoopsPerFrame) loop = now - kMaxLoopsPerFrame, lower = -1;
        for (; loop < now; ++loop) {
            collect(lower, d);
            lower = -1;
            // A waiting clip ends this one at the loop boundary; time left over in the frame is
            // dropped.
            if (!queue_.empty()) {
                s.holdEnd = true;
                return true;
            }
        }
        collect(lower, s.time - static_cast<float>(now) * d);
        return false;
    }
    // Time keeps growing past the end, but the window is then empty, so a clamped clip does not
    // repeat its last events.
    collect(prev, std::min(s.time, d));
    switch (c.wrap) {
        case ClipWrap::Once:
            return s.time >= d;
        case ClipWrap::ClampForever:
            return s.time >= d && !queue_.empty();
        case ClipWrap::Loop:  // zero length
            return !queue_.empty();
    }
    return false;
}

// A missing child still gets a null entry, keeping targets and curves at matching indexes; Write
// skips it. The error is logged once per resolve, not each frame.
void ClipAnimator::Resolve(ClipState& s) {
    s.targets.clear();
    for (const ClipCurve& c : s.clip->curves) {
        GameObject* go = &gameObject();
        if (!c.path.empty()) {
            Transform* t = transform().Find(c.path);
            go = t ? &t->gameObject() : nullptr;
            if (!go)
                spdlog::error("clip \"{}\" on \"{}\": no child \"{}\"", s.clip->name,
                              gameObject().Name(), c.path);
        }
        s.targets.emplace_back(go);
    }
    s.resolved = true;
}

void ClipAnimator::Update() {
    const float dt = Time::deltaTime();
    std::vector<const ClipEvent*> fired;
    std::vector<ClipState*> sampled;
    for (ClipState& s : states_) {
        if (!s.playing) continue;
        if (s.fadeSpeed > 0) {
            s.weight = mathf::MoveTowards(s.weight, s.targetWeight, s.fadeSpeed * dt);
            if (s.weight == s.targetWeight) s.fadeSpeed = 0;
        }
        bool finished = Advance(s, dt, fired);
        // A clip that has faded out completely stops here, whatever its wrap mode.
        if (s.targetWeight <= 0 && s.weight <= 0) finished = true;
        sampled.push_back(&s);
        if (finished) s.playing = false;  // still written this frame: it holds its last values
    }
    // Copied before any callback runs: a callback may replace clips.
    std::vector<ClipEvent> events;
    // Events with equal times keep the order in which they were collected.
    std::stable_sort(fired.begin(), fired.end(),
                     [](const ClipEvent* a, const ClipEvent* b) { return a->time < b->time; });
    for (const ClipEvent* e : fired) events.push_back(*e);
    Write(sampled);
    // Runs after Write, so the finished clip's last values stay up for this frame and the next
    // clip is first sampled in the following Update.
    if (!queue_.empty() && !IsPlaying()) {
        const std::string next = queue_.front();
        queue_.erase(queue_.begin());
        if (ClipState* s = Find(next)) {
            s->playing = false;
            StartClip(*s);
        }
    }
    // Listeners come last, so a Play inside one overrides the queued clip just started, and no
    // state pointer from above is used again.
    for (const ClipEvent& e : events) listeners_.ForEach([&e](const EventCallback& cb) { cb(e); });
}

// Sums weighted values per object and property first, then writes each pair once, so clips sharing
// a property blend instead of overwriting one another.
void ClipAnimator::Write(const std::vector<ClipState*>& sampled) {
    struct Sum {
        GameObject* object;
        ClipProperty property;
        float value[4];
        float weight;
        std::string sprite;
        float spriteWeight;
    };
    std::vector<Sum> sums;
    for (ClipState* s : sampled) {
        if (!s->resolved) Resolve(*s);
        // Skipping zero weights also keeps the division by the summed weight below valid.
        if (s->weight <= 0) continue;
        const float t = LocalTime(*s);
        for (size_t i = 0; i < s->clip->curves.size(); ++i) {
            GameObject* go = s->targets[i].Get();
            if (!go) continue;
            const ClipCurve& c = s->clip->curves[i];
            auto it = std::find_if(sums.begin(), sums.end(), [&](const Sum& x) {
                return x.object == go && x.property == c.property;
            });
            if (it == sums.end()) it = sums.insert(sums.end(), Sum{go, c.property, {}, 0, {}, 0});
            if (c.property == ClipProperty::Sprite) {
                // Index of the last key at or before t: times 0, 0.5, 1 with t = 0.7 give 1.
                // Before the first key it is -1, raised to 0 below.
                const auto k = std::upper_bound(c.spriteTimes.begin(), c.spriteTimes.end(), t) -
                               c.spriteTimes.begin() - 1;
                // Sprites can't be averaged, so the heaviest clip wins; on a tie the earlier one
                // stays.
                if (s->weight > it->spriteWeight)
                    it->sprite = c.sprites[std::max<ptrdiff_t>(k, 0)], it->spriteWeight = s->weight;
                continue;
            }
            float v[4];
            c.keys.Evaluate(t, v);
            for (int k = 0; k < c.keys.components; ++k) it->value[k] += v[k] * s->weight;
            it->weight += s->weight;
        }
    }
    // Clips that key the same property share it by weight.
    for (Sum& x : sums) {
        if (x.property == ClipProperty::Sprite) {
            if (auto* visual = x.object->GetComponent<AnimatedVisual>())
                visual->SetAnimatedSprite(x.sprite);
            continue;
        }
        // Dividing by the total makes weights relative: 10 at weight 0.5 and 20 at weight 1 give
        // 25 / 1.5, about 16.7. A clip fading in alone therefore writes its full value at once.
        for (float& v : x.value) v /= x.weight;
        Transform& t = x.object->transform();
        // Read afresh for each sum, so writing Y keeps the X written just before it, and likewise
        // for scale.
        Vec3 p = t.LocalPosition3();
        Vec2 scale = t.LocalScale();
        switch (x.property) {
            case ClipProperty::X:
                p.x = x.value[0];
                t.SetLocalPosition(p);
                break;
            case ClipProperty::Y:
                p.y = x.value[0];
                t.SetLocalPosition(p);
                break;
            case ClipProperty::Rotation:
                t.SetLocalRotation(x.value[0]);
                break;
            case ClipProperty::ScaleX:
                t.SetLocalScale({x.value[0], scale.y});
                break;
            case ClipProperty::ScaleY:
                t.SetLocalScale({scale.x, x.value[0]});
                break;
            case ClipProperty::Color:
                if (auto* visual = x.object->GetComponent<AnimatedVisual>())
                    visual->SetAnimatedColor({x.value[0], x.value[1], x.value[2], x.value[3]});
                break;
            case ClipProperty::Active:
                // Blended on/off values switch at one half, and SetActive is called only on a
                // change.
                if (x.object->ActiveSelf() != (x.value[0] >= 0.5f))
                    x.object->SetActive(x.value[0] >= 0.5f);
                break;
            case ClipProperty::Sprite:
                break;
        }
    }
}

}  // namespace engine
