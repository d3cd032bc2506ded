#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace framework {

// The loading screen of scene changes. Show() stops the music, shows a tip and a guide picture
// and loads nextScene in the background with its activation held back; the new scene is let in
// once it is ready and the screen has been up for kMinimumSeconds of unscaled time, and the
// screen hides when it has arrived. The percent label follows the way to that entry. A Show()
// while a load runs does nothing.
class Loading : public engine::Component {
  public:
    static inline std::string nextScene = "Login";
    static constexpr float kMinimumSeconds = 3;
    static constexpr const char* kTipsPath = "JSON/Mix/tips";

    // The first screen made (the shared popup's); null while none exists.
    static Loading* Instance() { return instance_.Get(); }
    // Builds the (hidden) screen under the shared popup's canvas.
    static Loading& Create(engine::Scene& scene, engine::Transform& parent);

    void Show();
    bool IsShown() const;
    // From Show() until the new scene has arrived.
    bool IsLoading() const { return loading_; }
    // Load progress 0…1 (the background load stops at 0.9 until it may activate).
    float Progress() const { return progress_; }
    // What the percent label shows, 0…1: the way to the new scene's entry, which waits for the
    // load and for the screen's minimum time, so the smaller of the two shares.
    float ShownProgress() const { return shownProgress_; }
    // "{0}%" of the shown progress.
    const std::string& PercentText() const;
    // "TIPS: " and a random tip in upper case; an empty list gives an empty text.
    void RandomTips();
    const std::string& TipText() const;
    const std::string& GuidePicture() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnSceneLoaded();

    static inline engine::Ref<Loading> instance_;
    std::vector<std::string> tips_;
    std::vector<std::string> guidePictures_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Text> tipLabel_, percentLabel_;
    engine::Ref<engine::ui::Image> guide_;
    std::shared_ptr<engine::AsyncSceneLoad> op_;
    void ShowPercent();

    float shownAt_ = 0, progress_ = 0, shownProgress_ = 0;
    bool loading_ = false;
    int loadedListener_ = 0;
};

}  // namespace framework
