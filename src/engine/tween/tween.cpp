/*
 * Runs timed animations on engine objects. TweenService::Update hands the frame time to each tween
 * it drives; Advance adds it up and Goto turns the total into a position, with Reach as the shared
 * gate for lost targets, delay and start. A Sequence drives its children through Goto on its own
 * timeline, so the service drops them from its list. Most factories build on Between, which reads
 * the start value only when the tween starts.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/random.h"

namespace engine {

Tween& Tween::SetTarget(const Object& target) {
    targetLink_ = target.Link();
    // TweenService::Kill finds tweens by this id.
    targetId_ = target.InstanceId();
    return *this;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !completed_) {
        // An endless tween has no end to jump to, so it is cut to one loop.
        if (loops_ < 0) loops_ = 1;
        Goto(FullDuration());
    }
    // Set only after the jump, because Reach turns away a killed tween.
    killed_ = true;
}

bool Tween::Reach(float elapsed) {
    if (killed_) return false;
    if (TargetLost()) {
        killed_ = true;
        return false;
    }
    // Stored during the delay as well, since Advance builds the next time from it.
    elapsed_ = elapsed;
    // The tolerance lets frame times that add up to just under the delay count as having reached
    // it.
    if (elapsed + 1e-5f < delay_) return false;
    if (!started_) {
        started_ = true;
        // Setup runs once, after the delay and before onStart_ and the first apply_, so start
        // values are those of that moment.
        if (setup_) apply_ = setup_();
        if (onStart_) onStart_();
    }
    // onStart_ may have killed the tween.
    return !killed_;
}

void Tween::Complete() {
    if (completed_) return;
    // Set before the callback, so a Kill(true) made inside it does not complete the tween a second
    // time.
    completed_ = true;
    if (onComplete_ && !TargetLost()) onComplete_();
}

void Tween::Goto(float elapsed) {
    if (!Reach(elapsed)) return;
    const float t = elapsed - delay_;
    // Stays 1 for a zero duration and for a finished tween, so both land exactly on the end value.
    float local = 1;
    int loop = 0;
    bool done = false;
    if (duration_ <= 0) {
        done = true;
    } else if (loops_ < 0) {
        // With a duration of 1 and t at 2.5 this is loop 2, half way through.
        loop = static_cast<int>(std::floor(t / duration_));
        local = (t - loop * duration_) / duration_;
    } else {
        const int loops = std::max(loops_, 1);
        if (t >= duration_ * loops - 1e-5f) {
            done = true;
            loop = loops - 1;
        } else {
            loop = static_cast<int>(std::floor(t / duration_));
            local = (t - loop * duration_) / duration_;
        }
    }
    // Odd loops run backwards: two loops of Yoyo finish with loop 1 and local 0, back at the start
    // value. Flipping before easing makes the return retrace the same curve.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = 1 - local;
    if (apply_) apply_(EaseValue(ease_, local));
    if (done) Complete();
}

bool Tween::Advance(float dt) {
    Goto(elapsed_ + dt);
    return !completed_ && !killed_;
}

void Sequence::Place(float at, TweenPtr t) {
    // Makes TweenService::Update skip the child and remove it from its list; the item below keeps
    // it alive.
    t->ownedBySequence_ = true;
    items_.push_back({at, t, nullptr});
    // Goto relies on this order, and a stable sort keeps items with equal times as they were
    // added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.at < b.at; });
    duration_ = std::max(duration_, at + t->FullDuration());
}

Sequence& Sequence::Append(TweenPtr t) {
    // Remembered for Join: after appending 1 s and then 0.5 s, a joined tween starts at 1 s. Join
    // leaves it alone, so several joined tweens start together.
    lastStart_ = duration_;
    Place(duration_, std::move(t));
    return *this;
}

Sequence& Sequence::Join(TweenPtr t) {
    Place(lastStart_, std::move(t));
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr t) {
    Place(at, std::move(t));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The gap is only a longer duration, so the next Append starts later while Join still uses the
    // last appended start.
    duration_ += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    items_.push_back({duration_, nullptr, std::move(fn)});
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.at < b.at; });
    return *this;
}

void Sequence::Goto(float elapsed) {
    if (!Reach(elapsed)) return;
    const float t = std::min(elapsed - delay_, duration_);
    // In timeline order, so a tween appended after another reads its start values only once
    // the earlier one has ended, even when one frame covers both.
    for (size_t i = 0; i < items_.size() && !killed_; ++i) {
        // Finished items are visited again each frame and reapply their end value; later items
        // follow them, so the latest one wins on a shared property.
        Item& item = items_[i];
        if (t < item.at) break;
        if (item.tween)
            item.tween->Goto(std::min(t - item.at, item.tween->FullDuration()));
        else if (!item.called) {
            // Set before the call, so the callback runs once although the playhead passes it every
            // frame.
            item.called = true;
            item.call();
        }
    }
    playhead_ = t;
    // One of the items may have killed the sequence.
    if (!killed_ && t >= duration_ - 1e-5f) Complete();
}

TweenPtr TweenService::Add(TweenPtr t) {
    tweens_.push_back(t);
    return t;
}

namespace {

float LerpOf(float a, float b, float t) {
    // Back and elastic curves leave [0, 1], and clamping would cut off their overshoot.
    return mathf::LerpUnclamped(a, b, t);
}
Vec2 LerpOf(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
Color LerpOf(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

}  // namespace

template <class T>
TweenPtr TweenService::Between(const Object& target, std::function<T()> from, T to, float duration,
                               std::function<void(T)> setter) {
    auto t =
        std::make_shared<Tween>(duration, [from = std::move(from), to, setter = std::move(setter)] {
            // Runs as the tween's setup, so a tween that waits or is chained starts from the value
            // its target has by then.
            const T start = from();
            return std::function<void(float)>(
                [start, to, setter](float e) { setter(LerpOf(start, to, e)); });
        });
    t->SetTarget(target);
    return Add(t);
}

// The lambdas hold tr by reference. The tween is tied to the game object so that Reach ends it
// before they run once that target is lost.
TweenPtr TweenService::Move(Transform& tr, Vec2 to, float duration) {
    return Between<Vec2>(
        tr.gameObject(), [&tr] { return tr.Position(); }, to, duration,
        [&tr](Vec2 p) { tr.SetPosition(p); });
}

TweenPtr TweenService::MoveX(Transform& tr, float to, float duration) {
    return Between<float>(
        tr.gameObject(), [&tr] { return tr.Position().x; }, to, duration,
        [&tr](float x) {
            // y is read afresh at each step, so a MoveY running at the same time keeps its effect.
            tr.SetPosition(Vec2{x, tr.Position().y});
        });
}

TweenPtr TweenService::MoveY(Transform& tr, float to, float duration) {
    return Between<float>(
        tr.gameObject(), [&tr] { return tr.Position().y; }, to, duration,
        [&tr](float y) {
            tr.SetPosition(Vec2{tr.Position().x, y});
        });
}

TweenPtr TweenService::LocalMove(Transform& tr, Vec2 to, float duration) {
    return Between<Vec2>(
        tr.gameObject(), [&tr] { return tr.LocalPosition(); }, to, duration,
        [&tr](Vec2 p) { tr.SetLocalPosition(p); });
}

TweenPtr TweenService::Scale(Transform& tr, Vec2 to, float duration) {
    return Between<Vec2>(
        tr.gameObject(), [&tr] { return tr.LocalScale(); }, to, duration,
        [&tr](Vec2 s) { tr.SetLocalScale(s); });
}

TweenPtr TweenService::Rotate(Transform& tr, float toDegrees, float duration) {
    // Angles are interpolated as plain numbers: from 350 to 10 the values fall through 180 and do
    // not wrap past 360.
    return Between<float>(
        tr.gameObject(), [&tr] { return tr.LocalRotation(); }, toDegrees, duration,
        [&tr](float r) { tr.SetLocalRotation(r); });
}

TweenPtr TweenService::Value(const Object& target, float from, float to, float duration,
                             std::function<void(float)> setter) {
    return Between<float>(
        target, [from] { return from; }, to, duration, std::move(setter));
}

TweenPtr TweenService::Vector(const Object& target, Vec2 from, Vec2 to, float duration,
                              std::function<void(Vec2)> setter) {
    return Between<Vec2>(
        target, [from] { return from; }, to, duration, std::move(setter));
}

TweenPtr TweenService::ColorTo(const Object& target, std::function<Color()> getter, Color to,
                               float duration, std::function<void(Color)> setter) {
    return Between<Color>(target, std::move(getter), to, duration, std::move(setter));
}

TweenPtr TweenService::Fade(const Object& target, std::function<Color()> getter, float toAlpha,
                            float duration, std::function<void(Color)> setter) {
    // Only alpha moves: the colour is read at each step so other changes to it are kept.
    return Between<float>(
        target, [getter] { return getter().a; }, toAlpha, duration,
        [getter, setter = std::move(setter)](float a) {
            Color c = getter();
            c.a = a;
            setter(c);
        });
}

TweenPtr TweenService::Shake(const Object& target, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut, std::function<void(Vec2)> setter) {
    auto t = std::make_shared<Tween>(duration, [=, setter = std::move(setter)] {
        // vibrato counts swings per second: 10 over 0.5 s gives 5 segments. At least two are
        // needed to have a displaced point between the ends.
        const int segments = std::max(2, static_cast<int>(std::round(vibrato * duration)));
        // The loop below skips the first and last points, which keep their default value.
        std::vector<Vec2> points(segments + 1);
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < segments; ++i) {
            const float s =
                fadeOut ? strength * (1.0f - static_cast<float>(i) / segments) : strength;
            points[i] = Vec2::FromAngle(angle) * s;
            // Turns to roughly the opposite side each time, off by up to randomness degrees.
            angle += 180.0f + Random::Range(-randomness, randomness);
        }
        return std::function<void(float)>([points, setter](float e) {
            const float pos = e * (points.size() - 1);
            // At e = 1 pos is the last index; the limit keeps k + 1 in range and the blend then
            // gives the last point.
            const size_t k = std::min(static_cast<size_t>(pos), points.size() - 2);
            setter(Vec2::Lerp(points[k], points[k + 1], pos - k));
        });
    });
    // The index computed from e needs it within 0 to 1, which back and elastic curves leave.
    t->SetEase(Ease::Linear);
    t->SetTarget(target);
    return Add(t);
}

TweenPtr TweenService::ShakePosition(Transform& tr, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut) {
    auto origin = std::make_shared<Vec2>(tr.LocalPosition());
    auto t = Shake(tr.gameObject(), duration, strength, vibrato, randomness, fadeOut,
                   [&tr, origin](Vec2 offset) { tr.SetLocalPosition(*origin + offset); });
    // Refreshes the shared origin after any delay and before the first offset, so the shake
    // centres on where the object is by then.
    t->OnStart([&tr, origin] { *origin = tr.LocalPosition(); });
    return t;
}

TweenPtr TweenService::DelayedCall(const Object* target, float delay, std::function<void()> fn) {
    // With no duration and no setup, the tween does nothing but complete, and so call fn, once the
    // delay has passed.
    auto t = std::make_shared<Tween>(0.0f, nullptr);
    t->SetDelay(delay).OnComplete(std::move(fn));
    if (target) t->SetTarget(*target);
    return Add(t);
}

SequencePtr TweenService::NewSequence() {
    auto s = std::make_shared<Sequence>();
    Add(s);
    return s;
}

int TweenService::Kill(const Object& target, bool complete) {
    int killed = 0;
    const uint64_t id = target.InstanceId();
    // Completing a tween runs callbacks that may add tweens, so the loop walks a copy; those new
    // ones are not killed.
    const auto snapshot = tweens_;
    for (const auto& t : snapshot)
        if (t->targetId_ == id && !t->killed_) {
            t->Kill(complete);
            ++killed;
        }
    return killed;
}

void TweenService::KillAll() {
    // Sets the flag directly, so no end values are applied and no completion callbacks run.
    for (auto& t : tweens_) t->killed_ = true;
    tweens_.clear();
}

void TweenService::Update(float scaledDt, float unscaledDt) {
    // Tweens added by callbacks during this pass wait for the next one.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];
        if (t->killed_ || t->ownedBySequence_) continue;
        // The first pass only clears the flag, so a new tween is not charged with frame time from
        // before it existed.
        if (t->fresh_) {
            t->fresh_ = false;
            continue;
        }
        t->Advance(t->unscaled_ ? unscaledDt : scaledDt);
    }
    // Removal waits until the loop is over, so indices do not shift under it.
    std::erase_if(tweens_, [](const TweenPtr& t) {
        return t->killed_ || t->completed_ || t->ownedBySequence_;
    });
}

TweenService& Tweens() {
    return Engine::Current().Tweens();
}

}  // namespace engine
