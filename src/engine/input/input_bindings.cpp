/*
 * Turns control bindings into JSON settings text and back, and supplies the built-in defaults.
 * Loading starts from a full default set and overlays whatever the file gives, so a bad or absent
 * entry leaves that setting at its default while the rest still applies. Problems are collected as
 * messages with their place in the file, then logged and returned. Saving writes each setting
 * under the key the parser reads, and replaces the file through a temporary one. The name tables
 * are indexed by enumerator value, so their order must follow the enumerations.
 */
#include "engine/input/input_bindings.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine {

using json = nlohmann::ordered_json;

namespace {

// Indexed by Action value: the same position serves ActionName and ActionFromName. These strings
// are also the keys of the settings file, so renaming one makes files that use the old name report
// an unknown action.
constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "jump",     "shoot",   "grenade",  "switchGun", "skill",     "hpBooster",
    "pause",    "back",    "autoFire", "moveLeft",  "moveRight", "lookUp",
    "lookDown", "aimLeft", "aimRight", "aimUp",     "aimDown",   "aimMode"};
// Ties the table size to the enumeration: an action added after AimMode stops the build until the
// count, and with it this table, is looked at again.
static_assert(static_cast<int>(Action::AimMode) + 1 == kActionCount);
// The button actions must fill the front of the list, with autoFire as the last of them; the
// movement and aim actions follow.
static_assert(static_cast<int>(ActionOf(Button::AutoFire)) == kButtonCount - 1);

struct MouseButtonName {
    std::string_view name;
    int button;
};
// Used in both directions: ParseKey finds the button for a name, ControlName finds the name for a
// button.
constexpr MouseButtonName kMouseButtons[] = {{"Mouse Left", SDL_BUTTON_LEFT},
                                             {"Mouse Middle", SDL_BUTTON_MIDDLE},
                                             {"Mouse Right", SDL_BUTTON_RIGHT},
                                             {"Mouse X1", SDL_BUTTON_X1},
                                             {"Mouse X2", SDL_BUTTON_X2}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte
        // in a name can be.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Outcome of reading one control name: either `control` is set, or it is empty and `error` says
// why.
template <class Control>
struct Parsed {
    std::optional<Control> control;
    std::string error;
};

// Mouse names are tried first because SDL's scancode lookup covers keyboard keys alone. For
// example "mouse left" matches the table and becomes a mouse button, while "Space" falls through
// to SDL.
Parsed<KeyControl> ParseKey(const std::string& name) {
    for (const auto& m : kMouseButtons)
        if (EqualsIgnoreCase(name, m.name)) return {KeyControl::Mouse(m.button), {}};
    const SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
    if (s == SDL_SCANCODE_UNKNOWN) return {std::nullopt, "unknown key \"" + name + "\""};
    return {KeyControl::Key(s), {}};
}

Parsed<PadControl> ParsePad(const std::string& name) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b != SDL_CONTROLLER_BUTTON_INVALID) return {PadControl::Of(b), {}};
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    // Triggers are the only axes accepted here, since they can be pressed like a button.
    if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return {PadControl::Trigger(a), {}};
    // A stick axis is a real SDL name, so it gets its own message pointing to the stick settings
    // instead of being called unknown.
    if (a != SDL_CONTROLLER_AXIS_INVALID)
        return {std::nullopt,
                "stick axis \"" + name + "\" cannot act as a button (use moveStick or aimStick)"};
    return {std::nullopt, "unknown gamepad control \"" + name + "\""};
}

// Collects messages for one parse. It holds only a view of `origin`, so that string must outlive
// the reporter.
class Reporter {
  public:
    explicit Reporter(std::string_view origin) : origin_(origin) {}
    void Error(std::string_view where, std::string_view problem) {
        // A message has the form "origin: keyboard.jump[1]: unknown key "Foo"; the default is
        // kept". Callers therefore report only when they do leave the old value in place.
        errors.push_back(fmt::format("{}: {}: {}; the default is kept", origin_, where, problem));
    }
    std::vector<std::string> errors;

  private:
    std::string_view origin_;
};

// Reads one action's list of control names; any bad name leaves the whole action at its default.
template <class Control, class Parse>
void ParseAction(const json& value, const std::string& where, std::vector<Control>& target,
                 Parse parse, Reporter& report) {
    // A bare string is treated as a list of one, so "K" and ["K"] mean the same, and an error in
    // either is reported at index [0].
    json list = value.is_string() ? json::array({value}) : value;
    if (!list.is_array()) {
        report.Error(where, "expected a name or a list of names");
        return;
    }
    // Names are gathered here first, so `target` is untouched until the whole list has proved
    // good.
    std::vector<Control> controls;
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("{}[{}]", where, i);
        if (!list[i].is_string()) {
            report.Error(at, "expected a name");
            // The loop goes on after a bad entry so that one load reports every bad name in the
            // list.
            ok = false;
            continue;
        }
        Parsed<Control> p = parse(list[i].get<std::string>());
        if (!p.control) {
            report.Error(at, p.error);
            ok = false;
        } else if (std::ranges::find(controls, *p.control) == controls.end()) {
            // A control named twice for one action is kept once and is no error. The same control
            // under two different actions is not checked.
            controls.push_back(*p.control);
        }
    }
    // An empty list passes with no errors and clears the target, which is how a file unbinds an
    // action.
    if (ok) target = std::move(controls);
}

