#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/callback_list.h"
#include "engine/core/component.h"

namespace engine {

// A flip-book: sprite names shown one after another at a fixed rate.
struct SpriteFrames {
    std::vector<std::string> frames;
    float framesPerSecond = 12;
    bool loop = true;
};

// Plays a flip-book for effects (explosions, muzzle flashes, coins). The current frame name is
// readable at any time and is handed to the object's AnimatedVisual whenever it changes. A
// one-shot flip-book holds its last frame when done, calls its completion listeners, and can
// deactivate its object (pooled effects).
class SpriteFrameAnimator : public Component {
  public:
    explicit SpriteFrameAnimator(SpriteFrames frames, bool playOnEnable = true);

    void SetFrames(SpriteFrames frames);
    const SpriteFrames& Frames() const { return frames_; }
    // From the first frame.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // Empty when there are no frames.
    const std::string& CurrentFrame() const;
    int FrameIndex() const { return index_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    void SetDeactivateOnComplete(bool deactivate) { deactivateOnComplete_ = deactivate; }
    void AddCompleteListener(const Object& owner, std::function<void()> fn) {
        complete_.Add(owner, std::move(fn));
    }
    void AddCompleteListener(std::function<void()> fn) { complete_.Add(std::move(fn)); }

    void OnEnable() override;
    void Update() override;

  private:
    void Show(int index);

    SpriteFrames frames_;
    bool playOnEnable_;
    bool playing_ = false;
    bool unscaled_ = false;
    bool deactivateOnComplete_ = false;
    float time_ = 0;
    int index_ = 0;
    CallbackList<std::function<void()>> complete_;
};

}  // namespace engine
