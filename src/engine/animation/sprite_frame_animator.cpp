/*
 * Derives the frame from the time since Play instead of counting frames, so a slow update skips
 * frames and keeps the pace. Play resets the clock and shows frame 0, Update works out the index,
 * and Show stores it and passes the name to the object's AnimatedVisual, if there is one.
 */
#include "engine/animation/sprite_frame_animator.h"

#include <cmath>

#include "engine/animation/animated_visual.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace engine {

SpriteFrameAnimator::SpriteFrameAnimator(SpriteFrames frames, bool playOnEnable)
    : frames_(std::move(frames)), playOnEnable_(playOnEnable) {}

void SpriteFrameAnimator::SetFrames(SpriteFrames frames) {
    frames_ = std::move(frames);
    if (playing_) Play();
}

const std::string& SpriteFrameAnimator::CurrentFrame() const {
    static const std::string none;
    return frames_.frames.empty() ? none : frames_.frames[index_];
}

void SpriteFrameAnimator::OnEnable() {
    if (playOnEnable_) Play();
}

void SpriteFrameAnimator::Play() {
    playing_ = true;
    time_ = 0;
    Show(0);
}

void SpriteFrameAnimator::Show(int index) {
    index_ = index;
    if (frames_.frames.empty()) return;
    if (auto* visual = GetComponent<AnimatedVisual>()) visual->SetAnimatedSprite(CurrentFrame());
}

void SpriteFrameAnimator::Update() {
    const int n = static_cast<int>(frames_.frames.size());
    if (!playing_ || n == 0 || frames_.framesPerSecond <= 0) return;
    time_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // At 12 frames per second, 0.5 s gives step 6, which is index 2 in a loop of four.
    const long long step = static_cast<long long>(std::floor(time_ * frames_.framesPerSecond));
    // Four frames at 12 per second end at 4/12 s, so the last one gets its full time.
    if (!frames_.loop && step >= n) {
        if (index_ != n - 1) Show(n - 1);
        // Cleared before the listeners run, so one of them may call Play again; playing_ is then
        // true and the object stays active.
        playing_ = false;
        complete_.ForEach([](const std::function<void()>& fn) { fn(); });
        if (deactivateOnComplete_ && !playing_) gameObject().SetActive(false);
        return;
    }
    const int index = static_cast<int>(step % n);
    if (index != index_) Show(index);
}

}  // namespace engine