// Walks a device section: `setting` claims the entries that are not actions (it returns false for
// a key it does not know), every other key must name an action the device can bind.
template <class Control, class Parse, class Setting>
void ParseSection(const json& section, std::string_view name, ActionMap<Control>& map,
                  bool hasAimMode, Parse parse, Setting setting, Reporter& report) {
    if (!section.is_object()) {
        report.Error(name, "expected an object");
        return;
    }
    for (const auto& [key, value] : section.items()) {
        const std::string where = fmt::format("{}.{}", name, key);
        // Settings are asked first; a claimed key never reaches the action lookup, even when its
        // value was bad.
        if (setting(key, value, where)) continue;
        const std::optional<Action> action = ActionFromName(key);
        // aimMode exists for the keyboard alone, so in the gamepad section it is reported like a
        // misspelt action.
        if (!action || (*action == Action::AimMode && !hasAimMode)) {
            report.Error(where, "unknown action");
            continue;
        }
        ParseAction(value, where, map[static_cast<int>(*action)], parse, report);
    }
}

std::optional<PadStick> StickFromName(const json& v) {
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    if (s == "left") return PadStick::Left;
    if (s == "right") return PadStick::Right;
    if (s == "none") return PadStick::None;
    return std::nullopt;
}

// Position is the enumerator's value: AimModeName indexes with it and EnumFromName casts it back.
// The match is case-sensitive, unlike mouse button names.
constexpr std::array<std::string_view, 3> kAimModeNames = {"auto", "mouse", "keys"};
constexpr std::array<std::string_view, 2> kTouchNames = {"auto", "always"};

// The member of `names` that `v` names, as its enumeration.
template <class Enum, size_t N>
std::optional<Enum> EnumFromName(const json& v, const std::array<std::string_view, N>& names) {
    // The type check must come before get<std::string>(), which throws a type_error on other
    // values; LoadBindingsFile catches parse errors only.
    if (!v.is_string()) return std::nullopt;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == v.get<std::string>()) return static_cast<Enum>(i);
    return std::nullopt;
}

std::string StickName(PadStick s) {
    return s == PadStick::Left ? "left" : s == PadStick::Right ? "right" : "none";
}

}  // namespace

std::string_view ActionName(Action action) {
    // Not range-checked: `action` must be a real enumerator below kActionCount.
    return kActionNames[static_cast<int>(action)];
}

std::optional<Action> ActionFromName(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (kActionNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

std::string_view AimModeName(AimMode mode) {
    return kAimModeNames[static_cast<int>(mode)];
}

std::string_view TouchControlsName(TouchControls t) {
    return kTouchNames[static_cast<int>(t)];
}

std::string ControlName(const KeyControl& c) {
    if (c.kind == KeyControl::Kind::MouseButton) {
        for (const auto& m : kMouseButtons)
            if (m.button == c.code) return std::string(m.name);
        // A button outside the table is shown by its number, for example "Mouse 7".
        return "Mouse " + std::to_string(c.code);
    }
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(c.code));
}

std::string ControlName(const PadControl& c) {
    const char* name =
        c.kind == PadControl::Kind::Trigger
            ? SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(c.code))
            : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.code));
    // SDL returns null for a button or axis it has no name for, and a std::string must not be
    // built from null.
    return name ? name : "";
}

