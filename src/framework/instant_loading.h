#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"

namespace framework {

// A short blocking overlay with a countdown: Show(seconds) counts down once a second (real
// time, so it also runs while the game is paused) and hides itself at 0 unless hidden earlier.
class InstantLoading : public engine::Component {
  public:
    static constexpr int kDefaultTimeout = 15;

    static InstantLoading* Instance() { return instance_.Get(); }
    static InstantLoading& Create(engine::Scene& scene, engine::Transform& parent);

    void Show(int seconds = kDefaultTimeout);
    void Hide();
    bool IsShown() const;
    int timeout() const { return timeout_; }
    const std::string& CountdownText() const;
    // Runs when the countdown reaches 0, before the overlay hides (the arena menu's hand-over).
    std::function<void()> onTimeout;

    void Awake() override;

  private:
    engine::Routine Countdown();
    void ShowTimeout();

    static inline engine::Ref<InstantLoading> instance_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Text> label_;
    engine::RoutineHandle countdown_;
    int timeout_ = kDefaultTimeout;
};

}  // namespace framework
