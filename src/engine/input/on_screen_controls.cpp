/*
 * Turns pointer events on virtual sticks and buttons into a ControlState. A JSON layout is checked
 * and stored in resolution-free units, and Place converts it to window pixels whenever the layout
 * or the screen size changes. Pointer events are then tested against those pixel circles, and each
 * control remembers the pointer that grabbed it. Sample reads the stored stick values and button
 * states, so it needs no positions itself.
 */
#include "engine/input/on_screen_controls.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <stdexcept>

#include "engine/input/stick_math.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {

// Thrown by the reading helpers below and caught in SetLayout, which turns it into the returned
// error string.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into `entry`, so the document has to outlive its use.
const json& Field(const json& entry, const char* key, const std::string& where) {
    if (!entry.contains(key)) throw LayoutError(where + "." + key + ": missing");
    return entry[key];
}

float Number(const json& entry, const char* key, const std::string& where, float low, float high) {
    const json& v = Field(entry, key, where);
    // The range is tested on the double, before the value is narrowed to float.
    if (!v.is_number() || v.get<double>() < low || v.get<double>() > high)
        throw LayoutError(
            fmt::format("{}.{}: expected a number from {} to {}", where, key, low, high));
    return v.get<float>();
}

Vec2 Pair(const json& entry, const char* key, const std::string& where, float low, float high) {
    const json& v = Field(entry, key, where);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        v[0].get<double>() < low || v[0].get<double>() > high || v[1].get<double>() < low ||
        v[1].get<double>() > high)
        throw LayoutError(
            fmt::format("{}.{}: expected two numbers from {} to {}", where, key, low, high));
    return {v[0].get<float>(), v[1].get<float>()};
}

std::string Text(const json& entry, const char* key, const std::string& where) {
    const json& v = Field(entry, key, where);
    if (!v.is_string()) throw LayoutError(where + "." + key + ": expected a string");
    return v.get<std::string>();
}

OnScreenControls::Placement ReadPlacement(const json& entry, const std::string& where) {
    // Braced initialisers run left to right, so with several bad fields the anchor is reported
    // first, then the offset, then the radius.
    return {Pair(entry, "anchor", where, 0, 1), Pair(entry, "offset", where, -2, 2),
            Number(entry, "radius", where, 0.001f, 1)};
}

const json& List(const json& layout, const char* key) {
    // Static because the function returns a reference; a missing list then simply reads as no
    // controls of that kind.
    static const json kEmpty = json::array();
    if (!layout.contains(key)) return kEmpty;
    if (!layout[key].is_array()) throw LayoutError(std::string(key) + ": expected a list");
    return layout[key];
}

Button ButtonFromName(const std::string& name, const std::string& where) {
    for (int b = 0; b < kButtonCount; ++b)
        if (ButtonName(static_cast<Button>(b)) == name) return static_cast<Button>(b);
    throw LayoutError(where + ".button: unknown button \"" + name + "\"");
}

bool Inside(Vec2 p, Vec2 center, float radius) {
    // Comparing squares avoids a square root, and a point exactly on the rim counts as inside.
    return (p - center).SqrLength() <= radius * radius;
}

}  // namespace

std::optional<std::string> OnScreenControls::SetLayout(const json& layout,
                                                       std::string_view origin) {
    // Everything is read into local lists first, so an error halfway through leaves the current
    // layout and its held pointers untouched.
    std::vector<Stick> sticks;
    std::vector<ScreenButton> buttons;
    try {
        if (!layout.is_object()) throw LayoutError("expected an object");
        const json& stickList = List(layout, "sticks");
        for (size_t i = 0; i < stickList.size(); ++i) {
            const std::string where = fmt::format("sticks[{}]", i);
            const json& e = stickList[i];
            if (!e.is_object()) throw LayoutError(where + ": expected an object");
            Stick s;
            s.name = Text(e, "name", where);
            const std::string axes = Text(e, "axes", where);
            if (axes != "move" && axes != "attack")
                throw LayoutError(where + ".axes: expected \"move\" or \"attack\"");
            s.attack = axes == "attack";
            s.placement = ReadPlacement(e, where);
            // Uses the radius just read as the lower limit, so ReadPlacement has to come first;
            // the grab circle cannot be smaller than the stick itself.
            s.hitRadius = Number(e, "hitRadius", where, s.placement.radius, 1);
            s.deadZone = Number(e, "deadZone", where, 0, 0.9f);
            sticks.push_back(std::move(s));
        }
        const json& buttonList = List(layout, "buttons");
        for (size_t i = 0; i < buttonList.size(); ++i) {
            const std::string where = fmt::format("buttons[{}]", i);
            const json& e = buttonList[i];
            if (!e.is_object()) throw LayoutError(where + ": expected an object");
            ScreenButton b;
            b.name = Text(e, "name", where);
            b.button = ButtonFromName(Text(e, "button", where), where);
            b.placement = ReadPlacement(e, where);
            buttons.push_back(std::move(b));
        }
    } catch (const LayoutError& e) {
        return fmt::format("{}: {}", origin, e.what());
    }
    // Pointers held on the old controls are not carried over: a finger still down has to lift and
    // land again to grab a new control.
    ReleaseAll();
    sticks_ = std::move(sticks);
    buttons_ = std::move(buttons);
    // The new controls have no pixel positions until this runs, and touches could not hit them
    // properly.
    Place();
    return std::nullopt;
}

