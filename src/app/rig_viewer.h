#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

union SDL_Event;

namespace engine {
class GameObject;
class RigData;
class Scene;
class SkeletonAnimation;
class TextRenderer;
}  // namespace engine

namespace app {

// Resource paths ("Rig/soldier") of every rig file under the resources root, sorted.
std::vector<std::string> FindRigs();

// A developer scene for looking at rigs (`--rig-viewer`): one skeleton on a floor line with
// clickable lists of rigs, skins and animations, the fired events and the playing state.
//
// Keys: Up/Down animation, S / Shift+S skin, R rig, Space play/pause, Left/Right step a frame
// (Shift: 0.1 s; stepping pauses), Home restart, -/+ time scale, L loop, F flip, B bones.
class RigViewer : public engine::Component {
  public:
    explicit RigViewer(std::vector<std::string> rigPaths);

    // What the keys and clicks do; out-of-range indices wrap.
    void SelectRig(int index);
    void SelectSkin(int index);
    void SelectAnimation(int index);
    bool SelectAnimation(std::string_view name);
    void SetPlaying(bool playing);
    bool Playing() const { return playing_; }
    // Moves the animation time: forward passes (and reports) the events on the way, backward
    // seeks without reporting. Pauses.
    void Step(float seconds);
    void Restart();
    void ChangeTimeScale(int steps);
    float TimeScale() const;
    void SetLoop(bool loop);
    void SetShowBones(bool show);
    bool ShowBones() const { return showBones_; }

    // Time in the current animation, seconds.
    float AnimationTime() const;
    const std::string& AnimationName() const;
    const std::string& SkinName() const;
    // Newest last: "0.16  eventMeleeAttack  int 1", "0.40  (complete)".
    const std::deque<std::string>& EventLog() const { return log_; }
    engine::SkeletonAnimation* Skeleton() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    struct ListEntry {
        engine::Ref<engine::TextRenderer> text;
        int list;  // 0 rigs, 1 skins, 2 animations
        int index;
    };

    void Handle(const SDL_Event& event);
    void Click(float x, float y);
    void BuildSkeleton();
    void BuildLists();
    void PlayCurrent(float mix);
    void Note(std::string line);
    void RefreshTexts();

    std::vector<std::string> rigPaths_;
    std::vector<std::shared_ptr<const engine::RigData>> rigs_;
    int rig_ = 0, skin_ = 0, animation_ = 0, timeScale_ = 3;
    bool playing_ = true, loop_ = true, flip_ = false, showBones_ = false, quiet_ = false;
    engine::Ref<engine::SkeletonAnimation> skeleton_;
    std::vector<ListEntry> entries_;
    std::vector<engine::Ref<engine::GameObject>> listObjects_;
    engine::Ref<engine::TextRenderer> status_, events_;
    std::deque<std::string> log_;
    int listener_ = 0;
};

void BuildRigViewerScene(engine::Scene& scene);

}  // namespace app
