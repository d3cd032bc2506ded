#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/callback_list.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips on a simple object (boats, doors, charges): each Update advances the playing clips
// by Time::deltaTime() and writes their blended values to the object and its children. Events
// are delivered after the values of the frame are written, in time order, and any call on the
// animator is safe inside them.
class ClipAnimator : public Component {
  public:
    using EventCallback = std::function<void(const ClipEvent&)>;

    explicit ClipAnimator(std::vector<std::shared_ptr<const AnimationClip>> clips = {},
                          std::string playOnStart = {});

    void AddClip(std::shared_ptr<const AnimationClip> clip);

    // Stops every other clip (and the queue) and plays this one; a clip already playing goes on
    // from where it is.
    bool Play(std::string_view name);
    // Plays the clip from its start once the playing clips have finished (a looping clip
    // finishes at the end of its current loop).
    bool PlayQueued(std::string_view name);
    // Fades this clip in and every other one out over `fadeLength` seconds.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Seconds into the clip (looping clips wrap); -1 when it is not playing.
    float ClipTime(std::string_view name) const;
    // Playback speed of one clip (1 by default; negative is not supported).
    void SetSpeed(std::string_view name, float speed);

    void AddEventListener(EventCallback callback) { listeners_.Add(std::move(callback)); }
    void AddEventListener(const Object& owner, EventCallback callback) {
        listeners_.Add(owner, std::move(callback));
    }
    void RemoveEventListeners(const Object& owner) { listeners_.Remove(owner); }

    void Start() override;
    void Update() override;

  private:
    struct ClipState {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<Ref<GameObject>> targets;  // per curve; resolved on first use
        bool resolved = false;
        bool playing = false;
        bool fresh = true;     // not yet advanced: events at time 0 are still due
        bool holdEnd = false;  // a looping clip that finished shows its last values
        float time = 0;        // unwrapped seconds since the clip started
        float weight = 0, targetWeight = 0, fadeSpeed = 0;
        float speed = 1;
    };

    ClipState* Find(std::string_view name);
    const ClipState* Find(std::string_view name) const;
    ClipState* FindOrLog(std::string_view name);
    static void Restart(ClipState& s);
    // Advances one clip; returns whether it finished this frame.
    bool Advance(ClipState& s, float dt, std::vector<const ClipEvent*>& fired);
    void Resolve(ClipState& s);
    void Write(const std::vector<ClipState*>& sampled);
    void StartClip(ClipState& s);
    static float LocalTime(const ClipState& s);

    std::vector<ClipState> states_;
    std::vector<std::string> queue_;
    std::string playOnStart_;
    CallbackList<EventCallback> listeners_;
};

}  // namespace engine
