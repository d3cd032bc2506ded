#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

class Transform;
class TweenService;

enum class LoopType { Restart, Yoyo };

// One running animation of a value over time. Settings are chained after creation:
//   Tweens().MoveY(transform(), 2.0f, 0.5f)->SetEase(Ease::OutBack).OnComplete([] { … });
// A tween bound to a target dies silently (no callbacks) when the target is destroyed.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    // Called when the tween starts (after its delay); returns the per-progress applier, so
    // "from" values are read at the start, as callers expect from chained animations.
    using Setup = std::function<std::function<void(float eased)>()>;

    Tween(float duration, Setup setup) : duration_(duration), setup_(std::move(setup)) {}
    virtual ~Tween() = default;

    Tween& SetEase(Ease e) { return ease_ = e, *this; }
    Tween& SetDelay(float seconds) { return delay_ = seconds, *this; }
    // Unscaled tweens run on real time: they keep going while the game is paused.
    Tween& SetUnscaled(bool unscaled = true) { return unscaled_ = unscaled, *this; }
    // loops < 0 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return loops_ = loops, loopType_ = type, *this;
    }
    Tween& SetTarget(const Object& target);
    Tween& OnStart(std::function<void()> fn) { return onStart_ = std::move(fn), *this; }
    Tween& OnComplete(std::function<void()> fn) { return onComplete_ = std::move(fn), *this; }

    // Stops it; with complete = true it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_; }
    float Duration() const { return duration_; }
    // Total length with delay and finite loops (infinite loops count once).
    float FullDuration() const { return delay_ + duration_ * (loops_ > 1 ? loops_ : 1); }
    uint64_t TargetId() const { return targetId_; }

  protected:
    friend class TweenService;
    friend class Sequence;
    bool TargetLost() const { return targetLink_ && !targetLink_->target; }
    // Moves the tween to `elapsed` seconds since it was created (delay included).
    virtual void Goto(float elapsed);
    // The shared start of Goto: records the time and starts the tween once its delay has
    // passed. False when there is nothing to apply (killed, target gone, still delayed).
    bool Reach(float elapsed);
    // Marks the end once and runs OnComplete unless the target is gone.
    void Complete();
    // Advances by dt; returns false once it has ended.
    bool Advance(float dt);

    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool fresh_ = true;  // created this frame: first advanced next frame
    bool ownedBySequence_ = false;
    Setup setup_;
    std::function<void(float)> apply_;
    std::function<void()> onStart_, onComplete_;
    std::shared_ptr<ObjectLink> targetLink_;
    uint64_t targetId_ = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

// Tweens placed on one timeline: Append runs after what is there, Join alongside the last
// appended, Insert at a given time.
class Sequence : public Tween {
  public:
    Sequence() : Tween(0, nullptr) { ease_ = Ease::Linear; }
    Sequence& Append(TweenPtr t);
    Sequence& Join(TweenPtr t);
    Sequence& Insert(float at, TweenPtr t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);

  protected:
    void Goto(float elapsed) override;

  private:
    struct Item {
        float at;
        TweenPtr tween;              // or
        std::function<void()> call;  // a callback fired once when the timeline passes `at`
        bool called = false;
    };
    void Place(float at, TweenPtr t);
    std::vector<Item> items_;
    float lastStart_ = 0;
    float playhead_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

// Runs every tween once per frame, after Update. Durations are in seconds.
class TweenService {
  public:
    TweenPtr Move(Transform& t, Vec2 to, float duration);
    TweenPtr MoveX(Transform& t, float to, float duration);
    TweenPtr MoveY(Transform& t, float to, float duration);
    TweenPtr LocalMove(Transform& t, Vec2 to, float duration);
    TweenPtr Scale(Transform& t, Vec2 to, float duration);
    TweenPtr Scale(Transform& t, float to, float duration) {
        return Scale(t, Vec2{to, to}, duration);
    }
    TweenPtr Rotate(Transform& t, float toDegrees, float duration);
    // Generic tweens bound to a target object whose lifetime ends them.
    TweenPtr Value(const Object& target, float from, float to, float duration,
                   std::function<void(float)> setter);
    TweenPtr Vector(const Object& target, Vec2 from, Vec2 to, float duration,
                    std::function<void(Vec2)> setter);
    TweenPtr ColorTo(const Object& target, std::function<Color()> getter, Color to, float duration,
                     std::function<void(Color)> setter);
    TweenPtr Fade(const Object& target, std::function<Color()> getter, float toAlpha,
                  float duration, std::function<void(Color)> setter);
    // Camera-style shake: the setter receives an offset that wanders `vibrato` times per
    // second in directions varying by up to `randomness` degrees, shrinking to zero when
    // fadeOut, and ending at zero.
    TweenPtr Shake(const Object& target, float duration, float strength, int vibrato,
                   float randomness, bool fadeOut, std::function<void(Vec2)> setter);
    TweenPtr ShakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
    // Runs fn after delay seconds (scaled unless SetUnscaled); bound to target when given.
    TweenPtr DelayedCall(const Object* target, float delay, std::function<void()> fn);
    SequencePtr NewSequence();

    // Kills every tween bound to the target; with complete = true they finish first.
    int Kill(const Object& target, bool complete = false);
    void KillAll();
    size_t ActiveCount() const { return tweens_.size(); }

    // Frame loop hook.
    void Update(float scaledDt, float unscaledDt);

  private:
    TweenPtr Add(TweenPtr t);
    // A tween of a value read from `from` when it starts, set through `setter` at each step.
    template <class T>
    TweenPtr Between(const Object& target, std::function<T()> from, T to, float duration,
                     std::function<void(T)> setter);
    std::vector<TweenPtr> tweens_;
};

// The running engine's tween service.
TweenService& Tweens();

}  // namespace engine
