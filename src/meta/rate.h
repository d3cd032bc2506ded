#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "build_settings.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/selectable.h"

// The rating prompt inside the popup: RATE opens the project page in the browser and never asks
// again; LATER (or back) just closes it.
class Rate : public engine::Component {
  public:
    // How a page is opened; SDL_OpenURL unless a test sets its own. False when it failed.
    static inline std::function<bool(std::string_view url)> openUrl;
    // The page RATE opens: the build's setting. Only an https address is opened; without one
    // the prompt is never shown.
    static inline std::string projectUrl = build_settings::kProjectUrl;
    static bool HasProjectPage();

    // Builds the prompt's contents on `card` and the component on `layer`; returns RATE.
    static engine::ui::Selectable* Build(engine::Scene& scene, engine::Transform& card,
                                         engine::GameObject& layer);

    // Opens the prompt through the popup (after the panels already waiting).
    static void Show();
    void Hide();
    void GoToRate();
};