// Fills both device maps. An action not listed stays empty, as AimMode does for the gamepad.
// Sharing a key is intended to be possible: J, K and L each serve a button action and an aim
// direction, and Escape is both Pause and Back.
InputBindings DefaultBindings() {
    InputBindings b;
    auto keys = [&](Action a, std::initializer_list<KeyControl> list) {
        b.keys[static_cast<int>(a)] = list;
    };
    auto pad = [&](Action a, std::initializer_list<PadControl> list) {
        b.pad[static_cast<int>(a)] = list;
    };
    using K = KeyControl;
    using P = PadControl;
    keys(Action::Jump, {K::Key(SDL_SCANCODE_K), K::Key(SDL_SCANCODE_SPACE)});
    keys(Action::Shoot, {K::Key(SDL_SCANCODE_J), K::Mouse(SDL_BUTTON_LEFT)});
    keys(Action::Grenade, {K::Key(SDL_SCANCODE_L)});
    keys(Action::SwitchGun, {K::Key(SDL_SCANCODE_Q)});
    keys(Action::Skill, {K::Key(SDL_SCANCODE_E)});
    keys(Action::HpBooster, {K::Key(SDL_SCANCODE_R)});
    keys(Action::Pause, {K::Key(SDL_SCANCODE_ESCAPE)});
    keys(Action::Back, {K::Key(SDL_SCANCODE_ESCAPE)});
    keys(Action::AutoFire, {K::Key(SDL_SCANCODE_F)});
    keys(Action::MoveLeft, {K::Key(SDL_SCANCODE_A), K::Key(SDL_SCANCODE_LEFT)});
    keys(Action::MoveRight, {K::Key(SDL_SCANCODE_D), K::Key(SDL_SCANCODE_RIGHT)});
    keys(Action::LookUp, {K::Key(SDL_SCANCODE_W), K::Key(SDL_SCANCODE_UP)});
    keys(Action::LookDown, {K::Key(SDL_SCANCODE_S), K::Key(SDL_SCANCODE_DOWN)});
    keys(Action::AimLeft, {K::Key(SDL_SCANCODE_J)});
    keys(Action::AimRight, {K::Key(SDL_SCANCODE_L)});
    keys(Action::AimUp, {K::Key(SDL_SCANCODE_I)});
    keys(Action::AimDown, {K::Key(SDL_SCANCODE_K)});
    keys(Action::AimMode, {K::Key(SDL_SCANCODE_LSHIFT)});

    pad(Action::Jump, {P::Of(SDL_CONTROLLER_BUTTON_A), P::Of(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
    pad(Action::Shoot,
        {P::Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), P::Of(SDL_CONTROLLER_BUTTON_X)});
    pad(Action::Grenade, {P::Of(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
    pad(Action::SwitchGun, {P::Of(SDL_CONTROLLER_BUTTON_Y)});
    // Triggers are bound as buttons here, the same form ParsePad gives for a trigger name.
    pad(Action::Skill, {P::Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)});
    pad(Action::HpBooster, {P::Of(SDL_CONTROLLER_BUTTON_BACK)});
    pad(Action::Pause, {P::Of(SDL_CONTROLLER_BUTTON_START)});
    pad(Action::Back, {P::Of(SDL_CONTROLLER_BUTTON_B)});
    pad(Action::AutoFire, {P::Of(SDL_CONTROLLER_BUTTON_RIGHTSTICK)});
    pad(Action::MoveLeft, {P::Of(SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    pad(Action::MoveRight, {P::Of(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
    pad(Action::LookUp, {P::Of(SDL_CONTROLLER_BUTTON_DPAD_UP)});
    pad(Action::LookDown, {P::Of(SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
    return b;
}

// Never fails as a whole: the result holds a complete set of bindings plus messages for the
// entries that were refused. Values of the wrong type are reported rather than thrown.
BindingsLoad ParseBindings(const json& settings, std::string_view origin) {
    BindingsLoad result{DefaultBindings(), {}};
    InputBindings& b = result.bindings;
    Reporter report(origin);
    if (!settings.is_object()) {
        report.Error("top level", "expected an object");
        result.errors = std::move(report.errors);
        return result;
    }
    for (const auto& [name, section] : settings.items()) {
        if (name == "keyboard") {
            auto setting = [&](const std::string& key, const json& v, const std::string& where) {
                if (key == "aim") {
                    if (const auto mode = EnumFromName<AimMode>(v, kAimModeNames))
                        b.aim = *mode;
                    else
                        report.Error(where, "expected \"auto\", \"mouse\" or \"keys\"");
                    // Returns true even after a bad value, because the key itself is known; false
                    // would add a second, misleading "unknown action" message.
                    return true;
                }
                // The older switch: true lets the mouse aim once it moves, false never.
                if (key != "mouseAim") return false;
                // Both this and "aim" write the same field, and entries are visited in file order,
                // so the later one wins: "aim": "keys" followed by "mouseAim": true ends as Auto.
                if (v.is_boolean())
                    b.aim = v.get<bool>() ? AimMode::Auto : AimMode::Keys;
                else
                    report.Error(where, "expected true or false");
                return true;
            };
            ParseSection(section, name, b.keys, true, ParseKey, setting, report);
        } else if (name == "gamepad") {
            auto setting = [&](const std::string& key, const json& v, const std::string& where) {
                if (key == "moveStick" || key == "aimStick") {
                    if (const auto stick = StickFromName(v))
                        (key == "moveStick" ? b.moveStick : b.aimStick) = *stick;
                    else
                        report.Error(where, "expected \"left\", \"right\" or \"none\"");
                    return true;
                }
                if (key == "deadZone") {
                    // Both ends are allowed. is_number comes first so that get<double>() is not
                    // tried on a string or an object.
                    if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 0.9)
                        b.padDeadZone = v.get<float>();
                    else
                        report.Error(where, "expected a number from 0 to 0.9");
                    return true;
                }
                return false;
            };
            ParseSection(section, name, b.pad, false, ParsePad, setting, report);
        } else if (name == "touch") {
            // Touch has no actions to bind, so it does not go through ParseSection and needs its
            // own object check.
            if (!section.is_object()) {
                report.Error(name, "expected an object");
                continue;
            }
            for (const auto& [key, v] : section.items()) {
                const std::string where = "touch." + key;
                if (key != "controls")
                    report.Error(where, "unknown setting");
                else if (const auto t = EnumFromName<TouchControls>(v, kTouchNames))
                    b.touch = *t;
                else
                    report.Error(where, "expected \"auto\" or \"always\"");
            }
        } else {
            // An unknown section is only reported; the sections around it still apply.
            report.Error(name, "unknown section (expected \"keyboard\", \"gamepad\" or \"touch\")");
        }
    }
    result.errors = std::move(report.errors);
    return result;
}

namespace {

// "line L, column C" of a byte offset (1-based, as the JSON reader counts them).
std::string TextPlace(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

template <class Control>
json ControlList(const std::vector<Control>& controls) {
    // Starts as an array so that an unbound action is written as []. A default json value is null,
    // which ParseAction would refuse on the next load.
    json list = json::array();
    for (const Control& c : controls) list.push_back(ControlName(c));
    return list;
}

}  // namespace

// A missing file is normal and gives the defaults with no errors. An unreadable file or broken
// JSON gives the defaults with one error, and a readable file goes through ParseBindings.
BindingsLoad LoadBindingsFile(const std::filesystem::path& path) {
    const std::string origin = path.string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        spdlog::info("input: no control settings at {}; using the default controls", origin);
        return {DefaultBindings(), {}};
    }
    BindingsLoad result;
    std::ifstream in(path);
    // The regular-file check is needed because on some platforms a directory opens as a stream
    // without failing.
    if (!std::filesystem::is_regular_file(path, ec) || !in.is_open()) {
        result = {DefaultBindings(), {origin + ": cannot be read; using the default controls"}};
    } else {
        // The whole text is kept so that a parse error's byte offset can be turned into a line and
        // column.
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        try {
            result = ParseBindings(json::parse(text), origin);
        } catch (const json::parse_error& e) {
            // Broken JSON applies nothing from the file, even from sections before the error. An
            // empty file ends up here too.
            result = {DefaultBindings(),
                      {fmt::format("{}: {}: not valid JSON; using the default controls", origin,
                                   TextPlace(text, e.byte))}};
        }
    }
    for (const std::string& e : result.errors) spdlog::warn("input: {}", e);
    return result;
}

json BindingsToJson(const InputBindings& b) {
    json keyboard = json::object(), gamepad = json::object();
    for (int i = 0; i < kActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        const std::string name(ActionName(action));
        keyboard[name] = ControlList(b.keys[i]);
        // Left out because ParseSection refuses aimMode for the gamepad, so writing it would cause
        // an error on the next load.
        if (action != Action::AimMode) gamepad[name] = ControlList(b.pad[i]);
    }
    // Always written in the newer form, so a file that used "mouseAim" comes back with "aim" after
    // a save.
    keyboard["aim"] = AimModeName(b.aim);
    gamepad["moveStick"] = StickName(b.moveStick);
    gamepad["aimStick"] = StickName(b.aimStick);
    // The float widens to a double here, and the upper limit still passes on reload: 0.9 is stored
    // as about 0.89999998, which is not above 0.9.
    gamepad["deadZone"] = b.padDeadZone;
    return json{{"keyboard", keyboard},
                {"gamepad", gamepad},
                {"touch", {{"controls", TouchControlsName(b.touch)}}}};
}

// Writes a temporary file, copies the current file to a .bak, then renames the temporary over it.
// A failed write or rename returns false and leaves the existing settings in place.
bool SaveBindingsFile(const std::filesystem::path& path, const InputBindings& bindings) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A failure here is not checked on its own: without the folder the temporary file cannot be
    // opened, and the stream test below reports it.
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
    // Placed beside the target so that the rename stays within one file system.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << BindingsToJson(bindings).dump(2) << '\n';
        // Flushes before the test so that a write error held back in the buffer, such as a full
        // disk, shows up now. The enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            spdlog::error("input: cannot write {}", temporary.string());
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The backup is best effort: its error is ignored, and the rename below sets `ec` afresh.
    if (fs::exists(path, ec))
        fs::copy_file(path, path.string() + ".bak", fs::copy_options::overwrite_existing, ec);
    fs::rename(temporary, path, ec);
    if (ec) {
        spdlog::error("input: cannot replace {}: {}", path.string(), ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
