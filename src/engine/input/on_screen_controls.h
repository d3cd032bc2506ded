#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_types.h"

namespace engine {

// A finger (its SDL finger id) or the mouse.
using PointerId = int64_t;
inline constexpr PointerId kMousePointer = std::numeric_limits<int64_t>::min();

// The touch controls as logic: a movement stick, an attack stick and buttons, placed by
// resolution-free layout data (resources/Input/, format in docs/controls.md). A pointer that
// lands on a control belongs to it until it lifts. Drawing them is the HUD's business; it reads
// `Sticks()` and `Buttons()` for positions and states.
class OnScreenControls {
  public:
    // Where a control sits, independent of resolution: `anchor` is a point of the screen in
    // 0…1 (0, 0 top left), `offset` and `radius` are in screen heights so circles stay round.
    struct Placement {
        Vec2 anchor;
        Vec2 offset;
        float radius = 0;
    };
    struct Stick {
        std::string name;
        bool attack = false;  // the attack stick, else the movement stick
        Placement placement;
        float hitRadius = 0;  // screen heights; a touch this close grabs the stick
        float deadZone = 0;   // fraction of the radius
        // At run time, in window pixels.
        Vec2 center;
        float radiusPixels = 0, hitRadiusPixels = 0;
        std::optional<PointerId> pointer;
        Vec2 value;  // the axes (y up), dead zone applied
    };
    struct ScreenButton {
        std::string name;
        Button button = Button::Jump;
        Placement placement;
        Vec2 center;
        float radiusPixels = 0;
        std::optional<PointerId> pointer;
        bool pressed = false;  // went down since the last sample
    };

    // Replaces the layout; on a bad layout returns the error and keeps the current one.
    std::optional<std::string> SetLayout(const nlohmann::ordered_json& layout,
                                         std::string_view origin);
    std::optional<std::string> LoadLayout(const std::filesystem::path& path);

    void SetScreenSize(Vec2 pixels);
    // Disabled controls ignore pointers and let go of those they hold.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Each returns whether the pointer is (or was) the controls' own, so it goes nowhere else.
    bool PointerDown(PointerId id, Vec2 position);
    bool PointerMove(PointerId id, Vec2 position);
    bool PointerUp(PointerId id);
    bool Owns(PointerId id) const;
    void ReleaseAll();

    ControlState Sample();

    const std::vector<Stick>& Sticks() const { return sticks_; }
    const std::vector<ScreenButton>& Buttons() const { return buttons_; }

  private:
    void Place();

    std::vector<Stick> sticks_;
    std::vector<ScreenButton> buttons_;
    Vec2 screen_{1280, 720};
    bool enabled_ = true;
};

}  // namespace engine
