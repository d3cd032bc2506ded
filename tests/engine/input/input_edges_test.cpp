/*
 * Checks that a button's press and release are each visible for exactly one frame, whichever
 * source caused them. A watcher component notes one letter per frame in Update, so a run of frames
 * becomes a list of letters that can be compared as a whole. Input is changed between frames and
 * sampled when a frame runs.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/core/component.h"
#include "engine/input/input_fixture.h"

using namespace engine;
using input_testing::InputTest;
using testing::ElementsAre;

namespace {

// Writes what a game component sees of one button in each hook: D (went down), U (went up),
// H (held), - (nothing).
class ButtonWatcher : public Component {
  public:
    ButtonWatcher(Button button, std::vector<std::string>& log) : button_(button), log_(log) {}
    void Update() override {
        log_.push_back(Read());
        // Kept for LateUpdate, which must read the same letter: input may change between frames
        // but not between the hooks of one frame.
        lateMustMatch_ = log_.back();
    }
    void LateUpdate() override { EXPECT_EQ(Read(), lateMustMatch_) << "changed within a frame"; }

  private:
    std::string Read() const {
        const Input& input = *Engine::Current().GetModule<Input>();
        // The edges are asked before the held state, so a button that is both newly down and held
        // is written as D and not H.
        if (input.GetButtonDown(button_)) return "D";
        if (input.GetButtonUp(button_)) return "U";
        return input.GetButton(button_) ? "H" : "-";
    }
    Button button_;
    std::vector<std::string>& log_;
    std::string lateMustMatch_;
};

class InputEdgesTest : public InputTest {
  protected:
    std::vector<std::string> log;
    ButtonWatcher& Watch(Button b) {
        return scene().CreateObject("watcher").AddComponent<ButtonWatcher>(b, log);
    }
};

TEST_F(InputEdgesTest, PressAndReleaseEachLastOneFrame) {
    Watch(Button::Jump);
    Frames(1);
    Key(SDL_SCANCODE_SPACE, true);
    Frames(3);
    Key(SDL_SCANCODE_SPACE, false);
    Frames(2);
    // One idle frame gives "-", three with the key down give D, H, H, and two after the release
    // give U and "-".
    EXPECT_THAT(log, ElementsAre("-", "D", "H", "H", "U", "-"));
}

TEST_F(InputEdgesTest, KeyRepeatsAreNotNewPresses) {
    Watch(Button::Jump);
    Key(SDL_SCANCODE_K, true);
    Frames(1);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    // SDL marks auto-repeated key events with a non-zero repeat. The key is still down, so the
    // next frame must read H and not a second D.
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_K;
    input.HandleEvent(repeat);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("D", "H"));
}

// A press released before the frame samples is still seen for one frame, from every source.
TEST_F(InputEdgesTest, AQuickTapBetweenFramesIsSeenOnce) {
    // Places an on-screen shoot button at the centre of the window, where the finger of the touch
    // case lands.
    input.OnScreen().SetLayout(nlohmann::ordered_json::parse(R"({"buttons": [
        {"name": "Fire", "button": "shoot", "anchor": [0.5, 0.5], "offset": [0, 0], "radius": 0.1}]})"),
                               "test");
    AttachPad(5);
    // Each tap ends before a frame runs. The gamepad case sends only the button-down event: the
    // fake pad's own state never changes, so the press must come from the event, and there is
    // nothing to release.
    const std::pair<const char*, std::function<void()>> taps[] = {
        {"key", [&] { Key(SDL_SCANCODE_J, true), Key(SDL_SCANCODE_J, false); }},
        {"mouse",
         [&] {
             MouseButton(SDL_BUTTON_LEFT, true, 10, 10),
                 MouseButton(SDL_BUTTON_LEFT, false, 10, 10);
         }},
        {"gamepad", [&] { PadEvent(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_X); }},
        {"touch",
         [&] {
             Finger(SDL_FINGERDOWN, 9, {640, 360}), Finger(SDL_FINGERUP, 9, {640, 360});
         }},
        {"scripted", [&] { input.Scripted().Tap(Button::Shoot); }},
    };
    Watch(Button::Shoot);
    for (const auto& [name, tap] : taps) {
        SCOPED_TRACE(name);
        log.clear();
        tap();
        // Press, release, and one idle frame which shows that the tap leaves nothing behind for
        // the next source.
        Frames(3);
        EXPECT_THAT(log, ElementsAre("D", "U", "-"));
    }
}

}  // namespace
