#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/storage/prefs_store.h"

// The privacy question of European Union builds: asked once, before anything else, while no
// answer is stored under the plain key "user_consent".
class ConsentPanel : public engine::Component {
  public:
    static constexpr const char* kConsentKey = "user_consent";
    static constexpr const char* kPersonalized = "PERSONALIZED";
    static constexpr const char* kNonPersonalized = "NON_PERSONALIZED";

    static bool IsNeeded(const engine::PrefsStore& store, bool euBuild);
    // Builds the panel (shown) on a canvas of its own; `done` runs after the answer is stored.
    static ConsentPanel& Create(engine::Scene& scene, engine::PrefsStore& store,
                                std::function<void()> done);

    // Stores the answer, flushes the store, hides the panel and continues.
    void Agree() { Answer(kPersonalized); }
    void Disagree() { Answer(kNonPersonalized); }

  private:
    void Answer(const char* value);

    engine::PrefsStore* store_ = nullptr;
    std::function<void()> done_;
    bool answered_ = false;
};