std::optional<std::string> OnScreenControls::LoadLayout(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in.is_open()) return path.string() + ": cannot be read";
    // With exceptions off, a syntax error yields a discarded value, which the next line turns into
    // an error string.
    const json layout = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (layout.is_discarded()) return path.string() + ": not valid JSON";
    return SetLayout(layout, path.string());
}

void OnScreenControls::SetScreenSize(Vec2 pixels) {
    // An empty size would collapse every control to a point, so the last usable size stays in
    // force.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    screen_ = pixels;
    Place();
}

// On a 1280x720 screen, anchor (1, 1) with offset (-0.2, -0.25) lands at (1280 - 144, 720 - 180) =
// (1136, 540), and a radius of 0.1 becomes 72 pixels. A stick being held keeps its value until its
// pointer next moves.
void OnScreenControls::Place() {
    auto center = [&](const Placement& p) {
        return Vec2{p.anchor.x * screen_.x, p.anchor.y * screen_.y} + p.offset * screen_.y;
    };
    for (Stick& s : sticks_) {
        s.center = center(s.placement);
        s.radiusPixels = s.placement.radius * screen_.y;
        s.hitRadiusPixels = s.hitRadius * screen_.y;
    }
    for (ScreenButton& b : buttons_) {
        b.center = center(b.placement);
        b.radiusPixels = b.placement.radius * screen_.y;
    }
}

void OnScreenControls::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) ReleaseAll();
}

bool OnScreenControls::PointerDown(PointerId id, Vec2 position) {
    // A repeated down event for a pointer that already holds a control is claimed but does not
    // grab a second one.
    if (!enabled_ || Owns(id)) return Owns(id);
    // Buttons sit above the sticks' wide grab circles.
    for (ScreenButton& b : buttons_) {
        if (!Inside(position, b.center, b.radiusPixels)) continue;
        // A second finger on a held button is still consumed, but the button stays with the first
        // pointer.
        if (!b.pointer) {
            b.pointer = id;
            b.pressed = true;
        }
        return true;
    }
    for (Stick& s : sticks_) {
        if (!Inside(position, s.center, s.hitRadiusPixels)) continue;
        if (!s.pointer) {
            s.pointer = id;
            // The drag is measured from the stick's centre, not from where the finger landed, so
            // an off-centre touch deflects it at once.
            s.value = StickFromDrag(position - s.center, s.radiusPixels, s.deadZone);
        }
        return true;
    }
    return false;
}

bool OnScreenControls::PointerMove(PointerId id, Vec2 position) {
    // There is no hit test here: a stick follows its pointer even outside the grab circle, and a
    // button stays down when its pointer slides off.
    for (Stick& s : sticks_) {
        if (s.pointer != id) continue;
        s.value = StickFromDrag(position - s.center, s.radiusPixels, s.deadZone);
        return true;
    }
    return Owns(id);
}

bool OnScreenControls::PointerUp(PointerId id) {
    bool owned = false;
    for (Stick& s : sticks_) {
        if (s.pointer != id) continue;
        s.pointer.reset();
        s.value = {};
        owned = true;
    }
    for (ScreenButton& b : buttons_) {
        if (b.pointer != id) continue;
        // `pressed` is left set, so a tap that starts and ends between two samples still reaches
        // the next Sample.
        b.pointer.reset();
        owned = true;
    }
    return owned;
}

bool OnScreenControls::Owns(PointerId id) const {
    return std::ranges::any_of(sticks_, [&](const Stick& s) { return s.pointer == id; }) ||
           std::ranges::any_of(buttons_, [&](const ScreenButton& b) { return b.pointer == id; });
}

void OnScreenControls::ReleaseAll() {
    for (Stick& s : sticks_) {
        s.pointer.reset();
        s.value = {};
    }
    for (ScreenButton& b : buttons_) b.pointer.reset();
}

ControlState OnScreenControls::Sample() {
    ControlState state;
    // Each stick gets its own state and goes through Combine, so if two sticks drive the same axes
    // the larger deflection wins on each axis.
    for (const Stick& s : sticks_) {
        ControlState one;
        one[s.attack ? Axis::AttackHorizontal : Axis::Horizontal] = s.value.x;
        one[s.attack ? Axis::AttackVertical : Axis::Vertical] = s.value.y;
        // Held means pushed past the dead zone, as for a gamepad stick: a thumb resting on the
        // centre neither aims nor fires.
        one.attackHeld = s.attack && s.value != Vec2{};
        Combine(state, one);
    }
    for (ScreenButton& b : buttons_) {
        if (b.pointer || b.pressed) state.Set(b.button);
        // Consumes the press, so a second Sample in the same frame would miss a quick tap.
        b.pressed = false;
    }
    return state;
}

}  // namespace engine
