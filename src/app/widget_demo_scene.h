#pragma once

namespace engine {
class Scene;
}

namespace app {

// The developer scene behind `--demo widgets`: every interface widget on one screen, usable with
// the mouse, touch, keyboard and gamepad. Its objects are named so tests can find them:
// "ButtonPlay", "ButtonShop" (with a badge), "ButtonLocked" (disabled), "Volume" (slider),
// "Vibration" (toggle), "Name" (input field), "Progress", "Radial", "Tabs" with "TabInfo",
// "TabRich", "TabMask", "Rows" (a recycling list of 1,000 rows of varying height) and "Status",
// the text that reports the last thing that happened.
void BuildWidgetDemoScene(engine::Scene& scene);

}  // namespace app
