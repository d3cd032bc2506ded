/*
 * Feeds control settings to the bindings parser as JSON text and as files on disk, then checks
 * both halves of the result: the bindings and the list of error messages. The rule behind most
 * cases is that a faulty entry costs only itself, so it keeps its default while its neighbours
 * still apply. The later tests save bindings and load them again, then load a file into the
 * running input system and press keys and sticks to see the new mapping act.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input_bindings.h"
#include "engine/input/input_fixture.h"

using namespace engine;
using input_testing::InputTest;
using json = nlohmann::ordered_json;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The unnamed stream is closed at the end of its statement, so the text is on disk before the path
// goes to a loader. A file of the same name left by an earlier run is overwritten.
std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / "brindle_input_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    std::ofstream(path) << text;
    return path;
}

// Each row holds a single mistake, so one error and untouched defaults are expected. In the first
// row "K" is a good name, yet jump keeps its default list as a whole because entry 1 is misspelt;
// indexes in messages count from 0.
TEST(InputBindings, BadEntriesAreReportedAndKeepTheirDefaults) {
    const InputBindings defaults = DefaultBindings();
    const struct {
        const char* settings;
        const char* error;
    } cases[] = {
        {R"({"keyboard": {"jump": ["K", "Spcae"]}})", "keyboard.jump[1]: unknown key \"Spcae\""},
        {R"({"keyboard": {"jump": [7]}})", "keyboard.jump[0]: expected a name"},
        {R"({"keyboard": {"jump": {"key": "K"}}})", "keyboard.jump: expected a name or a list"},
        {R"({"keyboard": {"jumpp": ["K"]}})", "keyboard.jumpp: unknown action"},
        {R"({"keyboard": {"mouseAim": "yes"}})", "keyboard.mouseAim: expected true or false"},
        {R"({"keyboard": {"aim": "sometimes"}})", "keyboard.aim: expected \"auto\", \"mouse\""},
        {R"({"keyboard": {"aim": 1}})", "keyboard.aim: expected \"auto\""},
        {R"({"touch": {"controls": true}})", "touch.controls: expected \"auto\" or \"always\""},
        {R"({"touch": {"size": 2}})", "touch.size: unknown setting"},
        {R"({"touch": "always"})", "touch: expected an object"},
        {R"({"keyboard": ["K"]})", "keyboard: expected an object"},
        {R"({"gamepad": {"jump": ["triangle"]}})", "gamepad.jump[0]: unknown gamepad control"},
        {R"({"gamepad": {"shoot": ["rightx"]}})", "gamepad.shoot[0]: stick axis \"rightx\""},
        {R"({"gamepad": {"aimMode": ["a"]}})", "gamepad.aimMode: unknown action"},
        {R"({"gamepad": {"deadZone": 1.5}})", "gamepad.deadZone: expected a number from 0 to 0.9"},
        {R"({"gamepad": {"moveStick": "middle"}})", "gamepad.moveStick: expected \"left\""},
        {R"({"joystick": {}})", "joystick: unknown section"},
        {R"([1, 2])", "top level: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const BindingsLoad load = ParseBindings(json::parse(c.settings), "controls.json");
        // Must be an ASSERT: with an empty list, reading errors[0] below would be undefined
        // behaviour.
        ASSERT_EQ(load.errors.size(), 1u);
        EXPECT_THAT(load.errors[0], testing::StartsWith("controls.json: "));
        EXPECT_THAT(load.errors[0], HasSubstr(c.error));
        EXPECT_THAT(load.errors[0], HasSubstr("the default is kept"));
        const InputBindings& b = load.bindings;
        // The tables are compared whole, so an error in one action that disturbed another would
        // show up too.
        EXPECT_EQ(b.keys, defaults.keys);
        EXPECT_EQ(b.pad, defaults.pad);
        EXPECT_EQ(b.aim, defaults.aim);
        EXPECT_EQ(b.touch, defaults.touch);
        EXPECT_EQ(b.padDeadZone, defaults.padDeadZone);
        EXPECT_EQ(b.moveStick, defaults.moveStick);
    }
}

TEST(InputBindings, GoodEntriesApplyNextToBadOnes) {
    // Jump is given as a bare string, which counts as a list of one name.
    const BindingsLoad load = ParseBindings(json::parse(R"({
        "keyboard": {"jump": "Return", "shoot": ["F", "Mouse Right", "f"], "grenade": ["??"],
                     "aimMode": [], "mouseAim": false},
        "gamepad": {"deadZone": 0.3, "aimStick": "none", "skill": ["lefttrigger", "leftstick"]}
    })"),
                                            "controls.json");
    // ElementsAre also fixes the count: the unknown grenade key is the one complaint, and nothing
    // else in the text raises another.
    EXPECT_THAT(load.errors, ElementsAre(HasSubstr("keyboard.grenade[0]")));
    const InputBindings& b = load.bindings;
    EXPECT_THAT(b.Keys(Action::Jump), ElementsAre(KeyControl::Key(SDL_SCANCODE_RETURN)));
    EXPECT_THAT(b.Keys(Action::Shoot),  // names are case-insensitive; duplicates kept once
                ElementsAre(KeyControl::Key(SDL_SCANCODE_F), KeyControl::Mouse(SDL_BUTTON_RIGHT)));
    // A list with a bad name falls back to the default, while the empty aimMode list is valid and
    // leaves that action with no key.
    EXPECT_EQ(b.Keys(Action::Grenade), DefaultBindings().Keys(Action::Grenade));
    EXPECT_TRUE(b.Keys(Action::AimMode).empty());
    EXPECT_EQ(b.aim, AimMode::Keys) << "the older switch: false never lets the mouse aim";
    EXPECT_FLOAT_EQ(b.padDeadZone, 0.3f);
    EXPECT_EQ(b.aimStick, PadStick::None);
    // The order of the list is kept. A trigger is an analogue axis in SDL, while "leftstick" is
    // the button pressed by clicking the stick, hence the two kinds of control.
    EXPECT_THAT(b.Pad(Action::Skill),
                ElementsAre(PadControl::Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                            PadControl::Of(SDL_CONTROLLER_BUTTON_LEFTSTICK)));
}

TEST(InputBindings, UnreadableFilesFallBackToTheDefaults) {
    const auto missing = std::filesystem::temp_directory_path() / "brindle_input_test/none.json";
    // Clears a leftover from an earlier run; removing a file that does not exist is no error.
    std::filesystem::remove(missing);
    const BindingsLoad absent = LoadBindingsFile(missing);
    // A missing file means no custom settings, so it yields defaults without a message.
    EXPECT_TRUE(absent.errors.empty());
    EXPECT_EQ(absent.bindings.keys, DefaultBindings().keys);

    const auto brokenPath = WriteTemp("broken.json", "{\"keyboard\": {\n  \"jump\": [\"K\",]}}");
    const BindingsLoad broken = LoadBindingsFile(brokenPath);
    EXPECT_THAT(broken.errors,
                ElementsAre(AllOf(HasSubstr(brokenPath.string() + ": line 2, column"),
                                  HasSubstr("not valid JSON"))));
    EXPECT_EQ(broken.bindings.keys, DefaultBindings().keys);
    EXPECT_TRUE(std::filesystem::exists(brokenPath)) << "the player's file is never removed";

    // A directory exists but has no text to read, so unlike a missing file it is reported.
    const BindingsLoad directory = LoadBindingsFile(std::filesystem::temp_directory_path());
    EXPECT_THAT(directory.errors, ElementsAre(HasSubstr("cannot be read")));
}

// What the controls screen writes reads back as the same bindings, and the file it replaces is
// kept next to it.
TEST(InputBindings, SavedBindingsReadBackAndKeepThePreviousFile) {
    // Changes are made on top of the defaults, since saving plain defaults would read back equal
    // even if nothing had been written.
    InputBindings b = DefaultBindings();
    b.keys[static_cast<int>(Action::Jump)] = {KeyControl::Key(SDL_SCANCODE_RETURN),
                                              KeyControl::Mouse(SDL_BUTTON_X1)};
    // An empty list has to be written out as such; if the action were left out, loading would
    // bring its default back.
    b.keys[static_cast<int>(Action::Skill)] = {};
    b.pad[static_cast<int>(Action::Shoot)] = {PadControl::Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)};
    b.aim = AimMode::Mouse;
    b.touch = TouchControls::Always;
    b.aimStick = PadStick::Left;
    b.padDeadZone = 0.35f;
    // The old file holds a misspelt key, so the backup matches only if the bytes were kept rather
    // than parsed and written again.
    const auto path = WriteTemp("saved.json", R"({"keyboard": {"jump": ["Spcae"]}})");
    // Without this, a backup from an earlier run could pass for the one made now.
    std::filesystem::remove(path.string() + ".bak");
    ASSERT_TRUE(SaveBindingsFile(path, b));

    const BindingsLoad load = LoadBindingsFile(path);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(load.errors.empty()) << load.errors.front();
    EXPECT_EQ(load.bindings.keys, b.keys);
    EXPECT_EQ(load.bindings.pad, b.pad);
    EXPECT_EQ(load.bindings.aim, AimMode::Mouse);
    EXPECT_EQ(load.bindings.touch, TouchControls::Always);
    EXPECT_EQ(load.bindings.aimStick, PadStick::Left);
    EXPECT_FLOAT_EQ(load.bindings.padDeadZone, 0.35f);
    std::ifstream previous(path.string() + ".bak");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}),
              R"({"keyboard": {"jump": ["Spcae"]}})");
}

// A remapped key drives the game and the old one no longer does; with no aim modifier bound the
// aim keys aim all the time.
class RemapTest : public InputTest {};

TEST_F(RemapTest, RemappedControlsTakeEffect) {
    const auto errors = input.LoadBindings(WriteTemp("controls.json", R"({
        "keyboard": {"jump": ["Return"], "shoot": ["F"], "aimMode": []},
        "gamepad": {"jump": ["b"], "moveStick": "right", "aimStick": "left"}
    })"));
    ASSERT_TRUE(errors.empty());
    Key(SDL_SCANCODE_K, true);
    Frames(1);
    EXPECT_FALSE(input.GetButton(Button::Jump));
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::AttackVertical), -1);  // K aims down
    EXPECT_TRUE(input.AttackStickHeld());
    // K is let go first, so that the last check cannot see an attack stick held by the key.
    Key(SDL_SCANCODE_K, false);
    Key(SDL_SCANCODE_RETURN, true);
    auto& pad = AttachPad(4);
    pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown(Button::Jump));
    EXPECT_FLOAT_EQ(input.GetAxis(Axis::Horizontal), 1);
    EXPECT_FALSE(input.AttackStickHeld()) << "the right stick now moves";
}

}  // namespace
